#include "evaluate.h"

#include "search_state.h"

int32_t king_value = 0;

Score evaluate(Side, Score, Score) { return 0; }
int evaluate_position_for_ui(Side) { return 0; }
