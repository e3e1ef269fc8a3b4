// Learning: which final positions are learnt and under which key, learning files, and a series
// of games that runs through analysis and learning without nesting the game loop.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <utility>

#include "analysis.h"
#include "learned_positions.h"
#include "position_key.h"
#include "record_fixture.h"

namespace fs = std::filesystem;

namespace {

struct StopPlay {};

class LearningTest : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    ASSERT_NE(learn_table, nullptr);
    dialogs = 0;
    TCommonDialog::Hook = [this](TCommonDialog& d) {
      ++dialogs;
      auto& f = dynamic_cast<TFileDialog&>(d);
      f.FileName = (dir / "Parametres" / "appris.dal").string();
      return true;
    };
  }
  // A record whose last position, after `plies` half-moves, holds these pieces; the last move
  // ended on `last_to`.
  void final_position(std::initializer_list<std::pair<int, PieceCode>> pieces, int plies, int last_to) {
    cur_square = Square(last_to);
    set_position(pieces, WHITE, uint8_t(plies));
    analysis_scores[plies] = 77;
  }
  // The slot the learnt position takes, emptied first.
  LearnedSlot& slot_of_board(bool white_to_move) {
    compute_position_key();
    LearnedSlot& s = learn_table[(position_key.key1 + (white_to_move ? 1 : 0)) % kLearnedSlots];
    s = {};
    index_learned_table();
    expected_lock = position_key.key2;
    return s;
  }
  int dialogs = 0;
  uint32_t expected_lock = 0;
};

TEST_F(LearningTest, OnlyLongEvenGamesAreLearnt) {
  struct Case {
    const char* what;
    std::initializer_list<std::pair<int, PieceCode>> pieces;
    int plies;
    bool learnt;
  } cases[] = {
      {"9 against 7", {{21, WHITE_MAN}, {22, WHITE_MAN}, {23, WHITE_MAN}, {1, BLACK_MAN}, {2, BLACK_MAN}, {3, BLACK_KING}},
       21, true},
      {"9 against 6", {{21, WHITE_MAN}, {22, WHITE_MAN}, {23, WHITE_MAN}, {1, BLACK_MAN}, {2, BLACK_MAN}}, 21, false},
      {"6 against 9", {{21, WHITE_MAN}, {22, WHITE_MAN}, {1, BLACK_MAN}, {2, BLACK_MAN}, {3, BLACK_MAN}}, 21, false},
      {"kings level", {{21, WHITE_KING}, {1, BLACK_KING}}, 21, true},
      {"20 half-moves", {{21, WHITE_MAN}, {1, BLACK_MAN}}, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dir / "Parametres" / "appris.dal");
    dialogs = 0;
    final_position(c.pieces, c.plies, 1);
    form->Learn->Show();
    form->Apprendreposition1Click(form.get());
    EXPECT_FALSE(form->Learn->Visible());
    EXPECT_EQ(dialogs, c.learnt ? 1 : 0);
    EXPECT_EQ(fs::exists(dir / "Parametres" / "appris.dal"), c.learnt);
    EXPECT_EQ(fs::current_path(), dir);
    EXPECT_TRUE(boxes.empty());
  }
}

TEST_F(LearningTest, TheFinalScoreIsLearntUnderTheKeyOfTheSideToMove) {
  // Black made the last move (its man stands on the last to-square): White is to move, key1 + 1.
  final_position({{21, WHITE_MAN}, {22, WHITE_MAN}, {5, BLACK_MAN}, {6, BLACK_MAN}}, 22, 5);
  LearnedSlot& black_last = slot_of_board(true);
  form->Apprendreposition1Click(form.get());
  EXPECT_EQ(black_last.lock, expected_lock);
  EXPECT_EQ(black_last.score, 77);
  EXPECT_EQ(fs::file_size(dir / "Parametres" / "appris.dal"), kLearnedFileSize);

  final_position({{21, WHITE_MAN}, {23, WHITE_MAN}, {5, BLACK_MAN}, {7, BLACK_MAN}}, 23, 21);
  LearnedSlot& white_last = slot_of_board(false);
  form->Apprendreposition1Click(form.get());
  EXPECT_EQ(white_last.lock, expected_lock);
  EXPECT_EQ(white_last.score, 77);
}

