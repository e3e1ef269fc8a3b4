// Games as text: the export's layout, the printed game, the thinking list, and the import that
// replays a text file's moves by matching legal moves.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "game_text.h"
#include "record_fixture.h"
#include "runtime_texts.h"
#include "text_import.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty vector, which the callers notice by the number of
// lines or by at(). The newline that ends the last line adds no empty element.
std::vector<std::string> file_lines(const fs::path& p) {
  std::ifstream in(p);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// Nine complete moves, captures among them, and a tenth White move.
const MovePairs kNineteenPlies{{24, 19}, {9, 13},  {19, 15}, {11, 18}, {23, 14}, {10, 17}, {21, 14},
                               {6, 9},   {28, 24}, {9, 18},  {22, 15}, {8, 11},  {15, 8},  {4, 11},
                               {26, 22}, {11, 16}, {25, 21}, {3, 8},   {27, 23}};

// Adds to the record tests fixed player names, a game without a result, and helpers that drive the
// export, print and import commands through their dialogs.
class TextFilesTest : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    form->Nom_blanc->SetCaption("Paul");
    form->Nom_noir->SetCaption("Ardenix");
    // With 3 the header ends in a blank after the names; 0, 1 and 2 would add a score to the
    // header lines compared below.
    game_result = 3;
  }
  void TearDown() override {
    // An empty old_path means use_spooler did not run, so PATH is left alone. Otherwise later
    // tests would inherit a PATH that holds just this test's folder.
    if (!old_path.empty()) setenv("PATH", old_path.c_str(), 1);
    RecordTest::TearDown();
  }
  // Plays the moves from a new game, exports them to game.txt and returns its lines. The game
  // stays in play afterwards, so a test can go on from it, take moves back or read its move list.
  // Exporting must leave the current directory as it was.
  std::vector<std::string> exported(const MovePairs& moves) {
    new_game();
    play(moves);
    answer_dialogs_with((dir / "game.txt").string());
    form->Crerunfichiertexte1Click(form.get());
    EXPECT_EQ(fs::current_path(), dir);
    return file_lines(dir / "game.txt");
  }
  // A recording spooler; printing answers the print dialog with OK.
  void use_spooler(const std::string& script) {
    fs::create_directories(dir / "bin");
    std::ofstream(dir / "bin" / "lp") << "#!/bin/sh\n" << script << "\n";
    fs::permissions(dir / "bin" / "lp", fs::perms::owner_all);
    // Saved before the change below, for TearDown. Call this helper once per test: a second call
    // would save the replaced PATH as the old one.
    old_path = std::getenv("PATH");
    // PATH becomes this single folder, so the lp found is the script written above, and removing
    // that script leaves no lp to be found.
    setenv("PATH", (dir / "bin").c_str(), 1);
    TCommonDialog::Hook = [](TCommonDialog&) { return true; };
  }
  void import_file(const std::string& content) {
    // Binary mode keeps the line ends exactly as given, so tests can import texts with CR LF or
    // with LF alone.
    std::ofstream(dir / "in.txt", std::ios::binary) << content;
    answer_dialogs_with((dir / "in.txt").string());
    form->Ouvrirunfichiertexte1Click(form.get());
  }
  std::vector<std::string> move_list() const { return form->ListBox1->Items.Lines(); }
  std::string old_path;
};

