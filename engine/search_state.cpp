#include "search_state.h"

Side root_side = WHITE;
Side opponent_side = BLACK;

uint8_t capture_ext[kCaptureExtSize] = {};
int32_t depth_adjust = 0;
int16_t promo_ext = 0;
uint8_t node_capture_len = 0;
uint8_t quiet_moves_in_row = 0;
PieceCode root_piece_moved = EMPTY;

int8_t game_phase = 0;
uint8_t variant_flags[2] = {};
uint8_t men_table[33] = {};
uint8_t king_table[33] = {};

int32_t square_table_sum = 0;
int32_t tempo_count = 0;
uint8_t zone_counts[2][5] = {};
int8_t centrality_sums[2] = {};
int32_t material_balance = 0;
uint8_t piece_count[5] = {};
Square last_to = 0;
