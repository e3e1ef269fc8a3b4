// Knowledge terms of the static evaluation, each from side's point of view, and the notation
// they share.
#pragma once
#include <array>
#include <cstdint>

#include "board.h"
#include "movegen.h"

struct SquareSets;

int32_t eval_structure(Side side);              // men structure, -60..+60
int32_t kings_blockade_bonus(PieceCode kings);  // 0..330 for the side owning kings (2 or 4)
// +30000 when White's kings (side 0) hold the blockade, -30000 for Black's (side 1), else 0.
// men: the number of men of the side without kings.
int32_t recognise_diagonal_blockade(int men, int side);
int16_t eval_men_patterns(Side side);       // 0, +-80, +-120, +-180; only without kings
int16_t eval_promotion_threats(Side side);  // -187..+187
int16_t eval_formations(Side side);         // -70..+70
// The same terms read from the square sets of board, made once by the caller.
int32_t eval_structure(Side side, const SquareSets& sets);
int16_t eval_men_patterns(Side side, const SquareSets& sets);
int16_t eval_promotion_threats(Side side, const SquareSets& sets);
int16_t eval_formations(Side side, const SquareSets& sets);
// -100 or +100 by the mover when the piece on last_to has an empty square on one side and, on
// the other, a piece two codes away: one it can be taken by or take. 0 otherwise.
int32_t last_square_capture_test(const SquareSets& sets);

// Set when White is to move during a search: odd plies are the root side's.
inline bool mover_flag(Side side) { return (search_ply & 1) ? side == WHITE : side == BLACK; }

namespace eval_notation {
// Files a..h and rows 1..8 counted from 1.
constexpr int file(int s) { return board_detail::file_of(s) + 1; }
constexpr int rank(int s) { return 8 - board_detail::row_of(s); }
template <class F>
constexpr std::array<uint8_t, 33> by_square(F f) {
  std::array<uint8_t, 33> t{};
  for (int s = 1; s <= 32; ++s) t[s] = uint8_t(f(s));
  return t;
}
}  // namespace eval_notation

// Squares neither on the a- or h-file nor on row 1 or 8.
inline constexpr auto interior_squares = eval_notation::by_square([](int s) {
  return (s >= 6 && s <= 11) || (s >= 14 && s <= 19) || (s >= 22 && s <= 27);
});
inline constexpr auto square_column = eval_notation::by_square(eval_notation::file);
// Constant along the diagonals parallel to b8-h2: 1 on a1, 8 on h8.
inline constexpr auto square_diag_sum =
    eval_notation::by_square([](int s) { return (eval_notation::file(s) + eval_notation::rank(s)) / 2; });
// Constant along the diagonals parallel to a1-h8: 1 on b8 and a7, 7 on g1 and h2.
inline constexpr auto square_diag_diff =
    eval_notation::by_square([](int s) { return (eval_notation::file(s) - eval_notation::rank(s)) / 2 + 4; });

static_assert(square_column[1] == 2 && square_column[29] == 1 && square_column[4] == 8);
static_assert(square_diag_sum[29] == 1 && square_diag_sum[4] == 8 && square_diag_sum[1] == 5 &&
              square_diag_sum[28] == 5 && square_diag_sum[2] == 6 && square_diag_sum[5] == 4 &&
              square_diag_sum[13] == 3);
static_assert(square_diag_diff[1] == 1 && square_diag_diff[5] == 1 && square_diag_diff[32] == 7 &&
              square_diag_diff[28] == 7 && square_diag_diff[29] == 4 && square_diag_diff[3] == 3 &&
              square_diag_diff[30] == 5);
static_assert(interior_squares[6] && !interior_squares[5] && !interior_squares[12] && interior_squares[27] &&
              !interior_squares[28] && !interior_squares[3]);
