// Games played into the record move by move, the way the main window records them, and a
// search clock that the tests set.
#pragma once
#include <cstring>
#include <utility>
#include <vector>

#include "game_record.h"
#include "host.h"
#include "other_windows.h"
#include "play_fixture.h"
#include "think.h"

using MovePairs = std::vector<std::pair<int, int>>;

class RecordTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    form4 = std::make_unique<TForm4>();
    Form4 = form4.get();
    clock_step = 0;
    engine_host.clock_seconds = [] { return clock_now += clock_step; };
    time_budget = 2;  // a fixed depth of 3
    time_limit = 100000;
    level_number = 1;
    TCommonDialog::Hook = nullptr;
    boxes.clear();  // the start-up's, of files this folder lacks
  }
  void TearDown() override {
    TCommonDialog::Hook = nullptr;
    engine_host.clock_seconds = nullptr;
    Form4 = nullptr;
    form4.reset();
    PlayTest::TearDown();
  }
  // From the initial position, White to move.
  void new_game() {
    form->remplir(form.get());
    side_to_move = WHITE;
  }
  // Each move must be legal for the side to move.
  void play(const MovePairs& moves) {
    for (auto [from, to] : moves) {
      const int n = generate_root_moves(side_to_move);
      const MoveRecord* m = nullptr;
      for (int i = 0; i < n && !m; ++i)
        if (move_list[1][i].from == from && move_list[1][i].to == to) m = &move_list[1][i];
      ASSERT_NE(m, nullptr) << from << "-" << to << " at ply " << int(game_ply);
      PieceCode piece = board[from];
      if (piece == WHITE_MAN && to <= 4) piece = WHITE_KING;
      if (piece == BLACK_MAN && to >= 29) piece = BLACK_KING;
      board[from] = EMPTY;
      for (int i = 0; i < m->capture_count; ++i) board[m->captured[i]] = EMPTY;
      board[to] = piece;
      record_played_move(form.get(), Square(from), Square(to));
      side_to_move = Side(1 - side_to_move);
    }
    std::memcpy(shown_board, board, sizeof shown_board);
  }
  // The file dialogs answer with this name (empty: cancelled).
  void answer_dialogs_with(const std::string& name) {
    TCommonDialog::Hook = [name](TCommonDialog& d) {
      if (name.empty()) return false;
      if (auto* f = dynamic_cast<TFileDialog*>(&d)) f->FileName = name;
      return true;
    };
  }
  std::vector<std::string> report() const { return Form4->ListBox1->Items.Lines(); }

  std::unique_ptr<TForm4> form4;
  static inline int32_t clock_now = 0, clock_step = 0;
};

// Ten half-moves with White's forced capture at ply 2: 22-18 11-15 18x11 8x15 ...
inline const MovePairs kTenPlies{{22, 18}, {11, 15}, {18, 11}, {8, 15}, {21, 17},
                                 {12, 16}, {25, 22}, {16, 20}, {17, 13}, {7, 11}};