// Seven plies make three complete moves and White's fourth, all on one line. Each entry is
// followed by two blanks, including the last.
TEST_F(TextFilesTest, ExportWritesHeaderMarkerAndMovesFourToALine) {
  auto lines = exported(MovePairs(kTenPlies.begin(), kTenPlies.begin() + 7));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Paul-Ardenix ");
  EXPECT_EQ(lines[1], "Ardenix144");
  EXPECT_EQ(lines[2], " 1.c3-d4 f6-e5   2.d4xf6 g7xe5   3.a3-b4 h6-g5   4.b2-c3  ");  // White's last move too

  // Taken back to the same place: the list goes on with Black's reply, which is not written.
  exported(kTenPlies);
  // Three of the ten plies are taken back, leaving the seven exported before. The expected line is
  // the same, so the export stops at the current ply and not at the end of the move list.
  for (int i = 0; i < 3; ++i) form->reprise(form.get());
  answer_dialogs_with((dir / "game.txt").string());
  form->Crerunfichiertexte1Click(form.get());
  EXPECT_EQ(file_lines(dir / "game.txt").at(2), " 1.c3-d4 f6-e5   2.d4xf6 g7xe5   3.a3-b4 h6-g5   4.b2-c3  ");

  // Nineteen plies are nine complete moves and a tenth by White: entries 1 to 4, 5 to 8 and 9 to
  // 10 fill three lines, which with the header and the marker makes five.
  lines = exported(kNineteenPlies);
  const auto ml = move_list();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2], " 1.g3-f4 b6-a5   2.f4-e5 f6xd4  " + ml[2] + "  " + ml[3] + "  ");
  EXPECT_EQ(lines[3], ml[4] + "  " + ml[5] + "  " + ml[6] + "  " + ml[7] + "  ");
  EXPECT_EQ(lines[4], ml[8] + "  10.f2-e3  ");  // the tenth move: White's alone
}

// The names contain %s and %n, which must come out unchanged: a header built by using them as a
// format string would fail here. Results 2, 1 and 0 give the scores 2-0, 1-1 and 0-2 after two
// blanks.
TEST(GameText, HeaderCarriesTheResultAndNamesStayText) {
  struct Case {
    int32_t result;
    const char* header;
  } cases[] = {{3, "A%s-B%n "}, {2, "A%s-B%n  2-0"}, {1, "A%s-B%n  1-1"}, {0, "A%s-B%n  0-2"}};
  for (const Case& c : cases) EXPECT_EQ(game_text_header("A%s", "B%n", c.result), c.header);
}

TEST_F(TextFilesTest, AnExportThatCannotBeWrittenSaysSo) {
  new_game();
  play(kTenPlies);
  answer_dialogs_with((dir / "no such folder" / "game.txt").string());
  form->Crerunfichiertexte1Click(form.get());
  EXPECT_EQ(boxes, std::vector<std::string>{"Erreur: Impossible d'ouvrir ce fichier"});
  EXPECT_EQ(fs::current_path(), dir);
}

TEST_F(TextFilesTest, PrintingSendsNamesAndCompleteMovesThreeToALine) {
  // The script names cat by its full path because PATH no longer leads to it. The redirection
  // overwrites the job file, so the second print below replaces the first.
  use_spooler("/bin/cat > '" + (dir / "job").string() + "'");
  new_game();
  play(MovePairs(kNineteenPlies.begin(), kNineteenPlies.begin() + 14));  // 7 complete moves
  form->Imprimer1Click(form.get());
  const auto job = file_lines(dir / "job");
  // Seven moves at three to a line take three lines, the last with one move; the names come before
  // them.
  ASSERT_EQ(job.size(), 4u);
  EXPECT_EQ(job[0], "Paul - Ardenix");
  EXPECT_EQ(job[1], move_list()[0] + " " + move_list()[1] + " " + move_list()[2] + " ");
  EXPECT_EQ(job[3], move_list()[6] + " ");
  EXPECT_TRUE(boxes.empty());

  // The fifteenth ply is White's eighth move. It joins the seventh on the last line, without a
  // reply.
  play({{kNineteenPlies[14].first, kNineteenPlies[14].second}});  // White moves last: that move is printed
  form->Imprimer1Click(form.get());
  EXPECT_EQ(file_lines(dir / "job").at(3), move_list()[6] + "  8.d2-c3 ");
}

// Two failures with different messages: an lp that exists but exits with 1 means the job was
// refused, and a missing lp means there is no printing system. The game stays at its tenth ply in
// both.
TEST_F(TextFilesTest, NoPrintingSystemOrARefusedJobGivesOneMessage) {
  new_game();
  play(kTenPlies);
  use_spooler("exit 1");
  form->Imprimer1Click(form.get());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("refusé"), std::string::npos) << boxes[0];
  fs::remove(dir / "bin" / "lp");
  boxes.clear();
  form->Imprimer1Click(form.get());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("aucun système d'impression"), std::string::npos) << boxes[0];
  EXPECT_EQ(game_ply, 10);
  form->language_command(lang::kEnglish);  // the question was English: so is the answer
  boxes.clear();
  form->Imprimer1Click(form.get());
  EXPECT_EQ(boxes, std::vector<std::string>{"Error: Cannot print: no printing system is installed (command lp)."});
}

