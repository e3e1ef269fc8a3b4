// The game loop's turns, its entry from a command, the computer's move and the end of a game.
// The loop never returns: each test stops it by throwing from the message processing.
#include <cstdint>
#include <functional>

#include "host.h"
#include "play_fixture.h"
#include "search_state.h"
#include "think.h"

namespace {
struct StopPlay {};

// The engine's message processing during a search, with the test's action first.
std::function<void()> during_search;
bool searching = false;  // the message processing runs inside a search
void search_messages() {
  if (during_search) during_search();
  searching = true;
  process_messages();
  searching = false;
}

class LoopTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    engine_host.process_messages = search_messages;
    searching = false;
    time_budget = 2;  // level 1
    time_limit = 58;
    level_number = 1;
  }
  void TearDown() override {
    during_search = nullptr;
    PlayTest::TearDown();
  }
  // Runs the loop until the hook throws StopPlay.
  void run_loop() { EXPECT_THROW(run_game_loop(form.get()), StopPlay); }
  void stop_when(std::function<bool()> done) {
    Application->MessageHook = [done] {
      if (done()) throw StopPlay{};
    };
  }
  void opening_with_black_to_move() {
    set_initial_game(BLACK);
    computer_colour = 1;
    computer_to_move = 1;
  }
};
}  // namespace

TEST_F(LoopTest, ClickDuringTheComputersSearchStopsItAndIsHandledRightAfterItsMove) {
  time_budget = 160;  // level 5: the click, not the clock, ends this search
  time_limit = 178;
  opening_with_black_to_move();
  form->Arretrflexionparclicsouris1->SetChecked(true);
  int clicks = 0;
  during_search = [&] {
    if (computer_to_move == 1 && clicks++ == 0) {
      TPoint p = square_corner(21);  // White's edge man: one move, played at the click
      form->clic(form.get(), mbLeft, 0, p.x + 30, p.y + 30);
    }
  };
  stop_when([] { return game_ply == 2; });
  run_loop();
  EXPECT_GE(clicks, 1);
  EXPECT_EQ(game_record[1].squares[21 - 1], WHITE_MAN);
  EXPECT_EQ(game_record[2].from, 21);
  EXPECT_EQ(game_record[2].to, 17);
  EXPECT_EQ(side_to_move, BLACK);
  EXPECT_EQ(computer_to_move, 1);
}

TEST_F(LoopTest, EngineThinksOnTheHumansTimeOnceAndTheStoppingClickIsHandledInThatTurn) {
  set_initial_position(board);
  std::memcpy(shown_board, board, sizeof shown_board);
  computer_to_move = 0;
  no_ponder = 0;
  form->Rflexionsurtempsadverse1->SetChecked(true);
  static int ponder_starts;
  ponder_starts = 0;
  engine_host.clear_root_lines = [] { ponder_starts += pondering; };
  int ponder_checks = 0;
  during_search = [&] {
    EXPECT_EQ(pondering, 1);
    if (++ponder_checks == 3) {
      TPoint p = square_corner(22);  // two destinations: a selection, not a move
      form->clic(form.get(), mbLeft, 0, p.x + 30, p.y + 30);
    }
  };
  int idle_turns = 0;
  stop_when([&] { return selected_piece != 0 && ++idle_turns == 5; });
  run_loop();
  EXPECT_EQ(ponder_starts, 1);  // stopped by the click, then never started again
  EXPECT_LE(ponder_checks, 4);
  EXPECT_EQ(selected_piece, WHITE_MAN);
  EXPECT_EQ(entry_path[0], 22);
}

TEST_F(LoopTest, EntriesFromCommandsUnwindInsteadOfNesting) {
  int entries = 0;
  std::uintptr_t lowest = UINTPTR_MAX, highest = 0;
  Application->MessageHook = [&] {
    int here = 0;
    const auto at = reinterpret_cast<std::uintptr_t>(&here);
    lowest = std::min(lowest, at);
    highest = std::max(highest, at);
    if (entries == 500) throw StopPlay{};
    EXPECT_EQ(click_pending, 0);  // a click recorded before the entry is dropped
    ++entries;
    click_pending = 1;
    run_game_loop(form.get());  // a command restarting play, from inside a message
  };
  run_loop();
  EXPECT_EQ(entries, 500);
  EXPECT_LT(highest - lowest, 256u);
}

TEST_F(LoopTest, EntryDuringTheComputersSearchAbandonsThatSearchForGood) {
  opening_with_black_to_move();
  int searches = 0;
  during_search = [&] {
    if (searches++ > 0) return;
    std::memcpy(board, shown_board, sizeof board);  // as the side swap does, then the loop
    computer_to_move = 0;
    run_game_loop(form.get());
    ADD_FAILURE() << "the command runs on after entering the loop";
  };
  stop_when([] { return computer_to_move == 0; });
  run_loop();
  EXPECT_EQ(searches, 1);
  EXPECT_EQ(game_ply, 0);
  EXPECT_EQ(board[9], BLACK_MAN);
  EXPECT_EQ(std::memcmp(board, shown_board, sizeof board), 0);
}

