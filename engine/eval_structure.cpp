// Men structure and the three-kings bonus.
#include <algorithm>
#include <cassert>

#include "eval_terms.h"
#include "eval_view.h"

namespace {

// Terms of the man W on s, in the frame of V (White's frame, or Black's turned board).
// free_run_last: the last square on which the free run still counts.
template <bool Image>
int man_structure(int s, int free_run_last) {
  using V = View<Image>;
  const int ul = dir_tables[UP_LEFT][s], ur = dir_tables[UP_RIGHT][s];
  const int dl = dir_tables[DOWN_LEFT][s], dr = dir_tables[DOWN_RIGHT][s];
  const int beyond_ul = dir_tables[UP_LEFT][ul], beyond_ur = dir_tables[UP_RIGHT][ur];
  int v = 0;

  const auto hole_behind = [&](int back, int d, int other_back) {
    if (!V::empty(back)) return;
    v -= 2;
    if (V::empty(dir_tables[d][back])) v -= 3;
    if (V::empty(other_back)) v -= 2;
  };
  hole_behind(dl, DOWN_LEFT, dr);
  hole_behind(dr, DOWN_RIGHT, dl);

  if ((V::empty(ul) && V::B(dr)) || (V::B(ul) && V::empty(dr))) v -= 50;
  if ((V::empty(ur) && V::B(dl)) || (V::B(ur) && V::empty(dl))) v -= 50;

  const bool open_ul = V::empty(ul) && !V::B(dr);
  const bool open_ur = V::empty(ur) && !V::B(dl);
  v += 2 * open_ul + 2 * open_ur;

  const bool back_empty = V::empty(dl) && V::empty(dr);
  if (V::occ(ur) && !V::B(ur) && !open_ul && back_empty && s <= 19) v -= 10;

  const auto empty_or_off = [](int x) { return x == 0 || V::empty(x); };
  if (s >= 13 && V::W(ul) && V::W(ur) && back_empty && empty_or_off(beyond_ul) && empty_or_off(beyond_ur) &&
      V::empty(s - 8)) {
    v -= 12;
    if (game_phase > 2) v -= 12;
    if (V::B(ul - 8) && V::B(ur - 8)) v -= 15;
  }

  if (open_ul && open_ur && s <= free_run_last) {
    const bool b_ul = V::B(beyond_ul), b_ur = V::B(beyond_ur);
    v += 5 * !b_ul + 5 * !b_ur;
    if ((b_ul || b_ur) && V::B(s - 8) && back_empty) {
      v -= 5;
      if (b_ul && b_ur) v -= 15;
    }
  }
  return v;
}

}  // namespace

int32_t eval_structure(Side side) {
  int v = 0;
  for (int s = 2; s <= 31; ++s) {
    if (!interior_squares[s]) continue;
    if (board[s] == WHITE_MAN && s >= 9) v += man_structure<false>(s, 23);
    // Black's free run starts on 8 (turned: 25), two squares before the image of White's 23.
    else if (board[s] == BLACK_MAN && s <= 24) v -= man_structure<true>(33 - s, 25);
  }
  v = std::clamp(v, -60, 60);
  return side == WHITE ? v : -v;
}

int32_t kings_blockade_bonus(PieceCode kings) {
  assert(kings == WHITE_KING || kings == BLACK_KING);
  const PieceCode man = kings == WHITE_KING ? BLACK_MAN : WHITE_MAN;
  int k[3] = {0, 0, 0}, found = 0, m = 0;
  for (int s = 1; s <= 32; ++s) {
    if (board[s] == kings && found < 3) k[found++] = s;
    if (board[s] == man) m = s;
  }
  const int fm = square_column[m];
  const auto file = [&](int i) { return int(square_column[k[i]]); };
  const auto on_long_diagonal = [&](int i) { return k[i] && square_diag_diff[k[i]] == 4; };
  int bonus = 0;
  if ((on_long_diagonal(0) || on_long_diagonal(1) || on_long_diagonal(2)) && fm == file(0)) bonus += 120;
  if (fm == file(0) - 1) bonus += 40;
  if (fm == file(0) + 1) bonus += 40;
  if (file(1) == fm) bonus += 110;
  if (fm == file(1) - 1) bonus += 35;
  if (fm == file(1) + 1) bonus += 35;
  if (file(2) == fm) bonus += 100;
  if (fm == file(2) - 1) bonus += 30;
  if (fm == file(2) + 1) bonus += 30;
  return bonus;
}
