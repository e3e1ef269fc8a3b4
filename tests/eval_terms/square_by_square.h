// Square-by-square versions of knowledge terms, kept to check the engine's set arithmetic.
#pragma once
#include "eval_terms.h"
#include "search_state.h"

namespace square_by_square {
int formations(Side side);
int promotion_threats(Side side);
int diagonal_blockade(int men, int side);
int men_patterns(Side side);  // the tree read from its text
int last_square_capture();   // of evaluate, for the piece on last_to
}  // namespace square_by_square
