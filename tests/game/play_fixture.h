// Play on small positions: pieces placed by hand and clicks on the centres of squares.
#pragma once
#include <cstring>
#include <initializer_list>
#include <utility>

#include "game_fixture.h"
#include "game_record.h"
#include "movegen.h"

class PlayTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    start_up();
    form->Dcomposerlesprises1->SetChecked(false);
  }

  // Only the given pieces, the side to move, at half-move ply of a record that ends there.
  void set_position(std::initializer_list<std::pair<int, PieceCode>> pieces, Side side, uint8_t ply = 0) {
    std::memset(board, 0, sizeof board);
    board[0] = OFF_BOARD;
    for (auto [s, p] : pieces) board[s] = p;
    std::memcpy(shown_board, board, sizeof shown_board);
    side_to_move = side;
    game_ply = ply;
    record_len = ply;
    record_position();
  }
  // The initial position at the start of a record that ends there, side to move.
  void set_initial_game(Side side) {
    set_position({}, side);
    set_initial_position(board);
    std::memcpy(shown_board, board, sizeof shown_board);
    record_position();
  }
  void click(int s) {
    TPoint p = square_corner(Square(s));
    form->clic1(p.x + 30, p.y + 30);
  }
  // Squares whose entry mark is the given one.
  std::vector<int> marked(uint8_t mark) const {
    std::vector<int> out;
    for (int s = 1; s <= 32; ++s)
      if (entry_marks[s] == mark) out.push_back(s);
    return out;
  }
  TColor pixel_at(int x, int y) { return form->Canvas().Pixel(x, y); }
  TColor frame_of(int s) {
    TPoint p = square_corner(Square(s));
    return pixel_at(p.x + 20, p.y);
  }
};
