// Fixed men formations, several only in the opening and middle game. Each rule is written for
// White; the turned view of the board gives its image for Black with the opposite amount.
#include <algorithm>

#include "eval_terms.h"
#include "eval_view.h"
#include "portability.h"

namespace {

template <bool Image>
struct Formations : View<Image> {
  using V = View<Image>;
  using V::V, V::W, V::B, V::empty, V::occ, V::notB, V::count_W, V::count_B;

  // Opening and middle game (phases 0 and 1): advanced men and the far double corner.
  int early_outposts() const {
    int v = 0;
    if (W(14)) v += 5 + 10 * empty(1);  // c5
    if (W(18)) v += 5;                  // d4
    if (W(13) & B(6, 9)) v += 5 + 10 * empty(2) + 5 * B(1) + 5 * B(5);
    // e5 and h4 against h6, g7, h8; turned, Black's d4 and a5 against a3, b2, a1
    if (W(15, 20) & B(12, 8, 4)) v -= 5;
    return v;
  }

  // White's own double corner g1-h2 left empty, the back row and the squares before the far row.
  int back_and_far_rows() const {
    int v = 0;
    if (empty(32, 28)) {
      v -= 10;
      if (occ(24)) v -= B(20) ? 25 : 10;
      if (game_phase == 0) v -= 10;
    }
    if (W(12) & empty(3)) v += 15 + 10 * B(4);
    if (game_phase == 0 && empty(2)) {
      v += 3;
      if (empty(1)) v += 10 * W(13) + 10 * W(14);
    }
    if (game_phase > 1 && (B(7, 12) & W(16, 19) & empty(15, 10, 11))) {
      v -= 5;
      if (empty(4, 8, 23, 27, 26)) v -= 10 + 10 * W(24) + 10 * W(28);
    }
    return v;
  }

  // The formations are grouped by a White man they all need: a3, e3, h4 or f4. Most boards
  // lack one or more of them, and each group is skipped with a single test.

  // Formations with a man on a3, most of them with b4.
  int a3_formations(bool f) const {
    int v = 0;
    if (B(17, 14)) {
      v += 2;
      if (W(26)) v += 3 + 55 * (W(22) && empty(13) && (f || empty(9)));
    }
    if (!W(17)) return v;
    if (B(10, 11, 14, 16) & W(17, 20, 21, 23) & empty(9, 12, 13, 15, 18, 19)) v += 20;
    if (W(14, 17, 21) & B(5, 10) & empty(6, 9) & notB(13)) v += 15 + 30 * (empty(2) || empty(1));
    if ((W(17, 21) & B(9, 10) & empty(14)) && ((empty(22) & notB(13)) || W(22, 26)))
      v += attack(f, empty(5), W(13), occ(18), false);
    if (!W(13)) return v;  // a5, b4, a3
    if (B(5) & empty(9, 10)) {
      const int breakthrough = B(7) && empty(3) ? 50 : 0;
      if (empty(6, 14)) v += 5 + breakthrough;
      else if (W(14)) v += 10 + breakthrough;
    }
    if (B(9, 14) & empty(22)) v += 10 + 15 * empty(25, 29);
    if (B(5, 18, 14)) v += 10;
    if (B(10)) {
      const int men = V::own_men();
      if (B(14)) {
        if (empty(19)) v += 10;
        if (men < 9 && empty(9, 5, 6, 1, 15, 22)) {
          v += 20;
        } else if (B(9, 6)) {
          v += 10 + 10 * B(5) + 10 * B(1);
          if (empty(5) || empty(7)) v += 20 + 10 * (W(23) || empty(22));
        }
      } else if ((empty(14) & B(9, 18)) && !occ(23, 5)) {
        v += 5 + 40 * f;
      }
    }
    return v;
  }

  // Formations with a man on e3 (and not on a3 and b4 together).
  int e3_formations() const {
    int v = 0;
    if ((B(14, 16) & W(23) & empty(15, 18, 19)) && ((W(26, 30) & empty(12)) || (W(27, 32) & empty(9)))) v += 25;
    if (W(22)) {
      if (W(22, 23, 25, 27) & B(14, 15, 18) & empty(17, 19)) {
        v += 10;
        if (empty(26, 21)) v += 20 + 7 * count_B(1, 2, 5, 6, 9, 10, 13) - 8 * count_W(29, 30, 31);
      }
      if (W(22, 23, 26) & B(14, 15) & empty(17, 18, 19, 10)) {
        if (occ(30) || occ(31)) v += 30;
        else if (empty(24)) v -= 20;
      }
    }
    if (!W(18)) return v;
    if (W(18, 23, 27) & empty(14)) v += 2;
    if (W(14, 15, 18, 22, 23) & empty(10)) v += 4;
    if (W(18, 19, 23, 26, 27) & empty(15)) v += 4;
    if (W(18, 19, 23) & B(10, 11) & empty(14, 15, 16, 7)) {
      if (occ(26) || occ(27)) v += 30;
      else if (empty(20)) v -= 20;
    }
    if ((W(13, 18, 23) & B(6, 9, 14) & empty(17, 15)) && (empty(22) || (W(21) & empty(10))))
      v += 30 + 10 * empty(10) + 10 * W(19) + 10 * B(1) + 10 * B(5);
    return v;
  }

