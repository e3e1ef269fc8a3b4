// The moves of one piece with their landing squares, for move input and the capture animation.
#pragma once
#include <cstdint>

#include "movegen.h"

// Row k: capture alternative k (positions 1..15): jumped squares and the landing after each.
// For a quiet move only ui_alt_landing[k][1] is used: the destination.
extern uint8_t ui_alt_captured[kMoveListCapacity][kMaxCaptured + 1];
extern uint8_t ui_alt_landing[kMoveListCapacity][kMaxCaptured + 1];
extern uint8_t piece_move_count;
extern uint8_t capture_alt_count;
extern uint8_t (&landing_path)[kMaxCaptured + 2];

// Moves of the piece on square into move_list[1] and the rows; quiet moves only for side.
uint8_t moves_of_piece(Square square, Side side);
void add_piece_move(uint8_t from, uint8_t to);
void gen_piece_man_captures(Square q, int din, int t);
void gen_piece_king_captures(Square q, int din, int t);

// Landing squares of the capture from `from` that jumps path[1..n] into ui_alt_landing[0].
// The piece is taken off `from` (the caller is playing the move). `to` and flag are unused.
uint8_t match_capture_path(Square from, Square to, const uint8_t* path, int flag);
void collect_man_capture_paths(Square q, int din, int t);
void collect_king_capture_paths(Square q, int din, int t);
