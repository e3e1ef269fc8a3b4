// The capture recursions shared by the generator and the piece-move routines.
// A Recorder says what happens when a longer capture is found (discard) and when a capture
// ends (append), and whether the landing square of each jump is kept.
#pragma once
#include <bit>

#include "movegen.h"

namespace capture_search {

inline uint8_t landing_path[kMaxCaptured + 2];  // landing square of jump t

template <class Recorder>
void man_captures(Square q, int t) {
  if (t > kMaxCaptured) return;
  const PieceCode enemy = enemy_man;  // kept in a register across the board writes
  // The four tests come first, without branches: a jump puts back every square it changes
  // except q, which no direction's test reads, so the later tests would find the same.
  unsigned jumps = 0;
  for (int d = 0; d < 4; ++d) {
    const Square n = dir_tables[d][q];
    jumps |= (unsigned(is_enemy_of(board[n], enemy)) & unsigned(board[dir_tables[d][n]] == EMPTY)) << d;
  }
  for (; jumps; jumps &= jumps - 1) {
    const int d = std::countr_zero(jumps);
    const Square n = dir_tables[d][q];
    const Square land = dir_tables[d][n];
    const PieceCode taken = board[n];
    board[n] = JUMPED;
    board[q] = EMPTY;
    capture_path[t] = n;
    if constexpr (Recorder::kLandings) landing_path[t] = land;
    man_captures<Recorder>(land, t + 1);
    board[n] = taken;
    if (max_capture_len <= t) {  // deepest capture of a branch first
      if (max_capture_len < t) Recorder::discard();
      max_capture_len = uint8_t(t);
      Recorder::append(land);
    }
  }
}

// On entry capture_path[t] holds the square the previous jump landed on (0 at the top).
template <class Recorder>
void king_captures(Square q, int din, int t) {
  capture_path[t + 1] = 0;
  const PieceCode enemy = enemy_man;
  for (int d = 0; d < 4; ++d) {
    if (d == opposite(din)) continue;  // never back along the line it came
    board[q] = EMPTY;
    Square n = dir_tables[d][q];
    if (d != din)  // along its own line only a piece right beyond the landing square
      while (board[n] == EMPTY) n = dir_tables[d][n];
    if (is_enemy_of(board[n], enemy) && board[dir_tables[d][n]] == EMPTY && t <= kMaxCaptured) {
      const PieceCode taken = board[n];
      board[n] = JUMPED;
      capture_path[t] = n;
      for (Square land = dir_tables[d][n]; board[land] == EMPTY; land = dir_tables[d][land]) {
        capture_path[t + 1] = land;
        if constexpr (Recorder::kLandings) landing_path[t] = land;
        king_captures<Recorder>(land, d, t + 1);
        board[land] = EMPTY;
      }
      board[n] = taken;
    }
    // this landing square ends a capture unless a jump from it was found
    if (max_capture_len < t && capture_path[t] != 0) {
      if (t > max_capture_len + 1) Recorder::discard();
      max_capture_len = uint8_t(t - 1);
      Recorder::append(capture_path[t]);
      capture_path[t] = 0;
    }
  }
}

}  // namespace capture_search