// The percent signs must reach the file as they stand, so the list lines have to be written as
// text and not as a format.
TEST_F(TextFilesTest, TheThinkingListGoesToBestmove) {
  form->ListBox2->Items.Add("Profondeur 7 %s %n");
  form->ListBox2->Items.Add("c3-d4 12");
  form->Best1Click(form.get());
  EXPECT_EQ(file_lines(dir / "Bestmove.txt"), (std::vector<std::string>{"Profondeur 7 %s %n", "c3-d4 12"}));
}

// Exports a game, puts another in its place, imports the first again and compares positions, moves
// and names with the copy taken before.
TEST_F(TextFilesTest, AnExportedGameImportsBackToTheSameGame) {
  exported(kNineteenPlies);
  const auto exported_list = move_list();
  GameRecordEntry played[19];
  // Copied now because the new game overwrites the record. Entry 0 is the starting position, so
  // the nineteen plies are entries 1 to 19.
  std::memcpy(played, game_record + 1, sizeof played);

  // A different name and a different first move make sure the checks cannot succeed on what the
  // exported game left behind.
  form->Nom_blanc->SetCaption("x");
  new_game();
  play({{24, 20}});
  answer_dialogs_with((dir / "game.txt").string());
  form->Ouvrirunfichiertexte1Click(form.get());
  EXPECT_EQ(game_ply, 19);  // every move, White's last one included
  EXPECT_EQ(record_len, 19);
  EXPECT_EQ(side_to_move, BLACK);
  EXPECT_EQ(move_list(), exported_list);
  for (int k = 0; k < 19; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(std::memcmp(game_record[k + 1].squares, played[k].squares, 32), 0);
    EXPECT_EQ(game_record[k + 1].from, played[k].from);
  }
  EXPECT_EQ(form->Nom_blanc->Caption(), "Paul");
  EXPECT_EQ(form->Nom_noir->Caption(), "Ardenix");  // the name as exported, without the header's blank
  EXPECT_STREQ(game_record[game_ply].black_name, "Ardenix");
  EXPECT_EQ(std::memcmp(shown_board, board, sizeof board), 0);
  EXPECT_EQ(fs::current_path(), dir);
}

// The result of the game that ended belongs to it: the game opened or imported after it is
// exported without a result.
TEST_F(TextFilesTest, AGameOpenedAfterAFinishedOneIsExportedWithoutItsResult) {
  // Exports the current game and returns its first line, where the result would appear.
  auto header = [&] {
    answer_dialogs_with((dir / "game.txt").string());
    form->Crerunfichiertexte1Click(form.get());
    return file_lines(dir / "game.txt").at(0);
  };
  fs::create_directories(dir / "Sauve");
  write_game("Sauve/saved.dam", {"22-18"}, 1, 5, 0);
  new_game();
  play(MovePairs(kNineteenPlies.begin(), kNineteenPlies.begin() + 4));
  end_game(form.get(), 1);  // drawn
  EXPECT_EQ(header(), "Paul-Ardenix  1-1");
  answer_dialogs_with((dir / "Sauve" / "saved.dam").string());
  form->ouvre(form.get());
  EXPECT_EQ(header(), "Paul-Ardenix ");

  // Sets the drawn result again, because opening the saved game has already cleared it; without
  // this the import would have no result to drop.
  end_game(form.get(), 1);
  std::ofstream(dir / "in.txt") << "Anne-Luc \nArdenix144\n 1.c3-d4 f6-e5  \n";
  answer_dialogs_with((dir / "in.txt").string());
  form->Ouvrirunfichiertexte1Click(form.get());
  EXPECT_EQ(header(), "Anne-Luc ");  // one blank: the imported name has none of its own
}

