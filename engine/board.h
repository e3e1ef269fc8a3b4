// Board geometry shared by the whole program: squares, neighbours, scan order, names.
#pragma once
#include <array>
#include <cstdint>

using Square = uint8_t;     // 1..32, 0 = none
using PieceCode = uint8_t;  // see the codes below
using Side = uint8_t;       // 0 White, 1 Black
using Score = int16_t;      // 1/200 of a man

enum : PieceCode {
  EMPTY = 0,
  WHITE_MAN = 1,
  WHITE_KING = 2,
  BLACK_MAN = 3,
  BLACK_KING = 4,
  OFF_BOARD = 10,  // board[0]: stops every walk at the edge
  JUMPED = 15,     // a piece already taken by the capture being built
};

constexpr Side WHITE = 0;
constexpr Side BLACK = 1;

enum Direction : uint8_t { UP_LEFT = 0, UP_RIGHT = 1, DOWN_LEFT = 2, DOWN_RIGHT = 3 };
constexpr int opposite(int d) { return 3 - d; }

constexpr int16_t man_value = 200;

namespace board_detail {
// Square s sits in row (s-1)/4 from the top; even rows use files b,d,f,h (1,3,5,7), odd rows a,c,e,g.
constexpr int file_of(int s) { return 2 * ((s - 1) % 4) + ((((s - 1) / 4) % 2 == 0) ? 1 : 0); }
constexpr int row_of(int s) { return (s - 1) / 4; }
constexpr int square_at(int row, int file) {
  if (row < 0 || row > 7 || file < 0 || file > 7 || (row + file) % 2 == 0) return 0;
  return row * 4 + file / 2 + 1;
}
constexpr std::array<std::array<uint8_t, 33>, 4> make_dir_tables() {
  std::array<std::array<uint8_t, 33>, 4> t{};
  constexpr int dr[4] = {-1, -1, 1, 1}, df[4] = {-1, 1, -1, 1};
  for (int d = 0; d < 4; ++d)
    for (int s = 1; s <= 32; ++s) t[d][s] = uint8_t(square_at(row_of(s) + dr[d], file_of(s) + df[d]));
  return t;
}
}  // namespace board_detail

// dir_tables[d][s]: neighbour of s in direction d, 0 off the board.
inline constexpr auto dir_tables = board_detail::make_dir_tables();
static_assert(dir_tables[UP_LEFT][6] == 1 && dir_tables[UP_RIGHT][5] == 1);
static_assert(dir_tables[DOWN_LEFT][1] == 5 && dir_tables[DOWN_RIGHT][1] == 6 && dir_tables[UP_LEFT][5] == 0);

// White reads entries 1..32 (squares 32 down to 1), Black reads 32 down to 1.
inline constexpr std::array<uint16_t, 33> scan_order = [] {
  std::array<uint16_t, 33> t{};
  for (int i = 1; i <= 32; ++i) t[i] = uint16_t(33 - i);
  return t;
}();

extern const char* const square_names[33];        // "b8" .. "g1"
extern const char* const square_names_upper[33];  // "B8" .. "G1"
extern const char* const square_names_digits[33]; // "78" .. "21"

// The engine's position; board[0] holds OFF_BOARD.
extern PieceCode board[33];
// The position on the screen; the main window copies it at the turn boundaries.
extern PieceCode shown_board[33];

// Sets board to the initial position: Black men on 1..12, White men on 21..32.
void set_initial_position(PieceCode* b);

constexpr bool is_white(PieceCode p) { return p == WHITE_MAN || p == WHITE_KING; }
constexpr bool is_black(PieceCode p) { return p == BLACK_MAN || p == BLACK_KING; }
constexpr bool is_king(PieceCode p) { return p == WHITE_KING || p == BLACK_KING; }
constexpr bool belongs_to(PieceCode p, Side side) { return side == WHITE ? is_white(p) : is_black(p); }
