// Move-ordering hooks that the generator runs after filling a list.
#pragma once
#include <cstdint>

#include "movegen.h"

extern uint8_t follow_pv;     // captures are ordered by the principal variation
extern uint8_t hash_move[2];  // from, to suggested by the transposition table; (0, 0) none
extern int8_t iter_depth;     // depth of the running iteration

void score_pv_captures(int ply);  // principal-variation scoring of a capture list
void mark_hash_move(int ply);     // the hash move gets the hash score
void order_quiet_moves(int ply);  // killers and best moves; sorts and clears the scores
void score_root_moves();          // root list from the previous iteration's scores
void reset_killers();
void reset_best_moves();
