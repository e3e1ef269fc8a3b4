// A king holding a diagonal against men confined behind it: a won ending.
#include "eval_terms.h"
#include "eval_view.h"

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

template <bool Image>
bool kings_hold(Square a, Square b) {
  using V = View<Image>;
  const PieceCode king = Image ? BLACK_KING : WHITE_KING;
  return (V::at(a) == king && V::empty(b)) || (V::at(b) == king && V::empty(a));
}

template <bool Image>
bool touching(int s) {
  using V = View<Image>;
  for (int d = 0; d < 4; ++d)
    if (V::own_piece(dir_tables[d][s])) return true;
  return false;
}

// Measures are read on the frame's square, so the turned board reads them turned too.
template <bool Image>
bool all_men_confined(const Pattern& p) {
  using V = View<Image>;
  for (int s = 1; s <= 32; ++s) {
    const int m = p.measure == Measure::diag_sum ? square_diag_sum[s] : square_diag_diff[s];
    if (V::B(s)) {
      const bool far_side = p.measure == Measure::diag_sum ? m >= p.enemy_bound : m <= p.enemy_bound;
      if (!far_side || touching<Image>(s)) return false;
      if (p.h8_corner && s == 4 && V::empty(8) && V::occ(11)) return false;
    } else if (V::W(s)) {
      const bool near_side = p.measure == Measure::diag_sum ? m <= p.own_bound : m >= p.own_bound;
      if (!near_side) return false;
    }
  }
  return true;
}

template <bool Image>
bool blockade(int men) {
  for (const Pattern& p : kPatterns) {
    if (!kings_hold<Image>(p.end_a, p.end_b) || men > p.max_men) continue;
    if (p.d8_empty && !View<Image>::empty(2) && men != 3) continue;
    return all_men_confined<Image>(p);
  }
  return false;
}

}  // namespace

int32_t recognise_diagonal_blockade(int men, int side) {
  if (side == 0) return blockade<false>(men) ? 30000 : 0;
  return blockade<true>(men) ? -30000 : 0;
}
