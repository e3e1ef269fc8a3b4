// The clocks' minute and second display, the timer, reset and pause.
#include <algorithm>

#include "play_fixture.h"
#include "game_record.h"
#include "think.h"

TEST_F(GameTest, ThinkingClockShowsMinutesAndPaddedSeconds) {
  start_up();
  const struct {
    int32_t seconds;
    const char *min, *sec;
  } cases[] = {{0, "0", "00"}, {7, "0", "07"}, {59, "0", "59"}, {60, "1", "00"}, {3725, "62", "05"}};
  for (const auto& c : cases) {
    side_to_move = WHITE;
    set_thinking_clock(form.get(), c.seconds);
    EXPECT_EQ(form->minblanc->Caption(), c.min) << c.seconds;
    EXPECT_EQ(form->secblanc->Caption(), c.sec) << c.seconds;
    EXPECT_EQ(form->minblanc3d->Caption(), c.min) << c.seconds;
    EXPECT_EQ(form->secblanc3d->Caption(), c.sec) << c.seconds;
    EXPECT_EQ(clock_white, c.seconds);
  }
  pondering = 1;
  set_thinking_clock(form.get(), 500);
  EXPECT_EQ(clock_white, 3725);
}

// Behind the boxes of the start-up (the key file's, for one) the timer already ticks: the clocks
// show nothing of the turn times that play has not set yet.
TEST_F(GameTest, TimerShowsNothingBeforePlayBegins) {
  const std::string shown[] = {form->minblanc->Caption(), form->secblanc->Caption(), form->minnoir->Caption(),
                               form->secnoir->Caption(), form->minblanc3d->Caption(), form->minnoir3d->Caption()};
  for (const Side side : {WHITE, BLACK}) {
    side_to_move = side;
    form->Timer1.Tick();
  }
  const std::string after[] = {form->minblanc->Caption(), form->secblanc->Caption(), form->minnoir->Caption(),
                               form->secnoir->Caption(), form->minblanc3d->Caption(), form->minnoir3d->Caption()};
  EXPECT_TRUE(std::equal(std::begin(shown), std::end(shown), std::begin(after)));
  start_up();
  side_to_move = WHITE;
  form->Timer1.Tick();
  EXPECT_EQ(form->minblanc->Caption(), "0");
}

TEST_F(GameTest, TimerRunsTheClockOfTheSideToMoveUnlessTheComputerMoves) {
  start_up();
  side_to_move = BLACK;
  clock_black = 100;
  turn_start_black = clock_seconds() - 25;
  form->Timer1.Tick();
  EXPECT_EQ(form->minnoir->Caption(), "2");
  EXPECT_TRUE(form->secnoir->Caption() == "05" || form->secnoir->Caption() == "06");
  EXPECT_GE(live_clock_black, 125);
  EXPECT_EQ(clock_black, 100);  // committed only when the move is played
  computer_to_move = 1;
  clock_black = 0;
  form->Timer1.Tick();
  EXPECT_EQ(form->minnoir->Caption(), "2");
}

TEST_F(GameTest, ResetZeroesClocksEndsMatchAndPauseStopsTheTimer) {
  start_up();
  clock_white = 300;
  match_state = 1;
  form->Horlogeszro1Click(form.get());
  EXPECT_EQ(clock_white, 0);
  EXPECT_EQ(match_state, 0);
  for (TLabel* l : {form->minnoir, form->secnoir, form->minblanc, form->secblanc, form->minnoir3d,
                    form->secnoir3d, form->minblanc3d, form->secblanc3d})
    EXPECT_EQ(l->Caption(), "0") << l->Name();
  form->Pause2Click(form.get());
  EXPECT_FALSE(form->Timer1.Enabled());
  EXPECT_TRUE(form->Pause2->Checked());
  turn_start_white = 0;
  form->Pause2Click(form.get());
  EXPECT_TRUE(form->Timer1.Enabled());
  EXPECT_FALSE(form->Pause2->Checked());
  EXPECT_GE(turn_start_white, clock_seconds() - 1);  // the paused part of the turn is dropped
}

