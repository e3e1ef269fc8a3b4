// Generation order as the generator produces it: no search hook scores or sorts the lists.
#pragma once
#include "ordering.h"

inline void switch_off_move_ordering() {
  follow_pv = 0;
  iter_depth = 0;
  hash_move[0] = hash_move[1] = 0;
}
