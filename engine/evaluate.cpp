/*
 * Scores a position for one side as material plus positional terms. evaluate sets king_value,
 * weighs the material and returns it at once when it lies far outside the bound that the ply's
 * parity selects; otherwise full_evaluation adds the knowledge terms and corrects small endings.
 * Several inputs are globals that must already fit the board and the side asked for: board_sets,
 * square_table_sum, tempo_count, the zone counts and the centrality sums. evaluate_position_for_ui
 * prepares them itself before calling evaluate.
 */
#include "evaluate.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdlib>

#include "eval_params.h"
#include "eval_terms.h"
#include "movegen.h"
#include "search_state.h"
#include "square_sets.h"
#include "think.h"

int32_t king_value = 0;

namespace {

constexpr int kLazyMargin = 185;
constexpr uint32_t kLongDiagonal = squares_where([](int s) { return square_diag_diff[s] == 4; });  // a1 .. h8
static_assert(kLongDiagonal == (square_bit(4) | square_bit(8) | square_bit(11) | square_bit(15) | square_bit(18) |
                                square_bit(22) | square_bit(25) | square_bit(29)));

int total_pieces() { return pieces_on_board(); }

// Kings gain value as the board empties: 520 above t1, then 580, 620 and 660. A single king on the
// whole board adds 30, so it can count 690. The tests run from t1 down, so the middle bands exist
// only while t1 > t2 > t3.
int32_t compute_king_value(int pieces) {
  const int t1 = phase_thresholds[0], t2 = phase_thresholds[1], t3 = phase_thresholds[2];
  int32_t value = pieces > t1 ? 260 : pieces > t2 ? 290 : pieces > t3 ? 310 : 330;
  value *= 2;
  if (piece_count[WHITE_KING] + piece_count[BLACK_KING] == 1) value += 30;
  return value;
}

int32_t long_diagonal_kings(Side side, const SquareSets& sets) {
  if (piece_count[WHITE_KING] == 0 || piece_count[BLACK_KING] == 0) return 0;
  if (piece_count[WHITE_MAN] >= 5 || piece_count[BLACK_MAN] >= 5) return 0;
  const uint32_t own = side == WHITE ? sets.white_kings : sets.black_kings;
  const uint32_t other = side == WHITE ? sets.black_kings : sets.white_kings;
  return ((own & kLongDiagonal) ? 50 : 0) - ((other & kLongDiagonal) ? 50 : 0);
}

// Variant weights replace the usual ones only above t2; with both flags set, the first wins.
int tempo_weight_index(int men) {
  const int t1 = phase_thresholds[0], t2 = phase_thresholds[1], t3 = phase_thresholds[2];
  if (men > t1) return variant_flags[0] ? 4 : variant_flags[1] ? 6 : 0;
  if (men > t2) return variant_flags[0] ? 5 : variant_flags[1] ? 7 : 1;
  if (men > t3) return 2;
  return 3;
}

int32_t centrality_and_wings() {
  const uint8_t* own = zone_counts[0];
  const uint8_t* other = zone_counts[1];
  // An uneven split between zones 1 and 2 costs its owner: own counts of 4 and 1 against 2 and 2
  // give 8 * (0 - 3) = -24.
  return 5 * (centrality_sums[0] - centrality_sums[1]) +
         8 * (std::abs(other[1] - other[2]) - std::abs(own[1] - own[2]));
}

// Outnumbered in a wing of the own half costs; outnumbering in the other half gains.
int32_t zone_balance() {
  const uint8_t* own = zone_counts[0];
  const uint8_t* other = zone_counts[1];
  int32_t p = 0;
  // Exchanging own and other negates the sum, so the two sides get opposite amounts. With own[1] =
  // 2 and other[4] = 4 this line gives -30; a surplus gives 0.
  p += 15 * std::min(own[1] - other[4], 0);
  p += 15 * std::min(own[2] - other[3], 0);
  p += 15 * std::max(own[4] - other[1], 0);
  p += 15 * std::max(own[3] - other[2], 0);
  return p;
}

int32_t phase3_mover_bonus(Side side) {
  if (game_phase != 3 || (root_piece_moved != WHITE_MAN && root_piece_moved != BLACK_MAN)) return 0;
  return root_piece_moved == (side == WHITE ? WHITE_MAN : BLACK_MAN) ? 30 : -30;
}

bool kings_on(PieceCode king, Square a1, Square a2, Square b1, Square b2) {
  return (board[a1] == king || board[a2] == king) && (board[b1] == king || board[b2] == king);
}

// Endings of kings only, or of kings against a lone man and king; the first match decides.
int32_t endgame_corrections(Side side, int32_t s) {
  const int wm = piece_count[WHITE_MAN], wk = piece_count[WHITE_KING];
  const int bm = piece_count[BLACK_MAN], bk = piece_count[BLACK_KING];
  if (wk == 3 && wm == 0 && bm == 1 && bk == 1) {
    s = add_kings_blockade_bonus(side, WHITE, s, kings_blockade_bonus(WHITE_KING));
  } else if (bk == 3 && bm == 0 && wm == 1 && wk == 1) {
    s = add_kings_blockade_bonus(side, BLACK, s, kings_blockade_bonus(BLACK_KING));
  } else if (wm == 0 && bm == 0 && wk == 4 && bk == 2) {
    // Squares 1 and 28 end the b8-h2 diagonal, 5 and 32 end a7-g1: the weaker side's two kings,
    // holding one end of each, halve the score.
    if (s > -15000 && s < 15000 && kings_on(BLACK_KING, 1, 28, 5, 32)) s /= 2;
  } else if (wm == 0 && bm == 0 && wk == 2 && bk == 4) {
    if (s > -15000 && s < 15000 && kings_on(WHITE_KING, 1, 28, 5, 32)) s /= 2;
  }
  return s;
}

// The corrections of endings of seven pieces or fewer to the score s.
int32_t small_endings(Side side, int32_t s) {
  // At most one correction applies: this one needs a man each and three kings in all,
  // endgame_corrections a side without men, and the division by 4 a man and two kings on both
  // sides.
  if (piece_count[WHITE_MAN] == 1 && piece_count[BLACK_MAN] == 1 &&
      ((piece_count[WHITE_KING] == 2 && piece_count[BLACK_KING] == 1) ||
       (piece_count[WHITE_KING] == 1 && piece_count[BLACK_KING] == 2)))
    s += 25 * tempo_count;
  s = endgame_corrections(side, s);
  if (s > -31000 && s < 31000 && piece_count[WHITE_MAN] >= 1 && piece_count[BLACK_MAN] >= 1 &&
      piece_count[WHITE_KING] >= 2 && piece_count[BLACK_KING] >= 2)
    s /= 4;
  return s;
}

}  // namespace