TEST_F(GameTest, NewGameResetsBoardRecordFlipAndClockPanels) {
  start_up();
  form->Inverser(form.get());
  game_ply = 7;
  record_len = 9;
  clock_black = 40;
  match_state = 5;
  board[3] = EMPTY;
  for (TLabel* l : {form->minblanc, form->secblanc, form->minnoir, form->secnoir, form->minnoir3d, form->secblanc3d})
    l->SetCaption("7");  // the last game's times
  form->Match_nul->Show();  // the last game's draw offer and result
  form->fin_de_parties->Show();
  form->remplir(form.get());
  EXPECT_FALSE(form->Match_nul->Visible());
  EXPECT_FALSE(form->fin_de_parties->Visible());
  // Both clocks show the new game's times at once, not only the one that runs.
  EXPECT_EQ(form->minnoir->Caption() + ":" + form->secnoir->Caption(), "0:00");
  EXPECT_EQ(form->minblanc->Caption() + ":" + form->secblanc->Caption(), "0:00");
  EXPECT_EQ(form->minnoir3d->Caption() + ":" + form->secblanc3d->Caption(), "0:00");
  EXPECT_EQ(board_flipped, 0);
  EXPECT_EQ(game_ply, 0);
  EXPECT_EQ(record_len, 0);
  EXPECT_EQ(clock_black, 0);
  EXPECT_EQ(match_state, 0);
  EXPECT_EQ(board[3], BLACK_MAN);
  EXPECT_EQ(shown_board[3], BLACK_MAN);
  EXPECT_EQ(game_record[0].squares[2], BLACK_MAN);
  EXPECT_EQ(form->Panel6->Top(), 8);
  EXPECT_EQ(form->Panel7->Top(), 428);
  EXPECT_EQ(form->Bas_Haut->Caption(), "Blancs:Bas->Haut");
  EXPECT_EQ(stop_search, 1);
}

namespace {
class ClocksAtTheEnd : public PlayTest {
 protected:
  // Whether a tick shows the time of a turn of the side to move that began 100 s ago.
  bool clock_runs() {
    (side_to_move == WHITE ? turn_start_white : turn_start_black) = clock_seconds() - 100;
    TLabel* minutes = side_to_move == WHITE ? form->minblanc : form->minnoir;
    minutes->SetCaption("-");
    form->Timer1.Tick();
    return minutes->Caption() != "-";
  }
};
}  // namespace

// When a game ends both clocks stop where they stand, stay so on its last position, and run
// again once play goes on.
TEST_F(ClocksAtTheEnd, StopWhenTheGameEndsAndRunWhenPlayGoesOn) {
  form->Ordinateur(form.get());  // two humans: White takes Black's last piece
  set_position({{22, WHITE_MAN}, {18, BLACK_MAN}}, WHITE);
  click(22);
  ASSERT_EQ(game_result, 2);
  EXPECT_FALSE(clock_runs());
  form->reprise(form.get());  // a step back in the record
  EXPECT_TRUE(clock_runs());
  form->avancer(form.get());  // the position where the game ended, again
  EXPECT_FALSE(clock_runs());
  form->revenir_debut(form.get());
  EXPECT_TRUE(clock_runs());
  form->Aller_fin(form.get());
  EXPECT_FALSE(clock_runs());

  form->Ordinateur(form.get());  // against the computer, which takes White's last piece
  set_position({{22, WHITE_MAN}, {18, BLACK_MAN}}, BLACK, 1);
  play_computer_move(form.get());
  ASSERT_EQ(game_result, 0);
  EXPECT_FALSE(clock_runs());  // the loser's clock, with the human to move
  form->remplir(form.get());
  EXPECT_TRUE(clock_runs());

  set_position({{22, WHITE_MAN}, {1, BLACK_MAN}}, BLACK, 1);
  end_game(form.get(), 1);  // drawn by agreement, with moves left
  EXPECT_FALSE(clock_runs());
  play_computer_move(form.get());  // the computer plays on
  ASSERT_EQ(side_to_move, WHITE);
  EXPECT_TRUE(clock_runs());

  end_game(form.get(), 1);
  form->Entrerpositionclick(form.get());  // a position set up after the end
  EXPECT_TRUE(clock_runs());
  form->Entrerpositionclick(form.get());

  // Taken back from the end, the computer plays another move there: that position is no end.
  set_position({{22, WHITE_MAN}, {5, BLACK_MAN}}, WHITE, 2);  // after the draw above's Black move
  end_game(form.get(), 1);
  form->reprise(form.get());
  form->avancer(form.get());
  ASSERT_FALSE(clock_runs());
  form->reprise(form.get());  // Black to move, in the position before the end
  play_computer_move(form.get());
  form->reprise(form.get());
  form->avancer(form.get());
  EXPECT_TRUE(clock_runs());
}
