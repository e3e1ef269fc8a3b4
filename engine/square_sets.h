// The board as 32-bit square sets (bit s - 1 for square s): the pieces and empty squares,
// neighbours, rays and bit counts that generation and evaluation read.
#pragma once
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "board.h"

constexpr uint32_t square_bit(int s) { return uint32_t(1) << (s - 1); }

// Bits set in x. GCC makes a library call of std::popcount for the baseline instruction set
// but reads this form as popcnt where the instruction may be used; Clang inlines either.
constexpr int count_bits(uint32_t x) {
#if defined(__clang__) || defined(__POPCNT__)
  return std::popcount(x);
#else
  x = x - ((x >> 1) & 0x55555555u);
  x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
  return int((((x + (x >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
#endif
}
static_assert(count_bits(0) == 0 && count_bits(0xFFFFFFFFu) == 32 && count_bits(0x80000001u) == 2);
constexpr int count_bits64(uint64_t x) {
#if defined(__clang__) || defined(__POPCNT__)
  return std::popcount(x);
#else
  x = x - ((x >> 1) & 0x5555555555555555u);
  x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
  return int((((x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu) * 0x0101010101010101u) >> 56);
#endif
}
static_assert(count_bits64(0) == 0 && count_bits64(~uint64_t(0)) == 64 && count_bits64(0x8000000100000001u) == 3);

// The squares of a non-empty set: the lowest, the highest.
constexpr Square lowest_square(uint32_t x) { return Square(std::countr_zero(x) + 1); }
constexpr Square highest_square(uint32_t x) { return Square(32 - std::countl_zero(x)); }

// The squares on which pred holds.
template <class Pred>
constexpr uint32_t squares_where(Pred pred) {
  uint32_t m = 0;
  for (int s = 1; s <= 32; ++s)
    if (pred(s)) m |= square_bit(s);
  return m;
}

// The sets in the order of the piece codes, so that holding(p) is the set at 4 p bytes.
struct SquareSets {
  uint32_t empty = 0, white_men = 0, white_kings = 0, black_men = 0, black_kings = 0;

  // The squares holding piece code p (EMPTY .. BLACK_KING).
  uint32_t& holding(PieceCode p) {
    return *reinterpret_cast<uint32_t*>(reinterpret_cast<unsigned char*>(this) + sizeof(uint32_t) * p);
  }

  friend bool operator==(const SquareSets&, const SquareSets&) = default;
};
static_assert(offsetof(SquareSets, white_men) == 4 * WHITE_MAN && offsetof(SquareSets, white_kings) == 4 * WHITE_KING &&
              offsetof(SquareSets, black_men) == 4 * BLACK_MAN && offsetof(SquareSets, black_kings) == 4 * BLACK_KING &&
              offsetof(SquareSets, empty) == 4 * EMPTY && sizeof(SquareSets) == 20);

// A board's squares 1..32 read once, then compared with a code at a time: with SSE2 as two
// rows of 16 bytes, all squares in one compare.
class BoardRows {
 public:
  explicit BoardRows(const PieceCode* b)
#if defined(__SSE2__)
      : low_(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 1))),
        high_(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + 17))) {
  }
#else
      : b_(b) {
  }
#endif

  // The squares holding code.
  uint32_t holding(PieceCode code) const {
#if defined(__SSE2__)
    const __m128i c = _mm_set1_epi8(char(code));
    return uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(low_, c))) |
           uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(high_, c))) << 16;
#else
    return squares_where([&](int s) { return b_[s] == code; });
#endif
  }

 private:
#if defined(__SSE2__)
  __m128i low_, high_;
#else
  const PieceCode* b_;
#endif
};

inline SquareSets square_sets(const PieceCode* b) {
  const BoardRows rows(b);
  return {.empty = rows.holding(EMPTY),
          .white_men = rows.holding(WHITE_MAN),
          .white_kings = rows.holding(WHITE_KING),
          .black_men = rows.holding(BLACK_MAN),
          .black_kings = rows.holding(BLACK_KING)};
}

// The set of squares 33 - s: the board turned by 180 degrees.
constexpr uint32_t turned_set(uint32_t x) {
  x = ((x >> 1) & 0x55555555u) | ((x & 0x55555555u) << 1);
  x = ((x >> 2) & 0x33333333u) | ((x & 0x33333333u) << 2);
  x = ((x >> 4) & 0x0F0F0F0Fu) | ((x & 0x0F0F0F0Fu) << 4);
  x = ((x >> 8) & 0x00FF00FFu) | ((x & 0x00FF00FFu) << 8);
  return (x >> 16) | (x << 16);
}
static_assert(turned_set(square_bit(1)) == square_bit(32) && turned_set(square_bit(7)) == square_bit(26));

