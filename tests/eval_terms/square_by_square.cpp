// The formations, promotion threats and diagonal blockade as first written, and the men
// pattern tree read from its text: every rule reads the board square by square. The terms of
// the engine must give the same values everywhere.
#include "square_by_square.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

#include "men_patterns.h"

namespace square_by_square {
namespace {

// The board as the rules read it: as it stands, or turned by 180 degrees with the colours
// exchanged (square s read at 33 - s, W a Black man, B a White man).
template <bool Image>
struct View {
  static constexpr PieceCode own_man = Image ? BLACK_MAN : WHITE_MAN;
  static constexpr PieceCode enemy_man = Image ? WHITE_MAN : BLACK_MAN;

  static constexpr Square sq(int s) { return Square(Image && s ? 33 - s : s); }
  static PieceCode at(int s) { return board[sq(s)]; }
  static bool W(int s) { return at(s) == own_man; }
  static bool B(int s) { return at(s) == enemy_man; }
  static bool empty(int s) { return at(s) == EMPTY; }
  static bool occ(int s) { return at(s) != EMPTY; }
  static bool own_piece(int s) { return Image ? is_black(at(s)) : is_white(at(s)); }
  static bool enemy_piece(int s) { return Image ? is_white(at(s)) : is_black(at(s)); }