TEST_F(LoopTest, TakeBackDuringTheComputersSearchEndsItsTurnWithoutAMove) {
  set_initial_position(board);
  std::memcpy(shown_board, board, sizeof shown_board);
  record_position();
  board[22] = EMPTY;
  board[18] = WHITE_MAN;
  std::memcpy(shown_board, board, sizeof shown_board);
  game_ply = 1;
  record_len = 1;
  record_position();
  side_to_move = BLACK;
  computer_to_move = 1;
  time_budget = 160;  // level 5: a search long enough to be stopped inside an iteration
  time_limit = 178;
  int calls = 0;
  during_search = [&] {
    if (game_ply != 1 || ++calls < 20) return;
    form->SpeedButton1->Click();  // the button under the move list while the computer thinks
  };
  stop_when([] { return computer_to_move == 0 && !searching; });
  run_loop();
  EXPECT_EQ(game_ply, 0);
  EXPECT_EQ(side_to_move, WHITE);
  EXPECT_EQ(board[22], WHITE_MAN);
  EXPECT_EQ(board[18], EMPTY);
  for (int s = 1; s <= 12; ++s) EXPECT_EQ(board[s], BLACK_MAN) << s;
  EXPECT_EQ(std::memcmp(board, shown_board, sizeof board), 0);
}

TEST_F(LoopTest, RatedMatchLocksTheMenusAndTheLevelAfterTenHalfMoves) {
  struct Case {
    uint8_t match, ply;
    bool open, level;
    const char* mode;
  } cases[] = {{1, 4, false, true, "Match"}, {1, 12, false, false, "Match"}, {5, 12, true, true, "Match"},
               {0, 12, true, true, "Entraînement"}};
  for (const Case& c : cases) {
    form->Niveau1->SetEnabled(true);
    match_state = c.match;
    game_ply = c.ply;
    stop_when([] { return true; });
    run_loop();
    EXPECT_EQ(form->Fichier1->Enabled(), c.open) << int(c.match);
    EXPECT_EQ(form->Pause1->Enabled(), c.open);
    EXPECT_EQ(form->Reprendrecoups1->Enabled(), c.open);
    EXPECT_EQ(form->Probleme->Enabled(), c.open);
    EXPECT_TRUE(form->Edition1->Enabled());
    EXPECT_TRUE(form->Proposernul->Enabled());
    EXPECT_EQ(form->Niveau1->Enabled(), c.level) << int(c.ply);
    EXPECT_EQ(form->Abandon1->Visible(), c.match != 0);
    EXPECT_EQ(form->Panel11->Caption(), c.mode);
  }
}

TEST_F(LoopTest, SetUpModeNeitherThinksNorMoves) {
  opening_with_black_to_move();
  setup_mode = 1;
  int turns = 0;
  during_search = [] { ADD_FAILURE() << "searched in set-up mode"; };
  stop_when([&] { return ++turns == 5; });
  run_loop();
  EXPECT_EQ(game_ply, 0);
}

TEST_F(LoopTest, ComputerTakingTheLastPieceEndsTheGame) {
  set_position({{14, BLACK_MAN}, {18, WHITE_MAN}}, BLACK);
  computer_colour = 1;
  computer_to_move = 1;
  form->Bipchaquecoup2->SetChecked(true);  // no sound device here: silent, no wait
  stop_when([] { return computer_to_move == 0; });
  run_loop();
  EXPECT_EQ(board[18], EMPTY);
  EXPECT_EQ(board[23], BLACK_MAN);
  EXPECT_TRUE(form->fin_de_parties->Visible());
  EXPECT_EQ(form->qui_gagne->Caption(), "Désolé, ARDENIX a gagné");
  EXPECT_EQ(game_result, 0);
  EXPECT_EQ(highlight_from, 14);
  EXPECT_EQ(highlight_to, 23);
  TPoint p = square_corner(23);
  EXPECT_EQ(form->Canvas().Pixel(p.x + 20, p.y), RGB(0, 255, 255));
  EXPECT_EQ(form->Couleurordi->Caption(), "Ordinateur noir");
  form->BitBtn13->Click();
  EXPECT_FALSE(form->fin_de_parties->Visible());
}

