// Placeholders until the remaining knowledge terms arrive: each adds nothing.
#include "eval_terms.h"

int16_t eval_men_patterns(Side) { return 0; }