  // Formations with a man on h4 (not needing a3 and b4).
  int h4_formations(bool f) const {
    int v = 0;
    if (W(26) & B(16, 11, 19)) {
      if (W(23)) v += 10 + 5 * count_B(12, 8, 4);
    } else if (!(W(19, 23) & B(16, 11, 12) & empty(15) & notB(14))) {
      if (empty(4)) v += 5 + 5 * B(8, 12) + 5 * empty(2);
      if (empty(2)) v += 9;
    } else {
      v += 5 + 2 * B(8) + 2 * B(4) + 2 * empty(3);
    }
    if (W(24)) {
      if (W(20, 24, 28) & B(11, 15, 16, 19) & empty(27))
        v += 5 + 20 * empty(26) + 20 * empty(12) + 5 * occ(4) + 5 * occ(8) + 10 * empty(3);
      if (W(19, 20, 24) & B(11, 12) & empty(15, 16, 8, 4)) v += occ(28) ? 30 : -20;
    }
    if (W(16)) {
      if (B(3, 7, 8, 11) & W(15, 16, 18, 20) & empty(10, 12, 14)) v += 35 + 20 * empty(19);
      if ((W(20, 16) & B(7, 8) & empty(11)) && ((empty(19) & notB(12)) || W(19, 23)))
        v += attack(f, empty(4), W(12), occ(15), true);
      // Both this formation and its image count White's men; the image's step also wants h4 (turned: a5) empty.
      if (piece_count[WHITE_MAN] < 8 && (B(7) & W(12, 16, 20) & empty(3, 4, 8, 18, 19))) {
        if (B(11) && empty(15)) v -= 10;
        if (empty(11) && B(15) && (!Image || empty(13))) v += 20;
      }
    }
    return v;
  }

  // Formations with a man on f4 and none of the men above.
  int f4_formations() const {
    int v = 0;
    if (B(10, 11, 15) & W(18, 19, 22, 24) & empty(14, 16, 17, 20)) v += 15 + 40 * empty(23);
    if (B(6, 7, 10) & W(14, 15, 17, 19) & empty(9, 11, 13, 16)) v += 15 + 40 * empty(18);
    if (W(19, 24, 28) & B(12, 15) & empty(11, 16) & notB(20)) v += 10 + 8 * (B(10) && empty(6));
    return v;
  }

  // The remaining formations, each with a test of its own.
  int other_formations(bool f) const {
    const int men = V::own_men();
    int v = 0;
    if (W(11) & B(2, 4) & empty(7, 8, 3) & notB(15, 16)) {
      v += 15;
      if (W(12) && (empty(20) || W(19))) v += 35;
      if (occ(18) && B(10) && empty(15)) v -= 20;
    }
    if (W(10) & empty(6, 7, 2) & notB(14, 15)) {
      v += Image ? 40 : 30;  // Black's e3 man counts 40 against White's 30
      if (B(1, 3)) v += 15;
      else if ((B(1, 11) && empty(3)) || (B(3, 9) && empty(1)) || (B(9, 11) && empty(1, 3))) v += 10;
    }
    if ((W(28, 24) & B(15, 16) & empty(19)) && ((empty(27) & notB(20)) || W(27, 31)))
      v += attack(f, empty(12), W(20), occ(23), false);
    if (W(28)) {
      if (W(24)) v += 2;
    } else if (!W(32) && men >= 6) {
      v -= 7 + 5 * (men > 8) + 2 * W(24) + 2 * W(19);
    }
    return v;
  }

  // An attack on two men with the mover to follow it up: the square behind, or the one beside.
  static int attack(bool f, bool behind_empty, bool support, bool beside_taken, bool needs_beside) {
    if (behind_empty) return 4 + 4 * support + 40 * (f && (!needs_beside || beside_taken));
    if (beside_taken) return 4 + 40 * f;
    return 0;
  }

  // Inlined in both callers, so that the sets stay in registers.
  ARDENIX_ALWAYS_INLINE int rules(bool f) const {
    int v = back_and_far_rows() + other_formations(f);
    if (W(21)) v += a3_formations(f);
    if (W(23)) v += e3_formations();
    if (W(20)) v += h4_formations(f);
    if (W(19)) v += f4_formations();
    if (game_phase < 2) v += early_outposts();
    return v;
  }
};

}  // namespace

int16_t eval_formations(Side side, const SquareSets& sets) {
  const bool flag = mover_flag(side);
  const int v = std::clamp(Formations<false>(sets).rules(flag) - Formations<true>(sets).rules(!flag), -70, 70);
  return int16_t(side == WHITE ? v : -v);
}

int16_t eval_formations(Side side) { return eval_formations(side, square_sets(board)); }