// A bonus that would reach the limit is dropped whole, not trimmed: 14900 with a bonus of 120
// stays 14900, while 14800 becomes 14920.
int32_t add_kings_blockade_bonus(Side side, Side kings_side, int32_t s, int32_t bonus) {
  if (side == kings_side) return s + bonus < 15000 ? s + bonus : s;
  return s - bonus > -15000 ? s - bonus : s;
}

namespace {

// The evaluation past the lazy cut: out of line, so that the cut's path saves few registers.
[[gnu::noinline]] Score full_evaluation(Side side, Score material, int pieces) {
  const int men = piece_count[WHITE_MAN] + piece_count[BLACK_MAN];
  const int t1 = phase_thresholds[0], t3 = phase_thresholds[2];
  assert(stop_search || board_sets_match());
  const SquareSets& sets = board_sets;
  int32_t p = long_diagonal_kings(side, sets);
  const int16_t threats = eval_promotion_threats(side, sets);
  p += square_table_sum;
  p += tempo_weights[tempo_weight_index(men)] * tempo_count;
  // This clamp holds only what has been added so far: a sum of 60 becomes 45, and a zone balance
  // of -30 then leaves 15.
  if (pieces > t3) p = std::clamp(p + centrality_and_wings(), -45, 45);
  if (pieces > t1) p += zone_balance();

  int16_t patterns = 0;
  if (piece_count[WHITE_KING] == 0 && piece_count[BLACK_KING] == 0) patterns = eval_men_patterns(side, sets);
  // A pattern found replaces both formations and structure; structure is also left out when
  // threats reach 9 either way.
  if (patterns == 0) {
    if (game_phase < 3) p += eval_formations(side, sets);
    if (threats > -9 && threats < 9) p += eval_structure(side, sets);
  }
  if (search_ply > 2) p += last_square_capture_test(sets);
  p = std::clamp(p, -170, 170);

  const int32_t s = p + threats + patterns + phase3_mover_bonus(side) + material;
  return Score(pieces <= 7 ? small_endings(side, s) : s);
}

}  // namespace

