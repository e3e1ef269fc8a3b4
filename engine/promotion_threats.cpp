// Men close to the far row: the squares between them and promotion, the squares from which an
// enemy man could take them, and who is to move. The rules are written for White; the turned
// view of the board applies them to Black.
#include <algorithm>

#include "eval_terms.h"
#include "eval_view.h"
#include "portability.h"

namespace {

template <bool Image>
struct Threats : View<Image> {
  using V = View<Image>;
  using V::V, V::W, V::B, V::empty, V::occ, V::notW, V::notB;

  // For Black's rules a White man or king.
  SquareTest black_piece(auto... s) const { return V::enemy_piece(s...); }
  SquareTest no_black_piece(auto... s) const { return V::no_enemy_piece(s...); }

  // A man on row 7 between the far-row squares lf and rf, with lb and rb the squares behind them
  // from which a Black man would take it once it steps forward.
  int seventh_row(bool f, int lf, int rf, int lb, int rb, bool right_support, bool left_support) const {
    if (empty(lf, rf)) return f || notB(lb, rb) ? 75 : 0;
    if (empty(rf) & occ(lf, rb) & notB(lb)) return 35 * right_support + 40 * f;
    if (empty(lf) & occ(rf, lb) & notB(rb)) return 35 * left_support + 40 * f;
    return 0;
  }

  // Men on rows 7 and 6.
  int far_rows(bool f) const {
    int v = 0;
    if (W(5) & empty(1)) v += 75;  // a7

    if (W(6)) v += seventh_row(f, 1, 2, 9, 10, occ(15), occ(14));  // c7
    if (W(7)) v += seventh_row(f, 2, 3, 10, 11, occ(16), occ(14));  // e7
    // Black's rule on b2 looks at g5 (turned: b4) where the image would look at d4.
    if (W(8)) v += seventh_row(f, 3, 4, 11, 12, true, occ(Image ? 17 : 15));  // g7

    if (W(9)) {  // b6
      if (empty(5, 6, 1)) {
        if (no_black_piece(13, 14)) {
          v += 35;
          if (f || !black_piece(10)) v += 25;
        } else if (f) {
          v += 60;
        }
      } else if (empty(5) & occ(6, 13)) {
        if (f) v += 25;
        else if (!black_piece(14)) v += 30;
      } else if (empty(6) & occ(5, 14, 18)) {
        if (!empty(1, 2, 10)) v -= 25;
        else if (f || !black_piece(7)) v += 25;
        else v -= 25;
      }
    }

    if (W(10)) {  // d6
      if (empty(6, 7, 2) && (f || no_black_piece(14, 15))) {
        v += 20;
        const bool left_taken = !empty(9, 1);
        if (!left_taken || empty(11, 3)) {
          v += 20;
          const bool left_open = empty(9, 1, 5);
          if (empty(14, 15) && (left_open || (left_taken && empty(8)))) v += 20;
          else if (f) v += 20;
        }
      } else if (empty(6) & occ(7, 14, 17)) {
        v += empty(1, 2, 9) && (f || no_black_piece(5, 15)) ? 25 : -25;
      } else if (empty(7) & occ(6, 15, 19)) {
        v += empty(2, 3, 11) && (f || no_black_piece(8, 14)) ? 25 : -25;
      }
    }

    if (W(11)) {  // f6
      if (empty(7, 8, 3)) {
        v += 20;
        if (empty(12) & occ(2)) {
          if (empty(4) && (empty(15, 16) || f)) v += 50;
        } else if (empty(12, 2)) {
          if (f || no_black_piece(15, 16)) {
            v += 20;
            if (empty(6, 15, 16) || f) v += 20;
          }
        }
      } else if (empty(7) & occ(8, 15, 18)) {
        v += empty(2, 3, 10) && (f || empty(6)) ? 25 : -25;
      } else if (!(empty(8) & occ(7, 16, 20))) {
        if (B(12, 3) && (f || empty(15, 16, 2, 20))) {
          v += 40;
          if (empty(4) && f) v += 55;
        }
      } else {
        v += empty(3, 4, 12) ? 25 : -25;
      }
    }

    if (W(12)) {  // h6
      if (empty(3, 4)) {
        v += 20;
        if (black_piece(8) && (f || occ(11))) v += 20;
        // Black's rule on a3 looks at b2 (turned: g7) where the image would look at d2.
        if (!black_piece(11) && (!black_piece(Image ? 8 : 7) || f)) {
          v += 10;
          if (V::enemy_men() == 0) v += 30;
        }
      } else if ((empty(3, 8) & occ(4, 11)) && f) {
        v += 10;
      }
    }
    return v;
  }

