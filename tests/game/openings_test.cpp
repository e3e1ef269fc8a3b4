// The opening lists in the window: start-up, the editors, libraries saved and switched, and
// the book in play.
#include <filesystem>
#include <fstream>
#include <set>

#include "files.h"
#include "game_fixture.h"
#include "game_record.h"
#include "host.h"
#include "think.h"

namespace fs = std::filesystem;

namespace {

// Runs the opening editors through a form and two list windows, Form2 for White and Form3 for
// Black, against list files written in a scratch folder. SetUp puts the files there, start loads
// them, and the tests then click controls and compare three things: the lists in the windows, the
// files on disk and the message boxes gathered in boxes. File dialogs are answered by a hook that
// reads chosen, so a test sets chosen before the click that opens one. BookPlayTest builds on the
// same fixture but copies in the shipped lists and asks think for moves.
const std::vector<std::string> kWhite = {"22-18 11-15 18-11 ", "22-18 10-14 ", "24-19  9-13 "};
const std::vector<std::string> kBlack = {"22-18 11-15 ", "22-18 12-16 ", "23-19  9-14 "};

class OpeningsTest : public GameTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because write places its files under dir, which the base class
    // provides. The lists must be on disk before a test calls start, since that is when they are
    // loaded.
    GameTest::SetUp();
    write("ouvert_b.ouv", kWhite);
    write("ouvert_n.ouv", kBlack);
    write("Parametres/Vif.ovv", {"vif"});
    write("Parametres/Vif_b.ouv", {"21-17 "});
    write("Parametres/Vif_n.ouv", {"21-17 10-14 "});
    // Stands in for the user at a dialog: it counts the call, notes the current folder at that
    // moment and returns false, a cancel, when chosen is empty. The cast is unchecked, so a dialog
    // answered with a name has to be a TFileDialog.
    TCommonDialog::Hook = [this](TCommonDialog& d) {
      ++dialogs;
      dialog_dir = fs::current_path();
      if (chosen.empty()) return false;
      static_cast<TFileDialog&>(d).FileName = chosen;
      return true;
    };
  }
  void TearDown() override {
    // The hook is static and captures this fixture, so it is cleared before the fixture goes away.
    TCommonDialog::Hook = nullptr;
    GameTest::TearDown();
  }
  // The start-up of play; its boxes (no learned table, no endgame tables here) are not ours.
  void start() {
    start_up();
    boxes.clear();
  }
  void write(const std::string& name, const std::vector<std::string>& lines) {
    // ASSERT_TRUE returns from this helper alone: a failed write marks the test as failed, but the
    // caller runs on.
    ASSERT_TRUE(write_text_lines((dir / name).string(), lines));
  }
  std::vector<std::string> lines(const std::string& name) {
    std::vector<std::string> l;
    EXPECT_TRUE(read_text_lines((dir / name).string(), l)) << name;
    return l;
  }
  static std::vector<std::string> sorted(std::vector<std::string> l) {
    std::sort(l.begin(), l.end());
    return l;
  }
  // The game so far as moves in the record.
  void play_record(const std::vector<std::pair<int, int>>& moves) {
    // Entry 0 stays unused: move i goes to entry i + 1, so {22,18} and {9,13} fill entries 1 and
    // 2, game_ply becomes 2 and the side is 2 % 2 = 0, White again. The board is not touched; a
    // test that needs the pieces moved does that itself.
    for (size_t i = 0; i < moves.size(); ++i) {
      game_record[i + 1].from = Square(moves[i].first);
      game_record[i + 1].to = Square(moves[i].second);
    }
    game_ply = uint8_t(moves.size());
    side_to_move = Side(moves.size() % 2);
  }
  std::string chosen;  // the file name the next dialog returns, empty: cancelled
  int dialogs = 0;
  fs::path dialog_dir;
};

TEST_F(OpeningsTest, StartUpLoadsBothListsSortedAndCutsOverlongLines) {
  std::string long_line;
  // Six characters a hundred times make 600, of which 511 are kept. The line starts with 22, so it
  // sorts ahead of "23-19  9-14 " and is found at index 0.
  for (int i = 0; i < 100; ++i) long_line += "22-18 ";
  write("ouvert_n.ouv", {"23-19  9-14 ", long_line});
  start();
  EXPECT_EQ(Form2->Liste_Ouvertures->Items.Lines(), sorted(kWhite));
  ASSERT_EQ(Form3->Liste_Ouvertures->Items.Count(), 2);
  EXPECT_EQ(Form3->Liste_Ouvertures->Items[0].size(), 511u);
}

