// Perft for tests: plays moves on a copy of the board without the incremental terms.
#pragma once
#include <cstdint>
#include <cstring>

#include "movegen.h"

inline void play_on_board(const MoveRecord& m, Side side) {
  PieceCode piece = board[m.from];
  // The start square is cleared before the piece is set down, because a capture may end where it
  // began, as in 15x15, and the piece would otherwise vanish.
  board[m.from] = EMPTY;
  for (int i = 0; i < m.capture_count; ++i) board[m.captured[i]] = EMPTY;
  if (piece == WHITE_MAN && m.to <= 4) piece = WHITE_KING;
  if (piece == BLACK_MAN && m.to >= 29) piece = BLACK_KING;
  (void)side;
  board[m.to] = piece;
}

inline uint64_t perft(int depth, Side side, int ply = 2) {
  search_ply = int8_t(ply);
  const int n = generate_moves(side);
  // The last ply is counted without being played, so depth must be at least 1. Deeper calls fill
  // the lists of later plies, which keeps this loop's list intact.
  if (depth == 1) return uint64_t(n);
  uint64_t total = 0;
  PieceCode saved[33];
  std::memcpy(saved, board, sizeof saved);
  for (int i = 0; i < n; ++i) {
    play_on_board(move_list[ply][i], side);
    total += perft(depth - 1, Side(1 - side), ply + 1);
    std::memcpy(board, saved, sizeof saved);
  }
  return total;
}