  static int own_men() { return piece_count[own_man]; }
  static int enemy_men() { return piece_count[enemy_man]; }
  static int enemy_kings() { return piece_count[Image ? WHITE_KING : BLACK_KING]; }
};

}  // namespace

// Formations.
namespace {

template <bool Image>
bool all_empty(std::initializer_list<int> squares) {
  for (int s : squares)
    if (!View<Image>::empty(s)) return false;
  return true;
}

template <bool Image>
int count_b(std::initializer_list<int> squares) {
  int n = 0;
  for (int s : squares) n += View<Image>::B(s);
  return n;
}

template <bool Image>
int count_w(std::initializer_list<int> squares) {
  int n = 0;
  for (int s : squares) n += View<Image>::W(s);
  return n;
}

// Opening and middle game (phases 0 and 1): advanced men and the far double corner.
template <bool Image>
int early_outposts() {
  using V = View<Image>;
  int v = 0;
  if (V::W(14)) v += 5 + 10 * V::empty(1);  // c5
  if (V::W(18)) v += 5;                     // d4
  if (V::W(13) && V::B(6) && V::B(9)) v += 5 + 10 * V::empty(2) + 5 * V::B(1) + 5 * V::B(5);
  // e5 and h4 against h6, g7, h8; turned, Black's d4 and a5 against a3, b2, a1
  if (V::W(15) && V::W(20) && V::B(12) && V::B(8) && V::B(4)) v -= 5;
  return v;
}

// White's own double corner g1-h2 left empty, the back row and the squares before the far row.
template <bool Image>
int back_and_far_rows() {
  using V = View<Image>;
  int v = 0;
  if (V::empty(32) && V::empty(28)) {
    v -= 10;
    if (V::occ(24)) v -= V::B(20) ? 25 : 10;
    if (game_phase == 0) v -= 10;
  }
  if (V::W(12) && V::empty(3)) v += 15 + 10 * V::B(4);
  if (game_phase == 0 && V::empty(2)) {
    v += 3;
    if (V::empty(1)) v += 10 * V::W(13) + 10 * V::W(14);
  }
  if (game_phase > 1 && V::B(7) && V::B(12) && V::W(16) && V::W(19) && all_empty<Image>({15, 10, 11})) {
    v -= 5;
    if (all_empty<Image>({4, 8, 23, 27, 26})) v -= 10 + 10 * V::W(24) + 10 * V::W(28);
  }
  return v;
}

// Formations 1 to 14 of the middle of the board.
template <bool Image>
int centre_formations() {
  using V = View<Image>;
  const auto W = V::W, B = V::B, empty = V::empty, occ = V::occ;
  int v = 0;
  if (W(20) && W(24) && W(28) && B(11) && B(15) && B(16) && B(19) && empty(27))
    v += 5 + 20 * empty(26) + 20 * empty(12) + 5 * occ(4) + 5 * occ(8) + 10 * empty(3);
  if (W(22) && W(23) && W(25) && W(27) && B(14) && B(15) && B(18) && empty(17) && empty(19)) {
    v += 10;
    if (empty(26) && empty(21)) v += 20 + 7 * count_b<Image>({1, 2, 5, 6, 9, 10, 13}) - 8 * count_w<Image>({29, 30, 31});
  }
  if (B(10) && B(11) && B(15) && W(18) && W(19) && W(22) && W(24) && all_empty<Image>({14, 16, 17, 20}))
    v += 15 + 40 * empty(23);
  if (B(6) && B(7) && B(10) && W(14) && W(15) && W(17) && W(19) && all_empty<Image>({9, 11, 13, 16}))
    v += 15 + 40 * empty(18);
  if (B(3) && B(7) && B(8) && B(11) && W(15) && W(16) && W(18) && W(20) && all_empty<Image>({10, 12, 14}))
    v += 35 + 20 * empty(19);
  if (B(10) && B(11) && B(14) && B(16) && W(17) && W(20) && W(21) && W(23) && all_empty<Image>({9, 12, 13, 15, 18, 19}))
    v += 20;
  const bool a_file = W(13) && W(17) && W(21);  // a5, b4, a3
  if (a_file && B(5) && empty(9) && empty(10)) {
    const int breakthrough = B(7) && empty(3) ? 50 : 0;
    if (empty(6) && empty(14)) v += 5 + breakthrough;
    else if (W(14)) v += 10 + breakthrough;
  }
  if (a_file && B(9) && B(14) && empty(22)) v += 10 + 15 * (empty(25) && empty(29));
  if (W(14) && W(17) && W(21) && B(5) && B(10) && empty(6) && empty(9) && !B(13))
    v += 15 + 30 * (empty(2) || empty(1));
  if (W(19) && W(24) && W(28) && B(12) && B(15) && empty(11) && empty(16) && !B(20))
    v += 10 + 8 * (B(10) && empty(6));
  if (a_file && B(5) && B(18) && B(14)) v += 10;
  if (W(11) && B(2) && B(4) && empty(7) && empty(8) && empty(3) && !B(15) && !B(16)) {
    v += 15;
    if (W(12) && (empty(20) || W(19))) v += 35;
    if (occ(18) && B(10) && empty(15)) v -= 20;
  }
  if (W(10) && empty(6) && empty(7) && empty(2) && !B(14) && !B(15)) {
    v += Image ? 40 : 30;  // Black's e3 man counts 40 against White's 30
    if (B(1) && B(3)) v += 15;
    else if ((B(1) && B(11) && empty(3)) || (B(3) && B(9) && empty(1)) || (B(9) && B(11) && empty(1) && empty(3)))
      v += 10;
  }
  if (B(14) && B(16) && W(23) && empty(15) && empty(18) && empty(19) &&
      ((W(26) && W(30) && empty(12)) || (W(27) && W(32) && empty(9))))
    v += 25;
  return v;
}

// Formations 15 to 29: wing attacks, the h-file and the bridges of the back rows.
template <bool Image>
int wing_formations(bool f) {
  using V = View<Image>;
  const auto W = V::W, B = V::B, empty = V::empty, occ = V::occ;
  const int own_men = V::own_men();
  int v = 0;
  if (W(21) && B(17) && B(14)) {
    v += 2;
    if (W(26)) v += 3 + 55 * (W(22) && empty(13) && (f || empty(9)));
  }
  // An attack on two men with the mover to follow it up: the square behind, or the one beside.
  const auto attack = [&](bool behind_empty, bool support, bool beside_taken, bool needs_beside) {
    if (behind_empty) return 4 + 4 * support + 40 * (f && (!needs_beside || beside_taken));
    if (beside_taken) return 4 + 40 * f;
    return 0;
  };
  if (W(20) && W(16) && B(7) && B(8) && empty(11) && ((empty(19) && !B(12)) || (W(19) && W(23))))
    v += attack(empty(4), W(12), occ(15), true);
  if (W(28) && W(24) && B(15) && B(16) && empty(19) && ((empty(27) && !B(20)) || (W(27) && W(31))))
    v += attack(empty(12), W(20), occ(23), false);
  if (W(17) && W(21) && B(9) && B(10) && empty(14) && ((empty(22) && !B(13)) || (W(22) && W(26))))
    v += attack(empty(5), W(13), occ(18), false);
  if (W(20)) {
    if (W(26) && B(16) && B(11) && B(19)) {
      if (W(23)) v += 10 + 5 * count_b<Image>({12, 8, 4});
    } else if (!(W(19) && W(23) && B(16) && B(11) && B(12) && empty(15) && !B(14))) {
      if (empty(4)) v += 5 + 5 * (B(8) && B(12)) + 5 * empty(2);
      if (empty(2)) v += 9;
    } else {
      v += 5 + 2 * B(8) + 2 * B(4) + 2 * empty(3);
    }
  }
  if (W(28)) {
    if (W(24)) v += 2;
  } else if (!W(32) && own_men >= 6) {
    v -= 7 + 5 * (own_men > 8) + 2 * W(24) + 2 * W(19);
  }
  if (W(18) && W(23) && W(27) && empty(14)) v += 2;
  if (W(14) && W(15) && W(18) && W(22) && W(23) && empty(10)) v += 4;
  if (W(18) && W(19) && W(23) && W(26) && W(27) && empty(15)) v += 4;
  if (W(19) && W(20) && W(24) && B(11) && B(12) && all_empty<Image>({15, 16, 8, 4})) v += occ(28) ? 30 : -20;
  if (W(18) && W(19) && W(23) && B(10) && B(11) && all_empty<Image>({14, 15, 16, 7})) {
    if (occ(26) || occ(27)) v += 30;
    else if (empty(20)) v -= 20;
  }
  if (W(22) && W(23) && W(26) && B(14) && B(15) && all_empty<Image>({17, 18, 19, 10})) {
    if (occ(30) || occ(31)) v += 30;
    else if (empty(24)) v -= 20;
  }
  // Both this formation and its image count White's men; the image's step also wants h4 (turned: a5) empty.
  if (piece_count[WHITE_MAN] < 8 && B(7) && W(12) && W(16) && W(20) && all_empty<Image>({3, 4, 8, 18, 19})) {
    if (B(11) && empty(15)) v -= 10;
    if (empty(11) && B(15) && (!Image || empty(13))) v += 20;
  }
  if (W(13) && W(17) && W(21) && B(10)) {
    if (B(14)) {
      if (empty(19)) v += 10;
      if (own_men < 9 && all_empty<Image>({9, 5, 6, 1, 15, 22})) {
        v += 20;
      } else if (B(9) && B(6)) {
        v += 10 + 10 * B(5) + 10 * B(1);
        if (empty(5) || empty(7)) v += 20 + 10 * (W(23) || empty(22));
      }
    } else if (empty(14) && B(9) && B(18) && !(occ(23) && occ(5))) {
      v += 5 + 40 * f;
    }
  }
  if (W(13) && W(18) && W(23) && B(6) && B(9) && B(14) && empty(17) && empty(15) &&
      (empty(22) || (W(21) && empty(10))))
    v += 30 + 10 * empty(10) + 10 * W(19) + 10 * B(1) + 10 * B(5);
  return v;
}

template <bool Image>
int formation_rules(bool f) {
  int v = back_and_far_rows<Image>() + centre_formations<Image>() + wing_formations<Image>(f);
  if (game_phase < 2) v += early_outposts<Image>();
  return v;
}

}  // namespace

int formations(Side side) {
  const bool flag = mover_flag(side);
  const int v = std::clamp(formation_rules<false>(flag) - formation_rules<true>(!flag), -70, 70);
  return int16_t(side == WHITE ? v : -v);
}

// Promotion threats.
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

int promotion_threats(Side side) {
  const bool flag = mover_flag(side);
  int v = threat_rules<false>(flag) - threat_rules<true>(!flag);
  v = std::clamp(2 * v, -125, 125);
  if ((flag && v > 0) || (!flag && v < 0)) v += v / 2;
  return int16_t(side == WHITE ? v : -v);
}

// Diagonal blockade.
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

int diagonal_blockade(int men, int side) {
  if (side == 0) return blockade<false>(men) ? 30000 : 0;
  return blockade<true>(men) ? -30000 : 0;
}

// Men patterns, read from the tree's text at every call.
namespace {

// "c5 W", "c5 notB|d4 occ" ...: one of the parts holds, on the board or its image.
bool item_holds(std::string_view item, bool image) {
  while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
  while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
  for (size_t bar; (bar = item.find('|')) != std::string_view::npos; item = item.substr(bar + 1))
    if (item_holds(item.substr(0, bar), image)) return true;
  const int s = board_detail::square_at(8 - (item[1] - '0'), item[0] - 'a');
  const PieceCode p = board[image ? 33 - s : s];
  const PieceCode w = image ? BLACK_MAN : WHITE_MAN, b = image ? WHITE_MAN : BLACK_MAN;
  const std::string_view what = item.substr(3);
  if (what == "W") return p == w;
  if (what == "B") return p == b;
  if (what == "empty") return p == EMPTY;
  if (what == "occ") return p != EMPTY;
  if (what == "notW") return p != w;
  if (what == "notB") return p != b;
  ADD_FAILURE() << "unknown test " << item;
  return false;
}

bool all_hold(std::string_view tests, bool image) {
  for (size_t comma; !tests.empty(); tests = comma == std::string_view::npos ? "" : tests.substr(comma + 1)) {
    comma = tests.find(',');
    if (!item_holds(tests.substr(0, comma), image)) return false;
  }
  return true;
}

}  // namespace

int men_patterns(Side side) {
  const bool image = !mover_flag(side);
  int v = 0;
  for (const MenPatternGroup& group : men_pattern_groups) {
    if (!all_hold(group.gate, image)) continue;
    for (const MenPatternLeaf& leaf : group.leaves)
      if (leaf.tests != nullptr && all_hold(leaf.tests, image)) {
        v = image ? -leaf.value : leaf.value;
        break;
      }
    if (v != 0) break;
  }
  return side == WHITE ? v : -v;
}

// The last move's square, direction by direction.
int last_square_capture() {
  const int mover_sign = (search_ply & 1) ? -1 : 1;
  for (int d = 0; d < 4; ++d) {
    const Square n = dir_tables[d][last_to];
    const Square o = dir_tables[opposite(d)][last_to];
    if (n != 0 && board[n] == EMPTY && std::abs(board[last_to] - board[o]) == 2) return 100 * mover_sign;
  }
  return 0;
}

}  // namespace square_by_square