TEST_F(OpeningsTest, AMissingListStartsEmpty) {
  fs::remove(dir / "ouvert_b.ouv");
  start();
  EXPECT_EQ(Form2->Liste_Ouvertures->Items.Count(), 0);
  EXPECT_EQ(Form3->Liste_Ouvertures->Items.Count(), 3);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(OpeningsTest, TheEditorOpensWithTheGamesLineAndEditsItsList) {
  start();
  play_record({{22, 18}, {9, 13}});
  form->Ouverturespourlesblancs1Click(form.get());
  EXPECT_TRUE(Form2->Visible());
  EXPECT_TRUE(Form2->Fiche_Ouvertures->Visible());
  // A square below 10 is padded to two places, hence the double space before 9, and each move ends
  // with a space. Both windows receive the line, though the White editor is the one opened.
  EXPECT_EQ(Form2->Nouvelle_Ouverture->Text(), "22-18  9-13 ");
  EXPECT_EQ(Form3->Nouvelle_Ouverture->Text(), "22-18  9-13 ");

  Form2->Valide_Ouverture->Click();
  // A space sorts before a digit, so " 9-13" goes ahead of "10-14" and the new line takes index 0.
  // That pushes "24-19  9-13 " from index 2 to 3, the line clicked next.
  EXPECT_EQ(Form2->Liste_Ouvertures->Items.IndexOf("22-18  9-13 "), 0);  // its sorted place
  Form2->Liste_Ouvertures->ClickLine(3);
  EXPECT_EQ(Form2->Nouvelle_Ouverture->Text(), "24-19  9-13 ");
  Form2->Effacer->Click();
  EXPECT_EQ(Form2->Nouvelle_Ouverture->Text(), "");
  EXPECT_EQ(Form2->Liste_Ouvertures->Items.IndexOf("24-19  9-13 "), -1);
  EXPECT_EQ(Form2->Liste_Ouvertures->Items.Count(), 3);
  EXPECT_EQ(lines("ouvert_b.ouv"), kWhite);  // not saved yet
}

// A line is changed as a user does it: click it, edit the text, Add the new line, Delete the old
// one. The new line sorts before the old one, which stays the selected line.
TEST_F(OpeningsTest, ChangingALineReplacesThatLineAlone) {
  start();
  form->Ouverturespourlesblancs1Click(form.get());
  TListBox* list = Form2->Liste_Ouvertures;
  list->ClickLine(list->Items.IndexOf("24-19  9-13 "));
  Form2->Nouvelle_Ouverture->SetText("22-17  9-13 ");
  Form2->Valide_Ouverture->Click();
  // The insertion moves the old line from index 2 to 3, and the selection has to move with it.
  // Were it to stay at 2, Delete would remove "22-18 11-15 18-11 " instead.
  EXPECT_EQ(list->Items[list->ItemIndex()], "24-19  9-13 ");
  Form2->Effacer->Click();
  EXPECT_EQ(list->Items.Lines(), sorted({"22-17  9-13 ", "22-18 11-15 18-11 ", "22-18 10-14 "}));
  Form2->Effacer->Click();  // nothing is selected any more: a second Delete removes nothing
  EXPECT_EQ(list->Items.Count(), 3);
}

TEST_F(OpeningsTest, CancelDropsTheChangesAndReturnsToTheBoard) {
  start();
  form->Ouverturespourlesnoirs1Click(form.get());
  Form3->Nouvelle_Ouverture->SetText("21-17 ");
  Form3->Valide_Ouverture->Click();
  ASSERT_EQ(Form3->Liste_Ouvertures->Items.Count(), 4);
  Form3->BitBtn2->Click();
  // The list is back to three lines in sorted order, without the "21-17 " that had been added to
  // it.
  EXPECT_EQ(Form3->Liste_Ouvertures->Items.Lines(), sorted(kBlack));
  EXPECT_FALSE(Form3->Visible());
  EXPECT_FALSE(Form2->Visible());
  EXPECT_TRUE(form->Onglet->Visible());
  EXPECT_EQ(fs::current_path(), dir);
}

TEST_F(OpeningsTest, SavingFromTheWhiteEditorTakesBlacksListAsItsFileHoldsIt) {
  start();
  form->ListBox6->Items.Assign({"analyse 1", "analyse 2"});
  form->Ouverturespourlesblancs1Click(form.get());
  Form2->Nouvelle_Ouverture->SetText("21-17 ");
  Form2->Valide_Ouverture->Click();
  // This line exists in the Black window alone. Saving from the White editor takes Black's half
  // from ouvert_n.ouv, so the line must turn up neither in Mine_n.ouv nor in ouvert_n.ouv.
  Form3->Liste_Ouvertures->Items.Add("unsaved black line");
  chosen = "Mine";
  Form2->BitBtn1->Click();
  EXPECT_EQ(dialog_dir, dir / "Parametres");
  std::vector<std::string> white = kWhite;
  white.push_back("21-17 ");
  // One chosen name gives three files: the .ovv with the lines of ListBox6, and the _b and _n
  // lists beside it. The lists in play are rewritten too, so ouvert_b.ouv changes from the order
  // of kWhite to sorted order.
  EXPECT_EQ(lines("Parametres/Mine.ovv"), (std::vector<std::string>{"analyse 1", "analyse 2"}));
  EXPECT_EQ(lines("Parametres/Mine_b.ouv"), sorted(white));
  EXPECT_EQ(lines("Parametres/Mine_n.ouv"), kBlack);
  EXPECT_EQ(lines("ouvert_b.ouv"), sorted(white));
  EXPECT_EQ(lines("ouvert_n.ouv"), kBlack);
  EXPECT_EQ(Form2->Liste_Ouvertures->Items.Lines(), sorted(white));
  EXPECT_FALSE(Form2->Visible());
  EXPECT_EQ(fs::current_path(), dir);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(OpeningsTest, SavingFromTheBlackEditorCrossesTheColours) {
  start();
  form->Ouverturespourlesnoirs1Click(form.get());
  Form3->Nouvelle_Ouverture->SetText("21-17 10-14 ");
  Form3->Valide_Ouverture->Click();
  chosen = "Noir.ovv";
  Form3->BitBtn1->Click();
  std::vector<std::string> black = kBlack;
  black.push_back("21-17 10-14 ");
  EXPECT_EQ(lines("Parametres/Noir_n.ouv"), sorted(black));
  // The comparison is with kWhite unsorted: White's half keeps the order of its file, whereas
  // Form2 holds the same lines sorted.
  EXPECT_EQ(lines("Parametres/Noir_b.ouv"), kWhite);
  EXPECT_EQ(lines("ouvert_n.ouv"), sorted(black));
  EXPECT_FALSE(fs::exists(dir / "Parametres/Noir.ovv.ovv"));
}

TEST_F(OpeningsTest, ACancelledSaveChangesNoFile) {
  start();
  form->Ouverturespourlesblancs1Click(form.get());
  Form2->Nouvelle_Ouverture->SetText("21-17 ");
  Form2->Valide_Ouverture->Click();
  Form2->BitBtn1->Click();
  // One dialog was opened, so the files are unchanged because of the cancel and not because the
  // button did nothing.
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(lines("ouvert_b.ouv"), kWhite);
  EXPECT_EQ(fs::current_path(), dir);
}

TEST_F(OpeningsTest, AWriteThatFailsKeepsTheOldFileWhole) {
  start();
  fs::create_directory(dir / "ouvert_b.ouv.tmp");  // the scratch file cannot be made
  form->Ouverturespourlesblancs1Click(form.get());
  Form2->Nouvelle_Ouverture->SetText("21-17 ");
  Form2->Valide_Ouverture->Click();
  chosen = "Mine.ovv";
  Form2->BitBtn1->Click();
  EXPECT_EQ(lines("ouvert_b.ouv"), kWhite);
  ASSERT_EQ(boxes.size(), 1u);
  // The text searched for leaves off the first letter, so the message may write it in either case.
  EXPECT_NE(boxes[0].find("uvert_b.ouv"), std::string::npos) << boxes[0];
  EXPECT_EQ(fs::current_path(), dir);
}

TEST_F(OpeningsTest, SwitchingTheLibraryMakesItsListsTheBookNowAndAtTheNextStart) {
  start();
  chosen = "Vif.ovv";
  form->Changerbibliothqueouvertures1Click(form.get());
  EXPECT_EQ(dialog_dir, dir / "Parametres");
  EXPECT_EQ(Form2->Liste_Ouvertures->Items.Lines(), (std::vector<std::string>{"21-17 "}));
  EXPECT_EQ(Form3->Liste_Ouvertures->Items.Lines(), (std::vector<std::string>{"21-17 10-14 "}));
  // The library's lists are copied over ouvert_b.ouv and ouvert_n.ouv, the files read at start-up,
  // which is what carries the switch over to the next start.
  EXPECT_EQ(lines("ouvert_b.ouv"), (std::vector<std::string>{"21-17 "}));
  EXPECT_EQ(lines("ouvert_n.ouv"), (std::vector<std::string>{"21-17 10-14 "}));
  EXPECT_EQ(fs::current_path(), dir);
}

TEST_F(OpeningsTest, ALibraryThatCannotBeUsedKeepsTheBookWithOneMessage) {
  start();
  fs::remove(dir / "Parametres/Vif_n.ouv");
  struct Case {
    std::string chosen;
    const char* message;
  };
  // The three rounds are a library whose Black half was removed above, a file that is not an .ovv,
  // and a cancelled dialog, which gives no message. In the first one White's half is still there,
  // yet neither list may change: the pair is taken whole or not at all.
  const Case cases[] = {{"Vif.ovv", "Vif_n.ouv"}, {"Vif_b.ouv", ".ovv"}, {"", nullptr}};
  for (const Case& c : cases) {
    boxes.clear();
    chosen = c.chosen;
    form->Changerbibliothqueouvertures1Click(form.get());
    EXPECT_EQ(Form2->Liste_Ouvertures->Items.Lines(), sorted(kWhite)) << c.chosen;
    EXPECT_EQ(Form3->Liste_Ouvertures->Items.Lines(), sorted(kBlack)) << c.chosen;
    EXPECT_EQ(lines("ouvert_b.ouv"), kWhite);
    ASSERT_EQ(boxes.size(), c.message ? 1u : 0u) << c.chosen;
    if (c.message) {
      EXPECT_NE(boxes[0].find(c.message), std::string::npos) << boxes[0];
    }
    EXPECT_EQ(fs::current_path(), dir);
  }
}

// The computer's move at the start position with the shipped book.
class BookPlayTest : public OpeningsTest {
 protected:
  void SetUp() override {
    OpeningsTest::SetUp();
    fs::copy_file(fs::path(ARDENIX_DIR) / "ouvert_b.ouv", dir / "ouvert_b.ouv", fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(ARDENIX_DIR) / "ouvert_n.ouv", dir / "ouvert_n.ouv", fs::copy_options::overwrite_existing);
    // start must follow the copies, or the windows would hold the short test lists written by
    // OpeningsTest::SetUp.
    start();
    time_budget = 160;  // level 5
    time_limit = 178;
  }
  // The move think chooses for the side to move, as "from-to".
  std::pair<int, int> computer_choice(unsigned seed) {
    std::srand(seed);
    engine_host.iteration_done = [] { stop_search = 1; };  // a search stops after its first depth
    // think returns an index into move_list[1], except for kThinkSingleMove, which is no index and
    // stands for entry 0.
    const uint8_t i = think(side_to_move);
    engine_host.iteration_done = nullptr;
    const MoveRecord& m = move_list[1][i == kThinkSingleMove ? 0 : i];
    return {m.from, m.to};
  }
  bool stats_say_book() const { return form->ListBox2->Items.Count() > 0 && form->ListBox2->Items[0] == "Bibliothèque d'ouvertures"; }
};

TEST_F(BookPlayTest, TheFirstMovesComeFromTheBookAndVaryBetweenGames) {
  std::set<std::pair<int, int>> firsts;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    set_initial_position(board);
    play_record({});
    firsts.insert(computer_choice(seed));
    EXPECT_TRUE(stats_say_book());
  }
  EXPECT_GE(firsts.size(), 3u);

  std::set<std::pair<int, int>> replies;  // Black after c3-d4
  for (unsigned seed = 1; seed <= 20; ++seed) {
    set_initial_position(board);
    // play_record fills the record but leaves the board alone, so 22-18 is made here by hand to
    // keep the two in agreement.
    board[22] = EMPTY;
    board[18] = WHITE_MAN;
    play_record({{22, 18}});
    replies.insert(computer_choice(seed));
    EXPECT_TRUE(stats_say_book());
  }
  EXPECT_GE(replies.size(), 2u);
}

TEST_F(BookPlayTest, OutOfTheBookOrWithTheBookOffTheComputerSearches) {
  set_initial_position(board);  // a3-b4 h6-g5: a start the lists do not hold
  board[21] = EMPTY;
  board[17] = WHITE_MAN;
  board[12] = EMPTY;
  board[16] = BLACK_MAN;
  play_record({{21, 17}, {12, 16}});
  computer_choice(1);
  EXPECT_FALSE(stats_say_book());
  EXPECT_EQ(form->ListBox2->Items[0].rfind("Profondeur", 0), 0u);

  set_initial_position(board);
  play_record({});
  // The start position is one the book answers, as the test before shows, so a search here can
  // come from nothing but the switch.
  form->Bibliothquesactives1->Click();
  EXPECT_EQ(use_book, 0);
  computer_choice(1);
  EXPECT_FALSE(stats_say_book());
}

}  // namespace
