// Static evaluation in 1/200 of a man, from the point of view of the side asked for.
#pragma once
#include <cstdint>

#include "board.h"

extern int32_t king_value;  // value of a king in the last evaluation

// alpha, beta: the calling node's bounds, read only by the lazy cut.
Score evaluate(Side side, Score alpha, Score beta);
// The static score of board for side, with the sums recomputed; no cut, no capture test.
int evaluate_position_for_ui(Side side);
