// A king holding a diagonal against men confined behind it: a won ending.
#include <algorithm>
#include <cassert>

#include "eval_terms.h"
#include "eval_view.h"
#include "think.h"

namespace {

enum class Measure : uint8_t { diag_sum, diag_diff };

// In White's frame: a White king on one end with the other end empty, every Black man at or beyond
// enemy_bound on the far side and out of contact, every White man at or within own_bound.
struct Pattern {
  Square end_a, end_b;
  int max_men;
  Measure measure;
  int enemy_bound;  // Black men need measure >= bound (diag_sum) or <= bound (diag_diff)
  int own_bound;    // White men need measure <= bound (diag_sum) or >= bound (diag_diff)
  bool h8_corner;   // a Black man on h8 escapes through g7 when f6 is occupied
  bool d8_empty;    // d8 empty, unless exactly three men are left
};

constexpr Pattern kPatterns[3] = {
    {1, 28, 3, Measure::diag_sum, 6, 4, true, false},    // b8-h2
    {2, 20, 4, Measure::diag_sum, 7, 5, false, false},   // d8-h4
    {3, 21, 4, Measure::diag_diff, 2, 4, false, true},   // f8-a3
};

// The squares where Black men may stand, and where White men may, in White's frame.
struct Sides {
  uint32_t far, near;
};
constexpr Sides sides_of(const Pattern& p) {
  const bool sum = p.measure == Measure::diag_sum;
  const auto m = [sum](int s) { return int(sum ? square_diag_sum[s] : square_diag_diff[s]); };
  return {squares_where([&](int s) { return sum ? m(s) >= p.enemy_bound : m(s) <= p.enemy_bound; }),
          squares_where([&](int s) { return sum ? m(s) <= p.own_bound : m(s) >= p.own_bound; })};
}
constexpr Sides kSides[3] = {sides_of(kPatterns[0]), sides_of(kPatterns[1]), sides_of(kPatterns[2])};

// A king of the frame's White on one end of the diagonal, the other end empty.
template <bool Image>
bool kings_hold(const SquareSets& sets, Square a, Square b) {
  using V = View<Image>;
  const uint32_t kings = Image ? sets.black_kings : sets.white_kings;
  const uint32_t ends = V::squares(a) | V::squares(b);
  const uint32_t held = ends & kings, free = ends & sets.empty;
  return held != 0 && free != 0 && (held | free) == ends;
}

// Measures are read on the frame's square, so the turned board reads them turned too; the
// squares beside a piece are beside it on the turned board as well.
template <bool Image>
bool all_men_confined(const SquareSets& sets, const Pattern& p, const Sides& sides) {
  using V = View<Image>;
  const V v(sets);
  const uint32_t black = v.B_set();
  if (black & ~(V::in_frame(sides.far) & ~beside(v.own_set()))) return false;
  if (p.h8_corner && v.B(4) && v.empty(8) && v.occ(11)) return false;
  return (v.W_set() & ~V::in_frame(sides.near)) == 0;
}

constexpr int kMostMen = std::max({kPatterns[0].max_men, kPatterns[1].max_men, kPatterns[2].max_men});

// Every end of the three diagonals, in White's frame.
constexpr uint32_t kEnds = [] {
  uint32_t m = 0;
  for (const Pattern& p : kPatterns) m |= square_bit(p.end_a) | square_bit(p.end_b);
  return m;
}();

template <bool Image>
bool blockade(int men) {
  using V = View<Image>;
  const SquareSets& sets = board_sets;
  // Most positions have no king of the side on any end: one test for the three diagonals.
  if (men > kMostMen || ((Image ? sets.black_kings : sets.white_kings) & V::in_frame(kEnds)) == 0) return false;
  for (int i = 0; i < 3; ++i) {
    const Pattern& p = kPatterns[i];
    if (!kings_hold<Image>(sets, p.end_a, p.end_b) || men > p.max_men) continue;
    if (p.d8_empty && (sets.empty & V::squares(2)) == 0 && men != 3) continue;
    return all_men_confined<Image>(sets, p, kSides[i]);
  }
  return false;
}

}  // namespace

int32_t recognise_diagonal_blockade(int men, int side) {
  assert(stop_search || board_sets_match());
  if (side == 0) return blockade<false>(men) ? 30000 : 0;
  return blockade<true>(men) ? -30000 : 0;
}
