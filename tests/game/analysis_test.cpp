// The game analysis: its passes over the recorded game, the report's lines and marks, the end
// of the analysis, and the report saved and printed.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "record_fixture.h"

namespace fs = std::filesystem;

namespace {

// Thrown from the message hook to get out of run_game_loop once the analysis is done; EXPECT_THROW
// catches it.
struct StopPlay {};

// A file that cannot be opened gives an empty list, so a caller's size or content check fails
// instead of this helper.
std::vector<std::string> file_lines(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// rfind from position 0 can match at the start alone, so the rest of the string is not searched.
bool starts_with(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Wraps the engine's message pump so that a test can step in while a search is running, as a
// user's click would, and feeds hand-made scores to the report writer without any search.
class AnalysisTest : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    form->apply_language(0);
    // The engine calls this hook during its searches. during_search runs first, then the real
    // pump, so a click made by the test is already in effect when the pump returns.
    engine_host.process_messages = [] {
      if (during_search) during_search();
      process_messages();
    };
  }
  void TearDown() override {
    // The hook is static and the tests' lambdas capture their locals by reference, so it must be
    // emptied before the next test searches.
    during_search = nullptr;
    RecordTest::TearDown();
  }
  // The played move and best move with their scores at ply k, in the engine's units.
  void write_line(int k, std::pair<int, int> played, std::pair<int, int> best, int32_t played_score,
                  int32_t best_score, int line_moves = 2) {
    // Record entry k + 1 holds the move played from position k; entry 0 is the starting position.
    // For ply 2 the move goes into entry 3 and record_len becomes 3.
    game_record[k + 1].from = Square(played.first);
    game_record[k + 1].to = Square(played.second);
    record_len = k + 1;
    game_ply = uint8_t(k);
    last_score = Score(best_score);
    MoveRecord m{};
    m.from = Square(best.first), m.to = Square(best.second);
    // The two replies that follow the best move in the engine's line: 11-15 is f6-e5 and 18-11 is
    // d4-f6. The best move itself is passed separately as m.
    pv_table[1][2] = MoveRecord{11, 15, 0, {}, 0};
    pv_table[1][3] = MoveRecord{18, 11, 0, {}, 0};
    // With line_moves 2 the loop starts at 4 and clears nothing; with 1 it clears entry 3; with 0
    // it clears entries 2 and 3. A zero from square is what ends the line.
    for (int i = 2 + line_moves; i <= 3; ++i) pv_table[1][i].from = 0;  // the line ends; its to stays stale
    // The writer takes the played move's score from the opponent's side, hence the minus sign: 40
    // goes in as -40 and is printed as 20, half the engine's units.
    write_analysis_line(form.get(), -played_score, m);
  }
  static inline std::function<void()> during_search;
};

TEST_F(AnalysisTest, TenPliesGiveTenLinesInPlayedOrderThenLegendAndNote) {
  new_game();
  play(kTenPlies);
  form->Analyser(form.get());

  const auto lines = report();
  ASSERT_EQ(lines.size(), 12u);
  const char* played[] = {"c3-d4", "f6-e5", "d4-f6", "g7-e5", "a3-b4", "h6-g5", "b2-c3", "g5-h4", "b4-a5", "e7-f6"};
  // Plies 0 and 1 are both move 1, plies 8 and 9 both move 5; an even ply is White's. The space
  // before the number lets the search match a marked "* 1" as well as a plain " 1".
  for (int k = 0; k < 10; ++k) {
    SCOPED_TRACE(lines[k]);
    const std::string head = std::to_string(k / 2 + 1) + (k % 2 == 0 ? " Blanc: joué : " : " Noir : joué : ");
    EXPECT_NE(lines[k].find(" " + head + played[k] + ";"), std::string::npos);
  }
  EXPECT_TRUE(starts_with(lines[10], "+100 gagne un pion"));
  EXPECT_TRUE(starts_with(lines[11], "(ne pas prendre en compte"));
  EXPECT_EQ(form->ListBox6->Items.Count(), 10);
  // Whether the line carries a mark depends on the scores the search finds, so both forms are
  // accepted.
  EXPECT_TRUE(starts_with(form->ListBox6->Items[0], " 1 Blancs: c3-d4; score: ") ||
              starts_with(form->ListBox6->Items[0], "* 1 Blancs: c3-d4; score: "));

  // White's capture at ply 2 was the only legal move: the engine's move is the played one,
  // with the same score twice and no mark.
  const std::string forced = lines[2];
  EXPECT_EQ(forced.substr(0, 3), " 2 ") << forced;
  // 8 is the length of "score : ", and 26 that of "meilleur : d4-f6; score : ". The first "score :
  // " in the line belongs to the played move.
  const size_t p = forced.find("score : ") + 8, b = forced.find("meilleur : d4-f6; score : ");
  ASSERT_NE(b, std::string::npos) << forced;
  // The right side runs to the end of the line, so the comparison also proves that no variation
  // follows the best score.
  EXPECT_EQ(forced.substr(p, forced.find(';', p) - p), forced.substr(b + 26));

  // The passes end on the first position, the menus waiting for the end of the analysis.
  EXPECT_EQ(game_ply, 0);
  // Squares are numbered from 1, so the 32 bytes compared start at board + 1.
  EXPECT_EQ(std::memcmp(board + 1, game_record[0].squares, 32), 0);
  EXPECT_EQ(game_analysis_mode, 0);
  EXPECT_TRUE(Form4->Visible());
  EXPECT_FALSE(form->Dbuteruneanalyse1->Enabled());
  EXPECT_TRUE(form->Terminerlanalyse1->Enabled());
  // Thinking on the opponent's time is switched off for the analysis; ending it with Button4Click
  // must bring the mark back, as checked below.
  EXPECT_FALSE(form->Rflexionsurtempsadverse1->Checked());

  form->Button4Click(form.get());
  EXPECT_FALSE(Form4->Visible());
  EXPECT_TRUE(form->Learn->Visible());
  EXPECT_TRUE(form->Dbuteruneanalyse1->Enabled());
  EXPECT_FALSE(form->Terminerlanalyse1->Enabled());
  EXPECT_FALSE(form->Arrtercettephase1->Enabled());
  EXPECT_TRUE(form->Rflexionsurtempsadverse1->Checked());
  EXPECT_EQ(side_to_move, WHITE);  // White plays the first recorded move from here
  EXPECT_EQ(computer_colour, BLACK);
}

TEST_F(AnalysisTest, TheSavedReportHoldsTheMoveLinesOnly) {
  new_game();
  play(kTenPlies);
  form->Analyser(form.get());
  fs::create_directories(dir / "reports");
  answer_dialogs_with((dir / "reports" / "analyse.txt").string());
  form->Button3Click(form.get());
  const auto saved = file_lines(dir / "reports" / "analyse.txt");
  const auto lines = report();
  EXPECT_EQ(saved, std::vector<std::string>(lines.begin(), lines.begin() + 10));
  EXPECT_EQ(fs::current_path(), dir);  // the dialog's folder is left again

  EXPECT_EQ(boxes, std::vector<std::string>{});
  // The folder does not exist, so opening the file fails: one error box, and the current folder is
  // unchanged.
  answer_dialogs_with((dir / "missing" / "analyse.txt").string());
  form->Button3Click(form.get());
  EXPECT_EQ(boxes, std::vector<std::string>{"Erreur: Impossible d'ouvrir ce fichier"});
  EXPECT_EQ(fs::current_path(), dir);
}

// The cases sit around the limits. A gap of 60 units gives no mark, 101 does, and -3 against -200
// shows that the size of the gap counts, not its sign. At 29900 against 30100 both scores win and
// the mark is dropped; one unit less, 29899, brings it back.
TEST_F(AnalysisTest, LinesMarkAMuchBetterMoveUnlessBothScoresWin) {
  struct Case {
    int ply;
    std::pair<int, int> played, best;
    int32_t played_score, best_score;
    const char* line;
  } cases[] = {
      {0, {22, 18}, {22, 18}, 40, 40, " 1 Blanc: joué : c3-d4; score : 20; meilleur : c3-d4; score : 20"},
      {1, {11, 15}, {12, 16}, -20, 40, " 1 Noir : joué : f6-e5; score : -10; meilleur : h6-g5; score : 20"},
      {2, {22, 18}, {23, 19}, 0, 101,
       "* 2 Blanc: joué : c3-d4; score :  0; meilleur : e3-f4; score : 50 ->( f6-e5 d4-f6 ....)"},
      {2, {22, 18}, {23, 19}, -3, -200,
       "* 2 Blanc: joué : c3-d4; score : -1; meilleur : e3-f4; score : -100 ->( f6-e5 d4-f6 ....)"},
      {2, {22, 18}, {23, 19}, 29900, 30100, " 2 Blanc: joué : c3-d4; score : 14950; meilleur : e3-f4; score : 15050"},
      {2, {22, 18}, {23, 19}, 29899, 30100,
       "* 2 Blanc: joué : c3-d4; score : 14949; meilleur : e3-f4; score : 15050 ->( f6-e5 d4-f6 ....)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    write_line(c.ply, c.played, c.best, c.played_score, c.best_score);
    // New lines go in at the top, so the line just written is item 0 even though earlier cases are
    // still listed. The analysis works backwards from the last position, which leaves the moves in
    // played order.
    EXPECT_EQ(Form4->ListBox1->Items[0], c.line);
    const bool marked = c.line[0] == '*';
    EXPECT_EQ(form->ListBox6->Items[0][0] == '*', marked);
    // The short list never shows the variation, marked or not.
    EXPECT_EQ(form->ListBox6->Items[0].find("->("), std::string::npos);
  }
}

TEST_F(AnalysisTest, TheVariationShowsOnlyTheMovesTheEngineLineHolds) {
  const std::pair<int, const char*> cases[] = {
      {2, "* 2 Blanc: joué : c3-d4; score :  0; meilleur : e3-f4; score : 50 ->( f6-e5 d4-f6 ....)"},
      {1, "* 2 Blanc: joué : c3-d4; score :  0; meilleur : e3-f4; score : 50 ->( f6-e5 ....)"},
      {0, "* 2 Blanc: joué : c3-d4; score :  0; meilleur : e3-f4; score : 50"},  // a book move: no line
  };
  for (const auto& [moves, line] : cases) {
    SCOPED_TRACE(moves);
    // The scores 0 and 101 earn the mark in all three cases, so only the length of the engine's
    // line changes the text.
    write_line(2, {22, 18}, {23, 19}, 0, 101, moves);
    EXPECT_EQ(Form4->ListBox1->Items[0], line);
  }
}

TEST_F(AnalysisTest, EveryLanguageHasItsLongAndShortLines) {
  struct Case {
    int language;
    const char* long_line;
    const char* short_line;
  } cases[] = {
      {3, "* 1 Pretas : jogou : f6-e5; valor : -10; melhor : h6-g5; valor : 50 ->( f6-e5 d4-f6 ....)",
       "* 1 Pretas : f6-e5; valor : -10; melhor : h6-g5; valor : 50"},
      {4, "* 1 Negras : jogou : f6-e5; Puntuación : -10; melhor : h6-g5; valor : 50 ->( f6-e5 d4-f6 ....)",
       "* 1 Negras : f6-e5; Puntuación : -10; melhor : h6-g5; valor : 50"},
      {1, "* 1 Black : played : f6-e5; score : -10; best : h6-g5; score : 50 ->( f6-e5 d4-f6 ....)",
       "* 1 Black : f6-e5; score : -10 ; best : h6-g5; score : 50"},
      {0, "* 1 Noir : joué : f6-e5; score : -10; meilleur : h6-g5; score : 50 ->( f6-e5 d4-f6 ....)",
       "* 1 Noirs : f6-e5; score: -10 ; meilleur: h6-g5; score: 50"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    form->apply_language(c.language);
    // -20 against 100 is a gap of 120, enough for the mark, so the long line of each language also
    // shows its variation.
    write_line(1, {11, 15}, {12, 16}, -20, 100);
    EXPECT_EQ(Form4->ListBox1->Items[0], c.long_line);
    EXPECT_EQ(form->ListBox6->Items[0], c.short_line);
  }
  form->apply_language(4);  // Spanish reports carry the English note and legend
  // The lines written by the loop are cleared, leaving the header's legend and note alone in the
  // report.
  Form4->ListBox1->Items.Clear();
  write_analysis_header(form.get());
  EXPECT_EQ(report(), (std::vector<std::string>{
                          "+100 wins a man ; -100 loses a man ; * at the begining means that there was a very better move",
                          "(don't consider the last and the first moves). Wait a few second - Analysing"}));
}

TEST_F(AnalysisTest, AGameEndedByTakingTheLastPieceIsAnalysedFromTheCapture) {
  set_position({{22, WHITE_MAN}, {18, BLACK_MAN}}, WHITE);
  play({{22, 15}});  // the last Black man taken
  side_to_move = BLACK;
  form->Analyser(form.get());
  const auto lines = report();
  ASSERT_EQ(lines.size(), 3u);  // the capture, legend and note
  EXPECT_NE(lines[0].find(" 1 Blanc: joué : c3-e5"), std::string::npos) << lines[0];
  EXPECT_EQ(game_ply, 0);
  EXPECT_EQ(side_to_move, WHITE);
}

// The played move's score in a report line ("joué : c3-d4; score : N").
int played_score_of(const std::string& line) {
  // The first match is the played move's score, as it stands before the best move's. 10 is the
  // length of "; score : ". A line without it gives 0, which fails both the > 150 and the < -150
  // checks.
  const size_t at = line.find("; score : ");
  return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + 10);
}

// A game that ends with White to move: its last position is searched for White, so White's lead
// is White's score there, Black's last move scores as Black's loss and White's as White's gain.
TEST_F(AnalysisTest, TheLastPositionIsSearchedForTheSideToMoveThere) {
  set_position({{21, WHITE_MAN}, {22, WHITE_MAN}, {23, WHITE_MAN}, {24, WHITE_MAN}, {1, BLACK_MAN}}, WHITE);
  // Two plies make positions 0, 1 and 2; White is to move again in position 2, the last one.
  play({{22, 18}, {1, 5}});
  form->Analyser(form.get());
  // This limit is in engine units and the report halves them, so 300 here corresponds to the 150
  // used on the lines below.
  EXPECT_GT(analysis_scores[2], 300);  // three men up, from White's side
  const auto lines = report();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_GT(played_score_of(lines[0]), 150) << lines[0];
  EXPECT_NE(lines[1].find(" 1 Noir : joué : b8-a7"), std::string::npos) << lines[1];
  EXPECT_LT(played_score_of(lines[1]), -150) << lines[1];
}

TEST_F(AnalysisTest, NoPlayedMoveNoAnalysis) {
  new_game();
  form->Analyser(form.get());
  EXPECT_FALSE(Form4->Visible());
  EXPECT_TRUE(report().empty());
  EXPECT_TRUE(form->Dbuteruneanalyse1->Enabled());
}

TEST_F(AnalysisTest, EndingTheAnalysisDuringAPassFinishesThatPassOnly) {
  new_game();
  play(kTenPlies);
  int searches = 0;
  during_search = [&] {
    // The hook runs many times in one search; the counter is raised only when the first two
    // conditions hold, so the button is clicked once, at the first call in position 8.
    if (game_analysis_mode && game_ply == 8 && searches++ == 0) form->Button4Click(form.get());
  };
  form->Analyser(form.get());
  EXPECT_EQ(game_ply, 7);  // the pass of position 8 wrote its line and stepped back
  const auto lines = report();
  ASSERT_EQ(lines.size(), 4u);  // the lines of positions 9 and 8, legend, note
  EXPECT_NE(lines[0].find(" 5 Blanc: joué : b4-a5"), std::string::npos) << lines[0];
  EXPECT_FALSE(Form4->Visible());
  EXPECT_TRUE(form->Learn->Visible());
  EXPECT_EQ(side_to_move, BLACK);  // Black plays g5-h4 from position 7, and the user plays it
  EXPECT_EQ(computer_colour, WHITE);
  EXPECT_TRUE(form->Dbuteruneanalyse1->Enabled());
}

TEST_F(AnalysisTest, TheMenuCommandRunsTheAnalysisOutsideTheSearchItInterrupts) {
  new_game();
  play(kTenPlies);
  // With the user to move and thinking on the opponent's time allowed, the game loop ponders, and
  // the click can land inside that search.
  computer_to_move = 0;
  no_ponder = 0;
  form->Rflexionsurtempsadverse1->SetChecked(true);
  clock_step = 0;
  int starts = 0;
  during_search = [&] {
    if (pondering == 1 && game_analysis_mode == 0 && starts++ == 0) {
      // The stray king must not reach the analysis, which has to start from the recorded
      // positions; the comparison with record 0 at the end proves it.
      board[5] = WHITE_KING;  // what a search leaves on the board mid-way
      form->Dbuteruneanalyse1->Click();
    }
  };
  Application->MessageHook = [&] {
    // Twelve lines are ten moves, the legend and the note. Mode 0 alone would not do, since it
    // also holds before the analysis starts.
    if (starts > 0 && game_analysis_mode == 0 && report().size() == 12) throw StopPlay{};
  };
  EXPECT_THROW(run_game_loop(form.get()), StopPlay);
  EXPECT_EQ(starts, 1);
  EXPECT_NE(report()[0].find(" 1 Blanc: joué : c3-d4"), std::string::npos);
  EXPECT_EQ(std::memcmp(board + 1, game_record[0].squares, 32), 0);
}

TEST_F(AnalysisTest, ThePrintedReportGoesToTheSpooler) {
  // The "%s" must be printed as it stands: a name used as a format string would lose it or read a
  // missing argument.
  std::strcpy(white_name, "Paul %s");
  std::strcpy(black_name, "Ardenix");
  new_game();
  play(kTenPlies);
  form->Analyser(form.get());
  fs::create_directories(dir / "bin");
  std::ofstream(dir / "bin" / "lp") << "#!/bin/sh\n/bin/cat > '" << (dir / "job").string() << "'\n";
  fs::permissions(dir / "bin" / "lp", fs::perms::owner_all);
  // Copied into a string, since the pointer from getenv may no longer be valid after setenv.
  const std::string old_path = std::getenv("PATH");
  setenv("PATH", (dir / "bin").c_str(), 1);
  TCommonDialog::Hook = [](TCommonDialog&) { return true; };
  form->Button3aClick(form.get());
  setenv("PATH", old_path.c_str(), 1);
  const auto job = file_lines(dir / "job");
  // Three blank lines, the names, the legend and ten moves make 15; the note is not printed.
  ASSERT_EQ(job.size(), 15u);
  EXPECT_EQ(job[0] + job[1] + job[2], "");
  // "Paul %s" has 7 characters, so 25 spaces put the second name at column 32.
  EXPECT_EQ(job[3], "Paul %s" + std::string(25, ' ') + "Ardenix");
  EXPECT_TRUE(starts_with(job[4], "+100 gagne un pion"));
  EXPECT_EQ(job[5], report()[0]);
  EXPECT_EQ(job[14], report()[9]);
  EXPECT_EQ(boxes, std::vector<std::string>{});
}

}  // namespace