// Two square sets side by side in 64 bits: a in bits 0..31, b in bits 32..63.
constexpr uint64_t set_pair(uint32_t a, uint32_t b) { return a | uint64_t(b) << 32; }

// Squares whose neighbour in direction d lies in x (none for a neighbour off the board). Rows
// alternate between files b, d, f, h and a, c, e, g, so the step in bits depends on the row.
// x may be a pair of sets: no square's neighbour lies beyond the board, so none crosses over.
namespace square_sets_detail {
constexpr int kStep[4][2] = {{-4, -5}, {-3, -4}, {4, 3}, {5, 4}};  // [d][row odd]
constexpr uint32_t rows_with_neighbour(int d, int odd) {
  uint32_t m = 0;
  for (int s = 1; s <= 32; ++s)
    if (board_detail::row_of(s) % 2 == odd && dir_tables[d][s] != 0) m |= square_bit(s);
  return m;
}
constexpr uint32_t kRowsWithNeighbour[4][2] = {
    {rows_with_neighbour(0, 0), rows_with_neighbour(0, 1)}, {rows_with_neighbour(1, 0), rows_with_neighbour(1, 1)},
    {rows_with_neighbour(2, 0), rows_with_neighbour(2, 1)}, {rows_with_neighbour(3, 0), rows_with_neighbour(3, 1)}};
template <class Set>
constexpr Set shifted(Set x, int step) { return step > 0 ? x >> step : x << -step; }
template <class Set>
constexpr Set in_each(uint32_t m) { return sizeof(Set) == 8 ? Set(set_pair(m, m)) : Set(m); }
}  // namespace square_sets_detail

template <class Set>
constexpr Set from_neighbour(Set x, int d) {
  using namespace square_sets_detail;
  return (shifted(x, kStep[d][0]) & in_each<Set>(kRowsWithNeighbour[d][0])) |
         (shifted(x, kStep[d][1]) & in_each<Set>(kRowsWithNeighbour[d][1]));
}

static_assert([] {
  for (int d = 0; d < 4; ++d)
    for (int s = 1; s <= 32; ++s)
      for (int t = 1; t <= 32; ++t)
        if (bool(from_neighbour(square_bit(t), d) & square_bit(s)) != (dir_tables[d][s] == t)) return false;
  return true;
}());
// Each bit on its own, in either half: the shifts and masks act on every bit alone.
static_assert([] {
  for (int d = 0; d < 4; ++d)
    for (int s = 1; s <= 32; ++s) {
      const uint32_t n = from_neighbour(square_bit(s), d);
      if (from_neighbour(set_pair(square_bit(s), 0), d) != set_pair(n, 0) ||
          from_neighbour(set_pair(0, square_bit(s)), d) != set_pair(0, n))
        return false;
    }
  return true;
}());

// Squares with a neighbour in x, in any direction.
constexpr uint32_t beside(uint32_t x) {
  return from_neighbour(x, UP_LEFT) | from_neighbour(x, UP_RIGHT) | from_neighbour(x, DOWN_LEFT) |
         from_neighbour(x, DOWN_RIGHT);
}


// rays[d][s]: the squares beyond s in direction d, up to the edge.
inline constexpr auto rays = [] {
  std::array<std::array<uint32_t, 33>, 4> r{};
  for (int d = 0; d < 4; ++d)
    for (int s = 1; s <= 32; ++s)
      for (int n = dir_tables[d][s]; n != 0; n = dir_tables[d][n]) r[d][s] |= square_bit(n);
  return r;
}();

// What a generation needs to know of one side: its men, its kings, the empty squares and the
// opponent's pieces (every other square, since only piece codes stand on a board's squares).
struct SideMasks {
  uint32_t men;
  uint32_t kings;
  uint32_t empty;
  uint32_t enemies;
};

inline SideMasks side_masks(const SquareSets& sets, Side side) {
  SideMasks m;
  m.men = side == WHITE ? sets.white_men : sets.black_men;
  m.kings = side == WHITE ? sets.white_kings : sets.black_kings;
  m.empty = sets.empty;
  m.enemies = ~(m.men | m.kings | m.empty);
  return m;
}

