// Computes the 22 endgame tables by retrograde analysis over the engine's move generator.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "endgame_db.h"

struct EndgameTableStats {
  uint32_t positions = 0;  // legal positions the table indexes
  uint32_t wins = 0, draws = 0, losses = 0;
  int longest_win = 0, longest_loss = 0;  // half-moves
  uint32_t beyond_byte = 0;               // positions whose distance does not fit a signed byte
};

struct EndgameTables {
  std::array<std::vector<int8_t>, kEndgameTableCount> bytes;  // each at its file's size
  std::array<EndgameTableStats, kEndgameTableCount> stats;
};

EndgameTables generate_endgame_tables();
