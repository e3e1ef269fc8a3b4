// Placeholders until the knowledge terms arrive: each adds nothing.
#include "eval_terms.h"

int32_t eval_structure(Side) { return 0; }
int32_t kings_blockade_bonus(PieceCode) { return 0; }
int32_t recognise_diagonal_blockade(int, int) { return 0; }
int16_t eval_men_patterns(Side) { return 0; }
int16_t eval_promotion_threats(Side) { return 0; }
int16_t eval_formations(Side) { return 0; }
