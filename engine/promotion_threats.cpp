// Men close to the far row: the squares between them and promotion, the squares from which an
// enemy man could take them, and who is to move. The rules are written for White; the turned
// view of the board applies them to Black.
#include <algorithm>

#include "eval_terms.h"
#include "eval_view.h"

namespace {

// A man on row 7 between the far-row squares lf and rf, with lb and rb the squares behind them
// from which a Black man would take it once it steps forward.
template <bool Image>
int seventh_row(bool f, int lf, int rf, int lb, int rb, bool right_support, bool left_support) {
  using V = View<Image>;
  if (V::empty(lf) && V::empty(rf)) return f || (!V::B(lb) && !V::B(rb)) ? 75 : 0;
  if (V::empty(rf) && V::occ(lf) && V::occ(rb) && !V::B(lb)) return 35 * right_support + 40 * f;
  if (V::empty(lf) && V::occ(rf) && V::occ(lb) && !V::B(rb)) return 35 * left_support + 40 * f;
  return 0;
}

// The sum of White's rules in the frame of V; f is the mover flag as that frame sees it.
template <bool Image>
int threat_rules(bool f) {
  using V = View<Image>;
  const auto W = V::W, B = V::B, empty = V::empty, occ = V::occ;
  const auto black_piece = V::enemy_piece;  // for Black's rules a White man or king
  const bool no_black_king = V::enemy_kings() == 0;
  int v = 0;

  if (W(5) && empty(1)) v += 75;  // a7

  if (W(6)) v += seventh_row<Image>(f, 1, 2, 9, 10, occ(15), occ(14));  // c7
  if (W(7)) v += seventh_row<Image>(f, 2, 3, 10, 11, occ(16), occ(14));  // e7
  // Black's rule on b2 looks at g5 (turned: b4) where the image would look at d4.
  if (W(8)) v += seventh_row<Image>(f, 3, 4, 11, 12, true, occ(Image ? 17 : 15));  // g7

  if (W(9)) {  // b6
    if (empty(5) && empty(6) && empty(1)) {
      if (!black_piece(13) && !black_piece(14)) {
        v += 35;
        if (f || !black_piece(10)) v += 25;
      } else if (f) {
        v += 60;
      }
    } else if (empty(5) && occ(6) && occ(13)) {
      if (f) v += 25;
      else if (!black_piece(14)) v += 30;
    } else if (empty(6) && occ(5) && occ(14) && occ(18)) {
      if (occ(1) || occ(2) || occ(10)) v -= 25;
      else if (f || !black_piece(7)) v += 25;
      else v -= 25;
    }
  }

  if (W(10)) {  // d6
    if (empty(6) && empty(7) && empty(2) && (f || (!black_piece(14) && !black_piece(15)))) {
      v += 20;
      const bool left_taken = occ(9) || occ(1);
      if (!left_taken || (!occ(11) && !occ(3))) {
        v += 20;
        const bool left_open = empty(9) && empty(1) && empty(5);
        if (empty(14) && empty(15) && (left_open || (left_taken && empty(8)))) v += 20;
        else if (f) v += 20;
      }
    } else if (empty(6) && occ(7) && occ(14) && occ(17)) {
      v += empty(1) && empty(2) && empty(9) && (f || (!black_piece(5) && !black_piece(15))) ? 25 : -25;
    } else if (empty(7) && occ(6) && occ(15) && occ(19)) {
      v += empty(2) && empty(3) && empty(11) && (f || (!black_piece(8) && !black_piece(14))) ? 25 : -25;
    }
  }

  if (W(11)) {  // f6
    if (empty(7) && empty(8) && empty(3)) {
      v += 20;
      if (empty(12) && occ(2)) {
        if (empty(4) && ((empty(15) && empty(16)) || f)) v += 50;
      } else if (empty(12) && empty(2)) {
        if (f || (!black_piece(15) && !black_piece(16))) {
          v += 20;
          if ((empty(6) && empty(15) && empty(16)) || f) v += 20;
        }
      }
    } else if (empty(7) && occ(8) && occ(15) && occ(18)) {
      v += empty(2) && empty(3) && empty(10) && (f || empty(6)) ? 25 : -25;
    } else if (!(empty(8) && occ(7) && occ(16) && occ(20))) {
      if (B(12) && B(3) && (f || (!occ(15) && !occ(16) && !occ(2) && !occ(20)))) {
        v += 40;
        if (empty(4) && f) v += 55;
      }
    } else {
      v += empty(3) && empty(4) && empty(12) ? 25 : -25;
    }
  }

  if (W(12)) {  // h6
    if (empty(3) && empty(4)) {
      v += 20;
      if (black_piece(8) && (f || occ(11))) v += 20;
      // Black's rule on a3 looks at b2 (turned: g7) where the image would look at d2.
      if (!black_piece(11) && (!black_piece(Image ? 8 : 7) || f)) {
        v += 10;
        if (V::enemy_men() == 0) v += 30;
      }
    } else if (empty(3) && empty(8) && occ(4) && occ(11) && f) {
      v += 10;
    }
  }

  if (W(13) && empty(1) && empty(5) && empty(6) && empty(9)) {  // a5
    v += 10;
    if (empty(2) || f) v += 10;
    if (!black_piece(14)) {
      v += 25;
      if (f || (!black_piece(10) && !black_piece(2))) v += 15;
    }
  }

  if (W(14) && empty(1) && empty(2) && empty(6) && empty(9) && empty(10) && no_black_king) {  // c5
    v += 15;
    if (B(5) && B(13)) {
      v += 5;
    } else if (empty(5) && !B(13)) {
      v += 50;
    } else if (empty(7) && !B(15)) {
      v += 25;
      if (empty(5)) v += 15;
    }
  }

  if (W(15) && empty(10) && empty(11) && empty(6) && empty(7) && empty(8) && empty(3) && empty(4) &&
      no_black_king) {  // e5
    v += 15;
    if (empty(2)) v += 15;
    if (empty(14) || empty(16)) v += 10;
  }

  if (W(16) && empty(11) && empty(8) && empty(7) && empty(4) && empty(3) && no_black_king) {  // g5
    v += 25;
    if (empty(2)) v += 35;
  }

  const bool f4_h4_open = empty(7) && empty(8) && empty(11) && empty(15) && empty(16) && no_black_king;
  if (W(19) && f4_h4_open) {  // f4
    v += 8;
    if (B(12) && B(20)) v += 5;
    else if (!B(20) && empty(12) && empty(2) && empty(3) && empty(4)) v += 35;
  }

  if (W(20) && f4_h4_open && empty(12) && empty(4) && empty(3) && !B(19)) {  // h4
    v += 10;
    if (empty(2)) v += 35;
  }

  // The h8 corner.
  if (empty(3) && empty(4) && empty(8) && empty(12)) {
    v += 5;
    if (W(16)) {
      if (!(occ(11) && empty(20) && !f)) v += 10;
      if (empty(11)) {
        v += 12;
        if (!(black_piece(7) && black_piece(2) && !f)) v += 15;
      }
    }
  }
  // Black's rule asks d4 (turned: e5) not to hold a Black man, where the image would say White.
  const bool e5_free = Image ? !W(15) : !B(15);
  if (((B(3) && empty(4)) || (B(4) && empty(3))) && empty(8) && empty(7) && e5_free) {
    if (W(11) && W(12)) v += 60;
    else if (W(16) && ((W(11) && empty(12)) || (W(12) && empty(11)))) v += 30;
    else if (W(16) && W(20) && empty(11) && empty(12)) v += 20;
  }
  if (empty(3) && empty(4) && empty(8) && empty(15) && W(16) && W(20)) {
    v += 10;
    if (empty(12)) v += 20;
  }
  return v;
}

}  // namespace

int16_t eval_promotion_threats(Side side) {
  const bool flag = mover_flag(side);
  int v = threat_rules<false>(flag) - threat_rules<true>(!flag);
  v = std::clamp(2 * v, -125, 125);
  if ((flag && v > 0) || (!flag && v < 0)) v += v / 2;
  return int16_t(side == WHITE ? v : -v);
}