// The highest bit of x, 0 for none.
constexpr uint32_t highest_bit(uint32_t x) {
  return uint32_t((uint64_t(1) << (63 - std::countl_zero(uint64_t(x) << 1 | 1))) >> 1);
}
static_assert(highest_bit(0) == 0 && highest_bit(1) == 1 && highest_bit(0x80000001u) == 0x80000000u &&
              highest_bit(0x00F0F000u) == 0x00800000u);

// neighbour_bits[d][s]: the bit of the neighbour of s in direction d, 0 off the board.
inline constexpr auto neighbour_bits = [] {
  std::array<std::array<uint32_t, 33>, 4> t{};
  for (int d = 0; d < 4; ++d)
    for (int s = 1; s <= 32; ++s) t[d][s] = dir_tables[d][s] ? square_bit(dir_tables[d][s]) : 0;
  return t;
}();

// The first jumps of a king on s that came along direction din (any other value: a king that
// has not moved): in each direction the nearest piece (its bit, 0 when the ray meets none), and
// the directions in which that piece is capturable with an empty square right beyond it. Along
// its own line a king takes only a piece right next to it, and it never turns back. Up the board
// squares fall, so the nearest piece of an up ray is its highest bit. All without branches: what
// a king meets along its rays follows no pattern that a predictor could learn.
struct KingJumps {
  unsigned directions;  // bit d
  uint32_t nearest[4];
};

inline KingJumps king_jumps(Square s, int din, uint32_t empty, uint32_t capturable) {
  KingJumps j{0, {}};
#pragma GCC unroll 4
  for (int d = 0; d < 4; ++d) {
    const uint32_t reach = rays[d][s] & (neighbour_bits[d][s] | (0u - uint32_t(d != din)));
    const uint32_t blockers = reach & ~empty;
    const uint32_t nearest = d == UP_LEFT || d == UP_RIGHT ? highest_bit(blockers) : blockers & (0u - blockers);
    j.nearest[d] = nearest;
    j.directions |= unsigned((nearest & capturable & from_neighbour(empty, d)) != 0) << d;
  }
  j.directions &= ~(8u >> din);  // the bit of opposite(din), none for a king that has not moved
  return j;
}

// Whether the king on s has a first jump.
inline bool king_can_capture(Square s, const SideMasks& m) {
  return king_jumps(s, 4, m.empty, m.enemies).directions != 0;
}

// The men of `men` that have a first jump over `enemy` onto `empty`. Two steps along a
// diagonal cross one row of each kind, so the landing square is a fixed shift away; only the
// jumped square's step depends on the row.
namespace square_sets_detail {
constexpr int kJumpStep[4] = {-9, -7, 7, 9};
constexpr uint32_t jump_sources(int d, int odd) {
  uint32_t m = 0;
  for (int s = 1; s <= 32; ++s)
    if (board_detail::row_of(s) % 2 == odd && dir_tables[d][s] != 0 && dir_tables[d][dir_tables[d][s]] != 0)
      m |= square_bit(s);
  return m;
}
constexpr uint32_t kJumpSources[4][2] = {{jump_sources(0, 0), jump_sources(0, 1)}, {jump_sources(1, 0), jump_sources(1, 1)},
                                         {jump_sources(2, 0), jump_sources(2, 1)}, {jump_sources(3, 0), jump_sources(3, 1)}};
}  // namespace square_sets_detail

constexpr uint32_t men_that_capture(uint32_t men, uint32_t enemy, uint32_t empty) {
  using namespace square_sets_detail;
  uint32_t from = 0;
  for (int d = 0; d < 4; ++d)
    from |= ((shifted(enemy, kStep[d][0]) & kJumpSources[d][0]) | (shifted(enemy, kStep[d][1]) & kJumpSources[d][1])) &
            shifted(empty, kJumpStep[d]);
  return from & men;
}
static_assert([] {
  uint32_t x = 12345;
  const auto next = [&x] { return x = x * 1664525u + 1013904223u; };
  for (int i = 0; i < 300; ++i) {
    const uint32_t men = next(), enemy = next() & ~men, empty = next() & ~men & ~enemy;
    uint32_t from = 0;
    for (int d = 0; d < 4; ++d) from |= from_neighbour(from_neighbour(empty, d) & enemy, d);
    if ((from & men) != men_that_capture(men, enemy, empty)) return false;
  }
  return true;
}());
