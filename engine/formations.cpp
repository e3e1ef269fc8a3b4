// Fixed men formations, several only in the opening and middle game. Each rule is written for
// White; the turned view of the board gives its image for Black with the opposite amount.
#include <algorithm>
#include <initializer_list>

#include "eval_terms.h"
#include "eval_view.h"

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

int16_t eval_formations(Side side) {
  const bool flag = mover_flag(side);
  const int v = std::clamp(formation_rules<false>(flag) - formation_rules<true>(!flag), -70, 70);
  return int16_t(side == WHITE ? v : -v);
}