TEST_F(LearningTest, LearningStepsToTheEndOfTheRecordFirst) {
  new_game();
  play({{24, 19}, {9, 13}, {19, 15}, {11, 18}, {23, 14}, {10, 17}, {21, 14}, {6, 9}, {28, 24}, {9, 18}, {22, 15}, {8, 11}, {15, 8}, {4, 11}, {26, 22}, {11, 16}, {25, 21}, {3, 8}, {27, 23}, {16, 19}, {24, 15}, {7, 10}});
  ASSERT_EQ(game_ply, 22);
  game_ply = 5;
  restore_position();
  form->Apprendreposition1Click(form.get());
  EXPECT_EQ(game_ply, 22);
  EXPECT_EQ(std::memcmp(board + 1, game_record[22].squares, 32), 0);
  EXPECT_EQ(std::memcmp(shown_board, board, sizeof board), 0);  // the position on show
  EXPECT_EQ(side_to_move, WHITE);
}

TEST_F(LearningTest, LearningFilesLoadBackAndCancelledDialogsDoNothing) {
  final_position({{21, WHITE_KING}, {1, BLACK_KING}}, 21, 1);
  LearnedSlot& slot = slot_of_board(true);
  form->Apprendreposition1Click(form.get());
  ASSERT_EQ(slot.score, 77);
  slot = {};
  index_learned_table();
  form->Chargerdesleons1Click(form.get());
  EXPECT_EQ(slot.score, 77);
  EXPECT_EQ(fs::current_path(), dir);

  TCommonDialog::Hook = nullptr;  // every dialog cancelled
  slot = {};
  index_learned_table();
  form->Chargerdesleons1Click(form.get());
  form->Apprendreposition1Click(form.get());
  EXPECT_EQ(slot.score, 0);
  EXPECT_EQ(fs::current_path(), dir);
}

TEST_F(LearningTest, ASeriesRunsGameAfterGameWithoutNestingTheLoop) {
  clock_step = 1000;  // every clock reading ends the search: each move is a short search
  engine_host.process_messages = [] { process_messages(); };
  new_game();
  form->Lancerunesession1Click(form.get());
  EXPECT_EQ(time_budget, 500);
  EXPECT_TRUE(form->Ordinateurcontreordinateur1->Checked());
  EXPECT_TRUE(form->Arrterlasession1->Enabled());
  EXPECT_FALSE(form->Lancerunesession1->Enabled());

  // Each game's first message comes through the same calls, at the same depth of the stack.
  std::vector<std::uintptr_t> game_starts;
  std::vector<int> analysed_lines;
  int32_t last_len = 0;
  Application->MessageHook = [&] {
    int here = 0;
    if (record_len == 0 && (game_starts.empty() || last_len > 0)) {
      if (!game_starts.empty()) analysed_lines.push_back(form->ListBox6->Items.Count());
      game_starts.push_back(reinterpret_cast<std::uintptr_t>(&here));
      if (game_starts.size() == 4) throw StopPlay{};
    }
    last_len = record_len;
  };
  EXPECT_THROW(run_game_loop(form.get()), StopPlay);
  ASSERT_EQ(game_starts.size(), 4u);
  EXPECT_EQ(game_starts[1], game_starts[2]);
  EXPECT_EQ(game_starts[2], game_starts[3]);
  for (int lines : analysed_lines) EXPECT_GT(lines, 20);  // each game was analysed to its start
  EXPECT_EQ(time_budget, 500);

  form->Arrterlasession1Click(form.get());
  EXPECT_EQ(form->session_active, 0);
  EXPECT_FALSE(form->Ordinateurcontreordinateur1->Checked());
  EXPECT_TRUE(form->Lancerunesession1->Enabled());
}

}  // namespace