TEST_F(TextFilesTest, AnIllegalMoveIsSkippedAndTheSideToMoveKept) {
  // The third entry is not legal (White must take); the fourth is White's capture.
  import_file("A-B \r\nArdenix144\r\n 1.c3-d4 f6-e5   2.g3-h4 d4xf6  \r\n");
  EXPECT_EQ(game_ply, 3);
  EXPECT_EQ(record_len, 3);
  // The capture 18x11 is the third ply played, although the text has it in Black's column: the
  // refused g3-h4 did not pass the turn. It removes the man on 15 and is listed as White's second
  // move.
  EXPECT_EQ(game_record[3].from, 18);
  EXPECT_EQ(game_record[3].to, 11);
  EXPECT_EQ(board[15], EMPTY);
  EXPECT_EQ(board[11], WHITE_MAN);
  EXPECT_EQ(side_to_move, BLACK);
  EXPECT_EQ(move_list(), (std::vector<std::string>{" 1.c3-d4 f6-e5", " 2.d4xf6 "}));
}

TEST_F(TextFilesTest, TheImportChangesNothingWithoutAGame) {
  new_game();
  play(kTenPlies);
  const auto before = move_list();
  // Eleven entries: the starting position and the ten plies played. The check below compares them
  // byte for byte, along with the move list, the ply and the current directory.
  GameRecordEntry record[11];
  std::memcpy(record, game_record, sizeof record);
  auto unchanged = [&] {
    EXPECT_EQ(game_ply, 10);
    EXPECT_EQ(move_list(), before);
    EXPECT_EQ(std::memcmp(record, game_record, sizeof record), 0);
    EXPECT_EQ(fs::current_path(), dir);
  };

  answer_dialogs_with((dir / "missing.txt").string());
  form->Ouvrirunfichiertexte1Click(form.get());
  EXPECT_EQ(boxes, std::vector<std::string>{"Erreur: Impossible d'ouvrir ce fichier"});
  unchanged();

  // Two games: the chooser is answered by Cancel, then by OK with no line chosen.
  const std::string two = "A-B \r\n 1.a3-b4\r\n\r\nC-D \r\n 1.c3-d4\r\n";
  for (TBitBtn* button : {form->ListeCancel, form->ListeOK}) {
    SCOPED_TRACE(button->Name());
    // The hook runs while the import waits for the chooser, and clicks just when the panel is
    // visible. OK without a selected line must act like Cancel.
    Application->MessageHook = [&] {
      if (form->Panel2->Visible()) button->Click();
    };
    import_file(two);
    EXPECT_FALSE(form->Panel2->Visible());
    unchanged();
  }
}

TEST_F(TextFilesTest, TheChooserOffersEachGameAndReadsTheChosenOne) {
  std::vector<std::string> offered;
  form->Learn->Show();  // "Apprendre ?" left by an analysis: the chooser shows over it
  bool over_learn = false;
  Application->MessageHook = [&] {
    if (!form->Panel2->Visible()) return;
    const auto& c = form->Controls();
    // A later place in the control list is taken as lying above, so the chooser has to come after
    // the Learn panel.
    over_learn = std::find(c.begin(), c.end(), form->Panel2) > std::find(c.begin(), c.end(), form->Learn);
    offered = form->ListBox16->Items.Lines();
    // Lines count from 0, so this picks the second game, Chloe against Denis. The first game's
    // score does not appear in the offered lines.
    form->ListBox16->ClickLine(1);
    form->ListeOK->Click();
  };
  import_file("Anne-Bruno  0-2\r\n 1.a3-b4\r\n\r\nChloe-Denis \r\n 1.c3-d4 f6-e5\r\n");
  EXPECT_EQ(offered, (std::vector<std::string>{" 1:Anne                Bruno               ",
                                               " 2:Chloe               Denis               "}));
  EXPECT_TRUE(over_learn);
  EXPECT_EQ(form->Nom_blanc->Caption(), "Chloe");
  EXPECT_EQ(game_ply, 2);
  EXPECT_EQ(move_list(), std::vector<std::string>{" 1.c3-d4 f6-e5"});
}

}  // namespace