// The computer's answer can end the game, or offer a draw, between two clicks of the user on the
// board: for a moment the panel takes no mouse click, so the second click answers nothing.
TEST_F(LoopTest, ThePanelsThatShowUpOverTheBoardTakeNoClickAtOnce) {
  set_position({{14, BLACK_MAN}, {18, WHITE_MAN}}, BLACK);
  computer_colour = 1;
  computer_to_move = 1;
  form->Bipchaquecoup2->SetChecked(true);
  stop_when([] { return computer_to_move == 0; });
  run_loop();
  ASSERT_TRUE(form->fin_de_parties->Visible());
  form->Match_nul->Show();
  for (auto [panel, button] : {std::pair<TPanel*, TControl*>{form->fin_de_parties, form->BitBtn13},
                               {form->Match_nul, form->Annul_nul}}) {
    const auto shown = panel->ShownAt();
    EXPECT_FALSE(button->TakesMouseClick(shown + std::chrono::milliseconds(300))) << panel->Name();
    EXPECT_TRUE(button->TakesMouseClick(shown + std::chrono::seconds(1))) << panel->Name();
  }
}

TEST_F(LoopTest, BeginnerAheadPlaysTheSecondMoveAndSaysSo) {
  // Black is ahead and has several moves; a single move is never replaced.
  set_position({{1, BLACK_MAN}, {2, BLACK_MAN}, {3, BLACK_MAN}, {32, WHITE_MAN}}, BLACK);
  computer_colour = 1;
  computer_to_move = 1;
  form->Dbutant1->SetChecked(true);
  stop_when([] { return computer_to_move == 0; });
  run_loop();
  EXPECT_EQ(engine_result, 1);

  set_position({{1, BLACK_MAN}, {30, WHITE_MAN}, {31, WHITE_MAN}, {32, WHITE_MAN}}, BLACK);
  computer_to_move = 1;
  run_loop();
  EXPECT_FALSE(form->Zut->Visible());  // behind: the engine's own choice
}

namespace {
struct EndCase {
  int reason;
  uint8_t computer_colour;
  bool two_humans;
  const char* message;
  int result;
};
}  // namespace

TEST_F(PlayTest, EndReasonsGiveTheirMessagesAndResults) {
  const EndCase cases[] = {
      {1, 1, false, "Match nul !", 1},
      {4, 1, false, "Temps dépassé, gain ARDENIX", 0},
      {4, 0, false, "Temps dépassé, gain ARDENIX", 2},
      {5, 1, false, "Temps dépassé, vous gagnez", 2},
      {5, 0, false, "Temps dépassé, vous gagnez", 0},
      {6, 1, false, "Vous abandonnez, gain ARDENIX", 0},
      {2, 1, false, "Désolé, ARDENIX a gagné", 0},  // White has no move: Black won
      {2, 0, false, "Bravo, vous avez gagné", 0},
      {0, 1, true, "Gain des noirs", 0},
  };
  for (const EndCase& c : cases) {
    set_position({{5, WHITE_MAN}, {1, BLACK_MAN}}, WHITE);  // White's man on 5 is blocked by 1
    computer_colour = c.computer_colour;
    form->Humaincontrehumain1->SetChecked(c.two_humans);
    form->fin_de_parties->Hide();
    end_game(form.get(), c.reason);
    EXPECT_EQ(form->qui_gagne->Caption(), c.message) << c.reason;
    EXPECT_EQ(game_result, c.result) << c.reason << " " << int(c.computer_colour);
    EXPECT_TRUE(form->fin_de_parties->Visible());
  }
}

TEST_F(PlayTest, RatedMatchEndsOnceAndResignationClearsIt) {
  set_position({{22, WHITE_MAN}, {1, BLACK_MAN}}, WHITE);
  form->Nom_blanc->SetCaption("Paul");
  match_state = 1;
  computer_colour = 1;
  form->AbandonClick(form.get());
  EXPECT_EQ(match_state, 0);
  EXPECT_EQ(game_result, 0);
  EXPECT_EQ(stop_search, 1);

  match_state = 1;
  end_game(form.get(), 5);
  EXPECT_EQ(match_state, 5);
  EXPECT_EQ(game_result, 2);
  end_game(form.get(), 4);  // the match is over: nothing changes
  EXPECT_EQ(game_result, 2);
  EXPECT_EQ(form->qui_gagne->Caption(), "Temps dépassé, vous gagnez");
}

TEST_F(PlayTest, ForfeitBoundGivesAHumanBelowEighteenHundredTwiceTheTime) {
  struct Case {
    int32_t rating, human_clock, computer_clock;
    int result;
  } cases[] = {{1700, 300, 10, 3}, {1700, 500, 10, 0}, {1900, 300, 10, 0}, {1900, 100, 181, 2}};
  for (const Case& c : cases) {
    set_position({{22, WHITE_MAN}, {1, BLACK_MAN}}, BLACK);  // the computer, Black, to move
    match_state = 1;
    game_result = 3;
    computer_colour = 1;
    white_rating = c.rating;
    time_limit = 178;
    clock_white = c.human_clock;
    clock_black = c.computer_clock;
    check_time_limits(form.get());
    EXPECT_EQ(game_result, c.result) << c.rating << " " << c.human_clock;
  }
}

