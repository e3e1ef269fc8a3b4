// Static evaluation in 1/200 of a man, from the point of view of the side asked for.
#pragma once
#include <cstdint>

#include "board.h"

extern int32_t king_value;  // value of a king in the last evaluation

// alpha, beta: the calling node's bounds, read only by the lazy cut.
Score evaluate(Side side, Score alpha, Score beta);
// Three kings against a man and a king: the kings' bonus for kings_side joins s unless it
// would carry the score to +-15000, where won positions begin.
int32_t add_kings_blockade_bonus(Side side, Side kings_side, int32_t s, int32_t bonus);
// The static score of board for side, with the sums recomputed; no cut, no capture test.
int evaluate_position_for_ui(Side side);
