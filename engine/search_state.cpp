/*
 * Storage for the search's shared state; of these variables, NodeState saves and restores only
 * node_sums.
 */
#include "search_state.h"

Side root_side = WHITE;
Side opponent_side = BLACK;

uint8_t capture_ext[kCaptureExtSize] = {};
PieceCode root_piece_moved = EMPTY;

int8_t game_phase = 0;
uint8_t variant_flags[2] = {};
uint8_t men_table[33] = {};
uint8_t king_table[33] = {};

Square last_to = 0;
NodeSums node_sums = {};
