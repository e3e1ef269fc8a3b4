// Make-move with the incremental evaluation terms, and their full computation.
#pragma once
#include <cstdint>

#include "board.h"

// Plays move_list[search_ply][index] on board and updates the terms, keys and counts.
void make_move(int index);

// Prepares king_table for the position on board; returns the square-table sum for side.
int32_t sum_square_tables(Side side);
// Rows of advance of side's men minus the other side's.
int32_t sum_tempo(Side side);
// Sets zone_counts and centrality_sums from side's point of view.
void count_zones(Side side);
// Recounts piece_count[1..4] from board.
void count_pieces();

// Sets board_sets from board: after any write to the board other than make_move's or a node
// state's put_back.
void refresh_board_sets();
// Whether board_sets holds the board's squares (for asserts and tests).
bool board_sets_match();
