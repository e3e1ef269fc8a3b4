// Men structure and the three-kings bonus.
#include <algorithm>
#include <array>
#include <cassert>

#include "eval_terms.h"
#include "search_state.h"

namespace {

// Terms of the White man on s read on b: the board itself, or for a Black man the board turned
// by 180 degrees with the colours exchanged. free_run_last: the last square of the free run.
int man_structure(const PieceCode* b, int s, int free_run_last) {
  const auto W = [b](int x) { return b[x] == WHITE_MAN; };
  const auto B = [b](int x) { return b[x] == BLACK_MAN; };
  const auto empty = [b](int x) { return b[x] == EMPTY; };
  const int ul = dir_tables[UP_LEFT][s], ur = dir_tables[UP_RIGHT][s];
  const int dl = dir_tables[DOWN_LEFT][s], dr = dir_tables[DOWN_RIGHT][s];
  const int beyond_ul = dir_tables[UP_LEFT][ul], beyond_ur = dir_tables[UP_RIGHT][ur];
  int v = 0;

  const auto hole_behind = [&](int back, int d, int other_back) {
    if (!empty(back)) return;
    v -= 2;
    if (empty(dir_tables[d][back])) v -= 3;
    if (empty(other_back)) v -= 2;
  };
  hole_behind(dl, DOWN_LEFT, dr);
  hole_behind(dr, DOWN_RIGHT, dl);

  if ((empty(ul) && B(dr)) || (B(ul) && empty(dr))) v -= 50;
  if ((empty(ur) && B(dl)) || (B(ur) && empty(dl))) v -= 50;

  const bool open_ul = empty(ul) && !B(dr);
  const bool open_ur = empty(ur) && !B(dl);
  v += 2 * open_ul + 2 * open_ur;

  const bool back_empty = empty(dl) && empty(dr);
  if (!empty(ur) && !B(ur) && !open_ul && back_empty && s <= 19) v -= 10;

  const auto empty_or_off = [&](int x) { return x == 0 || empty(x); };
  if (s >= 13 && W(ul) && W(ur) && back_empty && empty_or_off(beyond_ul) && empty_or_off(beyond_ur) &&
      empty(s - 8)) {
    v -= 12;
    if (game_phase > 2) v -= 12;
    if (B(ul - 8) && B(ur - 8)) v -= 15;
  }

  if (open_ul && open_ur && s <= free_run_last) {
    const bool b_ul = B(beyond_ul), b_ur = B(beyond_ur);
    v += 5 * !b_ul + 5 * !b_ur;
    if ((b_ul || b_ur) && B(s - 8) && back_empty) {
      v -= 5;
      if (b_ul && b_ur) v -= 15;
    }
  }
  return v;
}

constexpr std::array<PieceCode, 16> kExchanged = {EMPTY, BLACK_MAN, BLACK_KING, WHITE_MAN, WHITE_KING,
                                                  5, 6, 7, 8, 9, OFF_BOARD, 11, 12, 13, 14, JUMPED};

}  // namespace

int32_t eval_structure(Side side) {
  PieceCode turned[33];
  turned[0] = OFF_BOARD;
  for (int x = 1; x <= 32; ++x) turned[x] = kExchanged[board[33 - x] & 15];
  int v = 0;
  for (int s = 6; s <= 27; ++s) {
    if (!interior_squares[s]) continue;
    if (board[s] == WHITE_MAN && s >= 9) v += man_structure(board, s, 23);
    // Black's free run starts on 8 (turned: 25), two squares before the image of White's 23.
    else if (board[s] == BLACK_MAN && s <= 24) v -= man_structure(turned, 33 - s, 25);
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
