// Positions for the knowledge-term tests: set from text, turned, counted, made at random.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "eval_terms.h"
#include "position_text.h"
#include "search_state.h"

namespace term_test {

inline void recount() {
  std::memset(piece_count, 0, sizeof piece_count);
  for (int s = 1; s <= 32; ++s) ++piece_count[board[s]];
  refresh_board_sets();
}

inline void set_board(const std::string& text) {
  Side side;
  ASSERT_TRUE(parse_position(text, board, &side)) << text;
  recount();
}

constexpr PieceCode exchanged(PieceCode p) {
  switch (p) {
    case WHITE_MAN: return BLACK_MAN;
    case WHITE_KING: return BLACK_KING;
    case BLACK_MAN: return WHITE_MAN;
    case BLACK_KING: return WHITE_KING;
    default: return p;
  }
}

// The position turned by 180 degrees with the colours exchanged.
inline void turn_board() {
  PieceCode t[33];
  t[0] = OFF_BOARD;
  for (int s = 1; s <= 32; ++s) t[s] = exchanged(board[s]);
  for (int s = 1; s <= 32; ++s) board[s] = t[33 - s];
  recount();
}

// Mover flag set (White to move) at ply 1 when asking for White; ply 2 clears it.
inline void set_mover(Side side, bool white_to_move) {
  search_ply = int8_t((side == WHITE) == white_to_move ? 1 : 2);
}

// A random position: men never on their far row; kings only when allowed.
inline void random_board(std::mt19937& rng, bool kings) {
  std::uniform_int_distribution<int> pick(0, 99);
  board[0] = OFF_BOARD;
  const int empty_share = 25 + pick(rng) / 2;  // 25..74 percent empty
  for (int s = 1; s <= 32; ++s) {
    const int r = pick(rng);
    PieceCode p = EMPTY;
    if (r >= empty_share) {
      const bool white = pick(rng) < 50;
      const bool king = kings && pick(rng) < 12;
      p = white ? (king ? WHITE_KING : WHITE_MAN) : (king ? BLACK_KING : BLACK_MAN);
      if (p == WHITE_MAN && s <= 4) p = kings ? WHITE_KING : EMPTY;
      if (p == BLACK_MAN && s >= 29) p = kings ? BLACK_KING : EMPTY;
    }
    board[s] = p;
  }
  recount();
}

}  // namespace term_test
