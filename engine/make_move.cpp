#include "make_move.h"

#include "search_state.h"

void make_move(int) {}
int32_t sum_square_tables(Side) { return 0; }
int32_t sum_tempo(Side) { return 0; }
void count_zones(Side) {}
void count_pieces() {}
