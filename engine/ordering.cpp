#include "ordering.h"

uint8_t follow_pv = 0;
uint8_t hash_move[2] = {0, 0};
int8_t iter_depth = 0;

// The scoring rules arrive with the search; until then lists keep the generation order.
void score_pv_captures(int) {}
void mark_hash_move(int) {}
void order_quiet_moves(int) {}
void score_root_moves() {}
void reset_killers() {}
void reset_best_moves() {}
