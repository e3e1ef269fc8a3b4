// Moving through the game record, and the side swap.
#include <cstring>
#include <string>
#include <vector>

#include "game_record.h"
#include "host.h"
#include "play_fixture.h"
#include "think.h"

namespace {

// Entry k of a short game: its board, White's and Black's clocks.
struct Step {
  int from, to;
  // Running totals in seconds after the move, not the time spent on it: the last step leaves White
  // at 70 and Black at 125.
  int32_t white_clock, black_clock;
};

// Writes a game straight into the record, without clicks or a search, so that the tests know the
// board and clocks of each entry they step to.
class NavigationTest : public PlayTest {
 protected:
  // The opening 1. c3-d4 b6-a5 2. g3-h4 f6-g5 3. d4-c5 (record_len 5), clocks growing.
  void play_record(Side first = WHITE) {
    set_initial_position(board);
    std::memcpy(shown_board, board, sizeof shown_board);
    side_to_move = first;
    game_ply = 0;
    clock_white = clock_black = 0;
    // Stores the start as entry 0. In the loop game_ply goes up before the next call, so entry k
    // is the board after k moves and five moves fill entries 0 to 5.
    record_position();
    const Step steps[] = {{22, 18, 4, 0}, {9, 13, 4, 7}, {24, 20, 65, 7}, {11, 16, 65, 125}, {18, 14, 70, 125}};
    for (const Step& s : steps) {
      // None of the five moves captures, so moving the piece is the whole change to the board.
      board[s.to] = board[s.from];
      board[s.from] = EMPTY;
      clock_white = s.white_clock;
      clock_black = s.black_clock;
      last_from = Square(s.from);
      cur_square = Square(s.to);
      ++game_ply;
      record_position();
      side_to_move = Side(1 - side_to_move);
    }
    record_len = game_ply;
    side_after_last_move = side_to_move;
    std::memcpy(shown_board, board, sizeof shown_board);
    rebuild_move_list(form.get());
  }
  void expect_entry_shown(int ply) {
    EXPECT_EQ(game_ply, ply);
    // Squares count from 1, so element 0 is skipped and the 32 after it are compared.
    EXPECT_EQ(std::memcmp(board + 1, game_record[ply].squares, 32), 0) << ply;
    EXPECT_EQ(std::memcmp(shown_board + 1, game_record[ply].squares, 32), 0) << ply;
    EXPECT_EQ(clock_white, game_record[ply].clock_white) << ply;
    EXPECT_EQ(clock_black, game_record[ply].clock_black) << ply;
  }
  // White's minutes and seconds, then Black's, first from the plain labels and then from the 3d
  // ones; expected lists therefore hold the same four values twice.
  std::vector<std::string> clock_labels() {
    std::vector<std::string> out;
    for (TLabel* l : {form->minblanc, form->secblanc, form->minnoir, form->secnoir, form->minblanc3d,
                      form->secblanc3d, form->minnoir3d, form->secnoir3d})
      out.push_back(l->Caption());
    return out;
  }
};

}  // namespace

TEST_F(NavigationTest, BackToTheStartThenForwardToTheRecordsEndAndNoFurther) {
  play_record();
  // A half-entered move, which stepping back has to drop.
  selected_piece = WHITE_MAN;
  entry_steps = 1;
  for (int ply = 4; ply >= 0; --ply) {
    // Cleared before each click, so the checks below show that this very step raised them.
    stop_search = abort_search = 0;
    form->Reprendrecoups1->Click();
    expect_entry_shown(ply);
    EXPECT_EQ(side_to_move, ply % 2);
    EXPECT_EQ(stop_search, 1);
    EXPECT_EQ(abort_search, 1);
    EXPECT_EQ(live_clock_white, game_record[ply].clock_white);
    EXPECT_EQ(live_clock_black, game_record[ply].clock_black);
    EXPECT_EQ(form->ListBox1->ItemIndex(), ply / 2 - 1 >= 0 ? ply / 2 - 1 : -1) << ply;
    EXPECT_EQ(selected_piece, 0);
    EXPECT_EQ(entry_steps, 0);
    EXPECT_EQ(no_ponder, 1);
  }
  // At the start, back does nothing but keeps the computer from moving.
  computer_to_move = 1;
  stop_search = 0;
  form->SpeedButton1->Click();
  expect_entry_shown(0);
  EXPECT_EQ(computer_to_move, 0);
  EXPECT_EQ(stop_search, 0);

  for (int ply = 1; ply <= 5; ++ply) {
    // Set again each time, so every single step forward is seen to end the match state.
    match_state = 5;
    form->Avancercoups1->Click();
    expect_entry_shown(ply);
    EXPECT_EQ(side_to_move, ply % 2);
    EXPECT_EQ(match_state, 0);
    EXPECT_EQ(live_clock_white, game_record[ply].clock_white);
  }
  // White's 70 seconds show as 1 and 10, Black's 125 as 2 and 5.
  EXPECT_EQ(clock_labels(), (std::vector<std::string>{"1", "10", "2", "5", "1", "10", "2", "5"}));
  form->SpeedButton2->Click();  // the record's end: no further
  expect_entry_shown(5);
  EXPECT_EQ(record_len, 5);
  EXPECT_EQ(form->ListBox1->Items.Count(), 3);
}

