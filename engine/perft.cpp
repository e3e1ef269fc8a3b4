/*
 * Counts move paths by playing each listed move on the bare board, recursing one ply deeper and
 * copying the saved board back.
 */
#include "perft.h"

#include <cstring>

void play_on_board(const MoveRecord& m, PieceCode* b) {
  PieceCode piece = b[m.from];
  b[m.from] = EMPTY;
  for (int i = 0; i < m.capture_count; ++i) b[m.captured[i]] = EMPTY;
  if (piece == WHITE_MAN && m.to <= 4) piece = WHITE_KING;
  if (piece == BLACK_MAN && m.to >= 29) piece = BLACK_KING;
  // Written last, so a capture that ends on its starting square still leaves the piece there.
  b[m.to] = piece;
}

uint64_t perft(int depth, Side side, int ply) {
  search_ply = int8_t(ply);
  const int n = generate_moves(side);
  if (depth <= 1) return uint64_t(n);
  uint64_t total = 0;
  PieceCode saved[33];
  std::memcpy(saved, board, sizeof saved);
  const MoveRecord* list = move_list[ply];
  for (int i = 0; i < n; ++i) {
    play_on_board(list[i]);
    total += perft(depth - 1, Side(1 - side), ply + 1);
    std::memcpy(board, saved, sizeof saved);
  }
  return total;
}
