// The two alpha-beta nodes: search_max where the root side is to move (odd plies), search_min
// where the opponent is (even plies). Every score is from root_side's point of view.
#pragma once
#include <cstdint>

#include "board.h"

extern int32_t node_count;         // nodes of this think
extern int32_t nodes_since_check;  // max-node visits since the last clock check
extern int32_t root_advance, opponent_advance;  // the last move tried was an advance

Score search_max(Score alpha, Score beta, int ply);
Score search_min(Score alpha, Score beta, int ply);
