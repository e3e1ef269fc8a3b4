// Men structure and the three-kings bonus.
#include <algorithm>
#include <bit>
#include <cassert>

#include "eval_terms.h"
#include "portability.h"
#include "search_state.h"
#include "square_sets.h"

namespace {

// Both frames at once: White's men on the board in bits 0..31, Black's men on the turned board
// in bits 32..63. Each term is the number of White men earning it less the number of Black men.
using Pair = uint64_t;
constexpr Pair both(uint32_t x) { return set_pair(x, x); }

constexpr Pair kExamined = both(squares_where([](int s) { return interior_squares[s] && s >= 9; }));
constexpr Pair kBlockedRows = both(squares_where([](int s) { return s <= 19; }));
constexpr Pair kTriangleRows = both(squares_where([](int s) { return s >= 13; }));
// Squares two steps from the edge in direction d: the square beyond that neighbour is off the board.
constexpr Pair beyond_off(int d) {
  return both(squares_where([d](int s) { return dir_tables[d][dir_tables[d][s]] == 0; }));
}
constexpr Pair kBeyondUpLeftOff = beyond_off(UP_LEFT), kBeyondUpRightOff = beyond_off(UP_RIGHT);
// White's free run stops at 23; Black's starts on 8 (turned: 25), two squares before its image.
constexpr Pair kFreeRun =
    set_pair(squares_where([](int s) { return s <= 23; }), squares_where([](int s) { return s <= 25; }));

constexpr Pair at(Pair x, int d) { return from_neighbour(x, d); }
// Squares whose second neighbour in direction d lies in x: the two steps cross one row of each
// kind, so they make one shift whatever the row.
constexpr Pair with_second_neighbour(int d) {
  return both(squares_where([d](int s) { return dir_tables[d][dir_tables[d][s]] != 0; }));
}
constexpr Pair kWithSecondNeighbour[4] = {with_second_neighbour(0), with_second_neighbour(1), with_second_neighbour(2),
                                          with_second_neighbour(3)};
constexpr Pair beyond(Pair x, int d) {
  using namespace square_sets_detail;
  return shifted(x, kStep[d][0] + kStep[d][1]) & kWithSecondNeighbour[d];
}
static_assert([] {
  for (int d = 0; d < 4; ++d)
    for (int s = 1; s <= 32; ++s)
      for (const Pair x : {set_pair(square_bit(s), 0), set_pair(0, square_bit(s))})
        if (beyond(x, d) != at(at(x, d), d)) return false;
  return true;
}());
// Squares s whose s - 8 lies in x: the top two rows of a frame take nothing from the other.
constexpr Pair two_rows_up(Pair x) { return (x << 8) & both(~0xFFu); }
// White's men less Black's: the bits of the first frame and the empty squares of the second, less
// 32, so that one bit count of the word serves.
ARDENIX_ALWAYS_INLINE int count(Pair x) { return count_bits64(x ^ set_pair(0, ~0u)) - 32; }

// The terms of every man, as sets of the men that earn each one: w, b and e are the own men,
// the other side's men and the empty squares of each frame.
ARDENIX_ALWAYS_INLINE int men_structure(Pair w, Pair b, Pair e) {
  const Pair men = w & kExamined;
  if (men == 0) return 0;
  const Pair e_ul = at(e, UP_LEFT), e_ur = at(e, UP_RIGHT), e_dl = at(e, DOWN_LEFT), e_dr = at(e, DOWN_RIGHT);
  const Pair b_ul = at(b, UP_LEFT), b_ur = at(b, UP_RIGHT), b_dl = at(b, DOWN_LEFT), b_dr = at(b, DOWN_RIGHT);
  int v = 0;

  const Pair hole_dl = men & e_dl, hole_dr = men & e_dr;
  const Pair back_empty = e_dl & e_dr;
  // A man with both squares behind empty is counted once for each: 2 + 2.
  v -= 2 * count(hole_dl) + 3 * count(hole_dl & beyond(e, DOWN_LEFT)) + 4 * count(men & back_empty);
  v -= 2 * count(hole_dr) + 3 * count(hole_dr & beyond(e, DOWN_RIGHT));

  v -= 50 * count(men & ((e_ul & b_dr) | (b_ul & e_dr)));
  v -= 50 * count(men & ((e_ur & b_dl) | (b_ur & e_dl)));

  const Pair open_ul = men & e_ul & ~b_dr, open_ur = men & e_ur & ~b_dl;
  v += 2 * (count(open_ul) + count(open_ur));

  v -= 10 * count(men & ~e_ur & ~b_ur & ~open_ul & back_empty & kBlockedRows);

  // Men with own men on both squares ahead and none behind are few: the rest of the triangle
  // test is skipped on most boards.
  const Pair base = men & kTriangleRows & at(w, UP_LEFT) & at(w, UP_RIGHT) & back_empty;
  if (base) {
    const Pair triangle = base & (beyond(e, UP_LEFT) | kBeyondUpLeftOff) & (beyond(e, UP_RIGHT) | kBeyondUpRightOff) &
                          two_rows_up(e);
    v -= (game_phase > 2 ? 24 : 12) * count(triangle);
    v -= 15 * count(triangle & at(two_rows_up(b), UP_LEFT) & at(two_rows_up(b), UP_RIGHT));
  }

  const Pair run = open_ul & open_ur & kFreeRun;
  const Pair b_beyond_ul = beyond(b, UP_LEFT), b_beyond_ur = beyond(b, UP_RIGHT);
  v += 5 * (count(run & ~b_beyond_ul) + count(run & ~b_beyond_ur));
  const Pair met = run & (b_beyond_ul | b_beyond_ur) & two_rows_up(b) & back_empty;
  v -= 5 * count(met) + 15 * count(met & b_beyond_ul & b_beyond_ur);
  return v;
}

// Both halves of a pair turned at once: the bits of each byte reversed, then the eight bytes,
// which also exchanges the halves.
constexpr Pair turned_halves_swapped(Pair x) {
  x = ((x >> 1) & 0x5555555555555555u) | ((x & 0x5555555555555555u) << 1);
  x = ((x >> 2) & 0x3333333333333333u) | ((x & 0x3333333333333333u) << 2);
  x = ((x >> 4) & 0x0F0F0F0F0F0F0F0Fu) | ((x & 0x0F0F0F0F0F0F0F0Fu) << 4);
  x = ((x >> 8) & 0x00FF00FF00FF00FFu) | ((x & 0x00FF00FF00FF00FFu) << 8);
  x = ((x >> 16) & 0x0000FFFF0000FFFFu) | ((x & 0x0000FFFF0000FFFFu) << 16);
  return (x >> 32) | (x << 32);
}
static_assert(turned_halves_swapped(set_pair(square_bit(1), square_bit(7))) ==
              set_pair(turned_set(square_bit(7)), turned_set(square_bit(1))));

ARDENIX_ALWAYS_INLINE int32_t structure_term(Side side, const SquareSets& sets) {
  // low half: the white men turned, high half: the black men turned
  const Pair turned_men = turned_halves_swapped(set_pair(sets.black_men, sets.white_men));
  int v = men_structure(sets.white_men | (turned_men & set_pair(0, ~0u)), sets.black_men | turned_men << 32,
                        set_pair(sets.empty, turned_set(sets.empty)));
  v = std::clamp(v, -60, 60);
  return side == WHITE ? v : -v;
}

// The term is mostly counting men: a build for processors with popcnt is picked at start.
ARDENIX_TARGET_POPCNT int32_t structure_term_popcnt(Side side, const SquareSets& sets) {
  return structure_term(side, sets);
}
int32_t structure_term_baseline(Side side, const SquareSets& sets) { return structure_term(side, sets); }
const bool use_popcnt = cpu_has_popcnt();

}  // namespace

int32_t eval_structure(Side side, const SquareSets& sets) {
  return use_popcnt ? structure_term_popcnt(side, sets) : structure_term_baseline(side, sets);
}

int32_t eval_structure(Side side) { return eval_structure(side, square_sets(board)); }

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
