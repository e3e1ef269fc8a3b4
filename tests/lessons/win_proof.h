// Whether a side can force a win within a number of half-moves: a search over every reply,
// ended by the endgame tables wherever they hold the material.
#pragma once
#include <string>
#include <unordered_map>

#include "board.h"

class WinProof {
 public:
  // winner forces a win from b with mover to move, within depth half-moves (an endgame
  // table's verdict counts whatever its length).
  bool wins(const PieceCode* b, Side mover, Side winner, int depth);
  long nodes() const { return nodes_; }

 private:
  struct Known {
    int won_at = 1000;  // proved at this depth and above
    int failed_at = -1;  // not provable at this depth and below
  };
  std::unordered_map<std::string, Known> known_;
  long nodes_ = 0;
};