TEST_F(PlayTest, HumansDrawOfferIsAcceptedOnlyWhenTheEngineSeesNoAdvantage) {
  struct Case {
    int32_t pondering;
    Score score;
    bool accepted;
  } cases[] = {{0, -10, true}, {0, 10, false}, {1, 10, true}, {1, -10, false}};
  for (const Case& c : cases) {
    set_position({{22, WHITE_MAN}, {1, BLACK_MAN}}, WHITE);
    std::memset(piece_count, 0, sizeof piece_count);
    piece_count[WHITE_MAN] = piece_count[BLACK_MAN] = 1;
    pondering = c.pondering;
    last_score = c.score;
    game_result = 3;
    form->Nulrefus->Hide();
    form->ProposernulClick(form.get());
    EXPECT_EQ(game_result == 1, c.accepted);
    EXPECT_EQ(form->Nulrefus->Visible(), !c.accepted);
  }
  form->clic1(100, 100);
  EXPECT_FALSE(form->Nulrefus->Visible());
}

TEST_F(LoopTest, ComputerOffersADrawInAQuietEndingWithAKing) {
  struct Case {
    uint8_t ply;
    int capture_at;  // a recorded capture at this half-move, 0 for none
    bool offered;
  } cases[] = {{30, 0, true}, {20, 0, false}, {30, 10, true}, {30, 11, false}};
  for (const Case& c : cases) {
    set_position({{29, WHITE_KING}, {4, BLACK_KING}, {12, BLACK_MAN}, {21, WHITE_MAN}}, BLACK, c.ply);
    for (int p = 0; p <= c.ply; ++p) game_record[p].captured = p == c.capture_at && p > 0;
    computer_colour = 1;
    computer_to_move = 1;
    stop_when([] { return computer_to_move == 0; });
    run_loop();
    EXPECT_EQ(form->Match_nul->Visible(), c.offered) << int(c.ply) << " " << c.capture_at;
  }
  form->Annul_nul->Click();
  EXPECT_FALSE(form->Match_nul->Visible());
  form->Match_nul->Show();
  form->BitBtn14->Click();
  EXPECT_FALSE(form->Match_nul->Visible());
  EXPECT_EQ(game_result, 1);
  EXPECT_EQ(form->qui_gagne->Caption(), "Match nul !");
}

TEST_F(LoopTest, ForcedMoveIsPlayedEvenAtTheBeginnerLevel) {
  // Black ahead, with one legal move: 14 takes 18.
  set_position({{14, BLACK_MAN}, {10, BLACK_MAN}, {3, BLACK_MAN}, {18, WHITE_MAN}}, BLACK);
  form->Dbutant1->SetChecked(true);
  computer_colour = 1;
  computer_to_move = 1;
  stop_when([] { return computer_to_move == 0; });
  run_loop();
  EXPECT_EQ(engine_result, 0);
  EXPECT_FALSE(form->Zut->Visible());
  EXPECT_EQ(board[18], EMPTY);
  EXPECT_EQ(board[23], BLACK_MAN);
}

TEST_F(LoopTest, TakeBackDuringTheSearchOnTheHumansTimeKeepsTheCommandsPosition) {
  set_initial_position(board);
  record_position();
  for (auto [from, to] : {std::pair{22, 18}, {9, 13}}) {
    board[to] = board[from];
    board[from] = EMPTY;
    ++game_ply;
    record_position();
  }
  record_len = game_ply;
  std::memcpy(shown_board, board, sizeof shown_board);
  side_to_move = WHITE;
  computer_to_move = 0;
  no_ponder = 0;
  form->Ordinateur(form.get());  // two humans: the loop keeps board, not shown_board, between turns
  form->Rflexionsurtempsadverse1->SetChecked(true);
  int calls = 0;
  during_search = [&] {
    if (game_ply != 2 || ++calls < 20) return;  // deep enough to be inside an iteration
    form->Reveniraudbut1->Click();             // Ctrl+F1 while the engine thinks on the human's time
  };
  stop_when([] { return game_ply == 0 && !searching; });
  run_loop();
  EXPECT_EQ(board[22], WHITE_MAN);
  EXPECT_EQ(board[9], BLACK_MAN);
  EXPECT_EQ(board[18], EMPTY);
  EXPECT_EQ(std::memcmp(board, shown_board, sizeof board), 0);
}