TEST_F(NavigationTest, StartShowsWhiteToMoveAndEndTheSideAfterTheLastMove) {
  play_record(BLACK);  // a set-up position with Black to move
  EXPECT_EQ(side_after_last_move, WHITE);
  form->Reveniraudbut1->Click();
  expect_entry_shown(0);
  // White is shown to move although this record began with Black.
  EXPECT_EQ(side_to_move, WHITE);
  EXPECT_EQ(clock_white_min + clock_white_sec + clock_black_min + clock_black_sec, 0);
  form->Allerlafin1->Click();
  expect_entry_shown(5);
  // Comes from side_after_last_move; the parity of ply 5 would give Black.
  EXPECT_EQ(side_to_move, WHITE);
  EXPECT_EQ(clock_labels(), (std::vector<std::string>{"1", "10", "2", "5", "1", "10", "2", "5"}));
}

TEST_F(NavigationTest, ShownNamesAreKeptInTheEntryStepped) {
  play_record();
  form->Nom_blanc->SetCaption("Marie");
  form->Nom_noir->SetCaption("Ardenix");
  // The step goes from entry 5 to entry 4, which was recorded before the captions changed. The
  // shown names must be written into it first, or loading it would bring the old ones back.
  form->SpeedButton1->Click();
  EXPECT_STREQ(game_record[4].white_name, "Marie");
  EXPECT_STREQ(white_name, "Marie");
  EXPECT_EQ(form->B3D->Caption(), "Marie : ");
}

TEST_F(NavigationTest, DoubleClickGoesToTheLinesMoveKeepingTheSideToMove) {
  play_record();
  const struct {
    uint8_t ply;
    int line, expected;
  } cases[] = {{4, 1, 2}, {5, 1, 3}, {4, 2, 4}, {5, 2, 5}, {2, 0, 0}};
  for (const auto& c : cases) {
    game_ply = c.ply;
    side_to_move = c.ply % 2;
    no_ponder = 0;
    match_state = 5;
    form->ListBox1->ClickLine(c.line, true);
    expect_entry_shown(c.expected);
    EXPECT_EQ(side_to_move, c.ply % 2) << "the side to move stays";
    // Unlike the step commands, going to a line leaves both of these settings alone.
    EXPECT_EQ(no_ponder, 0);
    EXPECT_EQ(match_state, 5);
  }
  // No line selected: nothing happens.
  game_ply = 3;
  form->ListBox1->SetItemIndex(-1);
  stop_search = 0;
  // Called directly, since a click would select a line first.
  form->revenir_n(form.get());
  EXPECT_EQ(game_ply, 3);
  EXPECT_EQ(stop_search, 0);
}

TEST_F(NavigationTest, SwapMakesTheComputerPlayTheSideToMoveAtOnce) {
  struct Played {};
  set_initial_game(WHITE);
  computer_colour = 1;
  computer_to_move = 0;
  match_state = 1;
  time_budget = 2;  // level 1
  time_limit = 58;
  // The swap enters the game loop and would not come back to the test, so the hook throws once the
  // computer has moved and the turn is the human's again.
  Application->MessageHook = [] {
    if (game_ply == 1 && computer_to_move == 0) throw Played{};
  };
  EXPECT_THROW(form->Inverserlesjoueurs1->Click(), Played);
  // Removed at once, or the hook could throw in whatever handles messages next.
  Application->MessageHook = nullptr;
  EXPECT_EQ(computer_colour, 0);
  EXPECT_EQ(form->Couleurordi->Caption(), "Ordinateur blanc");
  EXPECT_EQ(match_state, 0);
  EXPECT_EQ(game_ply, 1);
  EXPECT_EQ(side_to_move, BLACK);
  // Which move the search picks is left open; a nonzero origin is enough to show that one was
  // stored.
  EXPECT_EQ(game_record[1].from != 0, true) << "White's move is recorded";
}
