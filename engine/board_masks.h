// The board as 32-bit masks (bit s - 1 for square s), for quick whole-board tests.
#pragma once
#include <array>
#include <cstdint>

#include "board.h"
#include "square_sets.h"

// What a generation needs to know of one side: its men, its kings, the empty squares and the
// opponent's pieces (every other square, since only piece codes stand on a board's squares).
struct SideMasks {
  uint32_t men;
  uint32_t kings;
  uint32_t empty;
  uint32_t enemies;
};

inline SideMasks side_masks(const PieceCode* b, Side side) {
  const BoardRows rows(b);
  SideMasks m;
  m.men = rows.holding(side == WHITE ? WHITE_MAN : BLACK_MAN);
  m.kings = rows.holding(side == WHITE ? WHITE_KING : BLACK_KING);
  m.empty = rows.holding(EMPTY);
  m.enemies = ~(m.men | m.kings | m.empty);
  return m;
}

// Bits set in x, without the library call that the baseline instruction set makes of it.
constexpr int count_bits(uint32_t x) {
  x = x - ((x >> 1) & 0x55555555u);
  x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
  return int((((x + (x >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}
static_assert(count_bits(0) == 0 && count_bits(0xFFFFFFFFu) == 32 && count_bits(0x80000001u) == 2);

// Neighbours of every square of x in one direction. Rows of even index (from the top) sit one
// file to the right of the rows of odd index, so the index step alternates between 4 and 3 or 5.
constexpr uint32_t kEvenRows = 0x0F0F0F0Fu;  // rows 8, 6, 4, 2
constexpr uint32_t kOddRows = 0xF0F0F0F0u;   // rows 7, 5, 3, 1
constexpr uint32_t kLeftColumn = 0x11111111u;   // a7, a5 ... and b8, b6 ...
constexpr uint32_t kRightColumn = 0x88888888u;  // h8, h6 ... and g7, g5 ...

constexpr uint32_t shift_dir(uint32_t x, int d) {
  switch (d) {
    case UP_LEFT: return ((x & kEvenRows) >> 4) | ((x & kOddRows & ~kLeftColumn) >> 5);
    case UP_RIGHT: return ((x & kEvenRows & ~kRightColumn) >> 3) | ((x & kOddRows) >> 4);
    case DOWN_LEFT: return ((x & kEvenRows) << 4) | ((x & kOddRows & ~kLeftColumn) << 3);
    default: return ((x & kEvenRows & ~kRightColumn) << 5) | ((x & kOddRows) << 4);
  }
}

constexpr bool shifts_match_neighbours() {
  for (int d = 0; d < 4; ++d)
    for (int s = 1; s <= 32; ++s) {
      const uint32_t n = shift_dir(1u << (s - 1), d);
      const int expected = dir_tables[d][s];
      if (n != (expected ? 1u << (expected - 1) : 0u)) return false;
    }
  return true;
}
static_assert(shifts_match_neighbours());

// rays[d][s]: the squares beyond s in direction d, up to the edge.
inline constexpr auto rays = [] {
  std::array<std::array<uint32_t, 33>, 4> r{};
  for (int d = 0; d < 4; ++d)
    for (int s = 1; s <= 32; ++s)
      for (int n = dir_tables[d][s]; n != 0; n = dir_tables[d][n]) r[d][s] |= 1u << (n - 1);
  return r;
}();

// Whether the king on s has a first jump: the nearest piece along some ray is the opponent's
// with an empty square right beyond it. Up the board squares fall, so the nearest piece of an
// up ray is its highest bit.
inline bool king_can_capture(Square s, const SideMasks& m) {
  const uint64_t empty_or_edge = uint64_t(m.empty) << 1;  // bit n: square n is empty; bit 0: the edge
  bool any = false;
  for (int d = 0; d < 4; ++d) {
    const uint32_t blockers = rays[d][s] & ~m.empty;
    const uint32_t nearest = d == UP_LEFT || d == UP_RIGHT
                                 ? (blockers ? 0x80000000u >> __builtin_clz(blockers) : 0)
                                 : blockers & (0u - blockers);
    const int beyond = dir_tables[d][nearest ? 32 - __builtin_clz(nearest) : 0];
    any |= ((nearest & m.enemies) != 0) & (empty_or_edge >> beyond & 1);
  }
  return any;
}

// The men of `men` that have a first jump over `enemy` onto `empty`.
constexpr uint32_t men_that_capture(uint32_t men, uint32_t enemy, uint32_t empty) {
  uint32_t from = 0;
  for (int d = 0; d < 4; ++d) from |= shift_dir(shift_dir(empty, opposite(d)) & enemy, opposite(d));
  return from & men;
}