Score evaluate(Side side, Score alpha, Score beta) {
  const int pieces = total_pieces();
  king_value = compute_king_value(pieces);
  Score material = Score((piece_count[WHITE_MAN] - piece_count[BLACK_MAN]) * man_value +
                         (piece_count[WHITE_KING] - piece_count[BLACK_KING]) * king_value);
  if (side == BLACK) material = Score(-material);

  // With both bounds at 100, an odd ply returns here for material of -85 or less, an even ply for
  // 285 or more.
  if ((search_ply & 1) ? material <= alpha - kLazyMargin : material >= beta + kLazyMargin) return material;
  return full_evaluation(side, material, pieces);
}

int evaluate_position_for_ui(Side side) {
  // Ply 2 keeps last_square_capture_test out and makes the lazy cut compare with beta. The
  // search's own ply and sums are overwritten and not restored.
  search_ply = 2;
  refresh_board_sets();
  square_table_sum = sum_square_tables(side);
  tempo_count = sum_tempo(side);
  count_zones(side);
  return evaluate(side, -32000, 32000);
}

// The two neighbours of a square on each of its diagonals, 0 where one of them is off the board.
constexpr auto diagonal_neighbours = [] {
  std::array<std::array<uint32_t, 2>, 33> t{};
  for (int s = 1; s <= 32; ++s)
    for (int d : {UP_LEFT, UP_RIGHT}) {
      const uint32_t a = neighbour_bits[d][s], b = neighbour_bits[opposite(d)][s];
      t[s][d] = a && b ? a | b : 0;
    }
  return t;
}();

int32_t last_square_capture_test(const SquareSets& sets) {
  const PieceCode piece = board[last_to];
  assert(piece <= BLACK_KING || last_to == 0);
  if (last_to == 0) return 0;
  // The squares holding the codes piece - 2 and piece + 2.
  static_assert(EMPTY == 0 && WHITE_MAN == 1 && WHITE_KING == 2 && BLACK_MAN == 3 && BLACK_KING == 4);
  uint32_t partners;
  switch (piece) {
    case WHITE_MAN: partners = sets.black_men; break;
    case BLACK_MAN: partners = sets.white_men; break;
    case WHITE_KING: partners = sets.empty | sets.black_kings; break;
    case BLACK_KING: partners = sets.white_kings; break;
    default: partners = sets.white_kings; break;  // EMPTY
  }
  // On each diagonal through the square, one neighbour empty and the other a partner: with both
  // neighbours on the board (else the mask is 0), the two sets cover them and neither is empty.
  bool found = false;
  for (const uint32_t both : diagonal_neighbours[last_to]) {
    // A White man on 18 with a Black man on 14 and 23 empty: q holds 14, e holds 23, and together
    // they fill the mask.
    const uint32_t e = sets.empty & both, q = partners & both;
    found |= ((e | q) == both) & (e != 0) & (q != 0);
  }
  if (!found) return 0;
  return (search_ply & 1) ? -100 : 100;
}