  // Men on a5 and c5, both with b8, c7 and b6 empty.
  int a5_c5(bool f) const {
    const bool no_black_king = V::enemy_kings() == 0;
    int v = 0;
    if (W(13) & empty(1, 5, 6, 9)) {  // a5
      v += 10;
      if (empty(2) || f) v += 10;
      if (!black_piece(14)) {
        v += 25;
        if (f || no_black_piece(10, 2)) v += 15;
      }
    }

    if ((W(14) & empty(1, 2, 6, 9, 10)) && no_black_king) {  // c5
      v += 15;
      if (B(5, 13)) {
        v += 5;
      } else if (empty(5) & notB(13)) {
        v += 50;
      } else if (empty(7) & notB(15)) {
        v += 25;
        if (empty(5)) v += 15;
      }
    }
    return v;
  }

  // Men on e5, g5, f4 and h4, all with e7 and g7 empty.
  int e7_g7_open() const {
    const bool no_black_king = V::enemy_kings() == 0;
    int v = 0;
    if ((W(15) & empty(10, 11, 6, 7, 8, 3, 4)) && no_black_king) {  // e5
      v += 15;
      if (empty(2)) v += 15;
      if (empty(14) || empty(16)) v += 10;
    }

    if ((W(16) & empty(11, 8, 7, 4, 3)) && no_black_king) {  // g5
      v += 25;
      if (empty(2)) v += 35;
    }

    const bool f4_h4_open = empty(7, 8, 11, 15, 16) && no_black_king;
    if (W(19) && f4_h4_open) {  // f4
      v += 8;
      if (B(12, 20)) v += 5;
      else if (notB(20) & empty(12, 2, 3, 4)) v += 35;
    }

    if ((W(20) & empty(12, 4, 3) & notB(19)) && f4_h4_open) {  // h4
      v += 10;
      if (empty(2)) v += 35;
    }

    // Black's rule asks d4 (turned: e5) not to hold a Black man, where the image would say White.
    const SquareTest e5_free = Image ? notW(15) : notB(15);
    if (((B(3) & empty(4)) || (B(4) & empty(3))) && (empty(8, 7) & e5_free)) {
      if (W(11, 12)) v += 60;
      else if (W(16) && ((W(11) & empty(12)) || (W(12) & empty(11)))) v += 30;
      else if (W(16, 20) & empty(11, 12)) v += 20;
    }
    return v;
  }

  // The h8 corner, with f8, h8 and g7 empty.
  int h8_corner(bool f) const {
    int v = 0;
    if (empty(12)) {
      v += 5;
      if (W(16)) {
        if (!((occ(11) & empty(20)) && !f)) v += 10;
        if (empty(11)) {
          v += 12;
          if (!(black_piece(7, 2) && !f)) v += 15;
        }
      }
    }
    if (empty(15) & W(16, 20)) {
      v += 10;
      if (empty(12)) v += 20;
    }
    return v;
  }

  // The sum of White's rules in this frame; f is the mover flag as the frame sees it.
  // Inlined in both callers, so that the sets stay in registers. Each group of rules is
  // skipped with one test of what all its rules need; most boards fail them all.
  ARDENIX_ALWAYS_INLINE int rules(bool f) const {
    int v = 0;
    if (V::W_set() & V::squares(5, 6, 7, 8, 9, 10, 11, 12)) v += far_rows(f);
    if (empty(1, 6, 9)) v += a5_c5(f);
    if (empty(7, 8)) v += e7_g7_open();
    if (empty(3, 4, 8)) v += h8_corner(f);
    return v;
  }
};

}  // namespace

int16_t eval_promotion_threats(Side side, const SquareSets& sets) {
  const bool flag = mover_flag(side);
  int v = Threats<false>(sets).rules(flag) - Threats<true>(sets).rules(!flag);
  v = std::clamp(2 * v, -125, 125);
  if ((flag && v > 0) || (!flag && v < 0)) v += v / 2;
  return int16_t(side == WHITE ? v : -v);
}

int16_t eval_promotion_threats(Side side) { return eval_promotion_threats(side, square_sets(board)); }
