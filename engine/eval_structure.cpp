// Men structure and the three-kings bonus.
#include <algorithm>
#include <bit>
#include <cassert>

#include "eval_terms.h"
#include "search_state.h"
#include "square_sets.h"

namespace {

constexpr uint32_t kExamined = squares_where([](int s) { return interior_squares[s] && s >= 9; });
constexpr uint32_t kBlockedRows = squares_where([](int s) { return s <= 19; });
constexpr uint32_t kTriangleRows = squares_where([](int s) { return s >= 13; });
// Squares two steps from the edge in direction d: the square beyond that neighbour is off the board.
constexpr uint32_t beyond_off(int d) {
  return squares_where([d](int s) { return dir_tables[d][dir_tables[d][s]] == 0; });
}
constexpr uint32_t kBeyondUpLeftOff = beyond_off(UP_LEFT), kBeyondUpRightOff = beyond_off(UP_RIGHT);

constexpr uint32_t at(uint32_t x, int d) { return from_neighbour(x, d); }
constexpr uint32_t two_rows_up(uint32_t x) { return x << 8; }  // squares s whose s - 8 lies in x
int count(uint32_t x) { return std::popcount(x); }

// The terms of every White man, as sets of the men that earn each one: w, b and e are the White
// men, Black men and empty squares of the board, or of the board turned for Black's men.
// free_run: the squares on which the free run counts.
[[gnu::always_inline]] inline int men_structure(uint32_t w, uint32_t b, uint32_t e, uint32_t free_run) {
  const uint32_t men = w & kExamined;
  if (men == 0) return 0;
  const uint32_t e_ul = at(e, UP_LEFT), e_ur = at(e, UP_RIGHT), e_dl = at(e, DOWN_LEFT), e_dr = at(e, DOWN_RIGHT);
  const uint32_t b_ul = at(b, UP_LEFT), b_ur = at(b, UP_RIGHT), b_dl = at(b, DOWN_LEFT), b_dr = at(b, DOWN_RIGHT);
  int v = 0;

  const uint32_t hole_dl = men & e_dl, hole_dr = men & e_dr;
  v -= 2 * count(hole_dl) + 3 * count(hole_dl & at(e_dl, DOWN_LEFT)) + 2 * count(hole_dl & e_dr);
  v -= 2 * count(hole_dr) + 3 * count(hole_dr & at(e_dr, DOWN_RIGHT)) + 2 * count(hole_dr & e_dl);

  v -= 50 * count(men & ((e_ul & b_dr) | (b_ul & e_dr)));
  v -= 50 * count(men & ((e_ur & b_dl) | (b_ur & e_dl)));

  const uint32_t open_ul = men & e_ul & ~b_dr, open_ur = men & e_ur & ~b_dl;
  v += 2 * (count(open_ul) + count(open_ur));

  const uint32_t back_empty = e_dl & e_dr;
  v -= 10 * count(men & ~e_ur & ~b_ur & ~open_ul & back_empty & kBlockedRows);

  const uint32_t triangle = men & kTriangleRows & at(w, UP_LEFT) & at(w, UP_RIGHT) & back_empty &
                            (at(e_ul, UP_LEFT) | kBeyondUpLeftOff) & (at(e_ur, UP_RIGHT) | kBeyondUpRightOff) &
                            two_rows_up(e);
  v -= (game_phase > 2 ? 24 : 12) * count(triangle);
  v -= 15 * count(triangle & at(two_rows_up(b), UP_LEFT) & at(two_rows_up(b), UP_RIGHT));

  const uint32_t run = open_ul & open_ur & free_run;
  const uint32_t b_beyond_ul = at(b_ul, UP_LEFT), b_beyond_ur = at(b_ur, UP_RIGHT);
  v += 5 * (count(run & ~b_beyond_ul) + count(run & ~b_beyond_ur));
  const uint32_t met = run & (b_beyond_ul | b_beyond_ur) & two_rows_up(b) & back_empty;
  v -= 5 * count(met) + 15 * count(met & b_beyond_ul & b_beyond_ur);
  return v;
}

// White's free run stops at 23; Black's starts on 8 (turned: 25), two squares before its image.
constexpr uint32_t kWhiteFreeRun = squares_where([](int s) { return s <= 23; });
constexpr uint32_t kBlackFreeRun = squares_where([](int s) { return s <= 25; });

}  // namespace

// The term is mostly counting men: a build for processors with popcnt is picked at load time.
[[gnu::target_clones("popcnt", "default")]] int32_t eval_structure(Side side) {
  const SquareSets sets = square_sets(board);
  int v = men_structure(sets.white_men, sets.black_men, sets.empty, kWhiteFreeRun) -
          men_structure(turned_set(sets.black_men), turned_set(sets.white_men), turned_set(sets.empty), kBlackFreeRun);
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
