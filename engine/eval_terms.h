// Knowledge terms of the static evaluation, each from side's point of view.
#pragma once
#include <cstdint>

#include "board.h"

int32_t eval_structure(Side side);          // men structure, -60..+60
int32_t kings_blockade_bonus(PieceCode kings);  // 0..330 for the side owning kings (2 or 4)
// +30000 when White's kings (side 0) hold the blockade, -30000 for Black's (side 1), else 0.
int32_t recognise_diagonal_blockade(int men, int side);
int16_t eval_men_patterns(Side side);       // 0, +-80, +-120, +-180; only without kings
int16_t eval_promotion_threats(Side side);  // -187..+187
int16_t eval_formations(Side side);         // -70..+70
