// Saving and opening games, the lessons with their commentaries, and the reload's rebuild.
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "files.h"
#include "game_fixture.h"
#include "game_record.h"
#include "text_window.h"

namespace fs = std::filesystem;

namespace {

// What the commands must leave alone when they do nothing.
struct Shown {
  // The whole of game_record as raw bytes, including the entries beyond len, so that a stray write
  // to any ply shows up as a difference.
  std::vector<uint8_t> record;
  int32_t len;
  uint8_t ply;
  Side side;
  std::vector<std::string> lines;
  int selected;
  std::vector<uint8_t> board_now;
  std::vector<std::string> checked;

  // Copies everything by value from the globals and the form, so a snapshot stays as it was while
  // later commands change the game.
  static Shown of(TForm1* f) {
    Shown s;
    const auto* r = reinterpret_cast<const uint8_t*>(game_record);
    s.record.assign(r, r + sizeof game_record);
    s.len = record_len;
    s.ply = game_ply;
    s.side = side_to_move;
    s.lines = f->ListBox1->Items.Lines();
    s.selected = f->ListBox1->ItemIndex();
    // The board is indexed by square number, 1 to 32, so 33 elements are copied, with element 0
    // among them.
    s.board_now.assign(shown_board, shown_board + 33);
    // Only the names of the checked items are kept. A mark that moves from one of these level or
    // language items to another changes the list.
    for (TMenuItem* m : {f->Dbutant1, f->Niveau05, f->Niveau07, f->N8Autre1, f->Franais1, f->English1})
      if (m->Checked()) s.checked.push_back(m->Name());
    return s;
  }
  // The defaulted comparison goes through all the members, so a field added to Shown is compared
  // as soon as of() fills it.
  bool operator==(const Shown&) const = default;
};

// The next dialog answers with this file name (empty: cancelled).
void answer_dialogs_with(const std::string& name) {
  // The name is captured by value because the dialog opens after this function has returned. The
  // answer stays in force for later dialogs too, until another is set.
  TCommonDialog::Hook = [name](TCommonDialog& d) {
    if (name.empty()) return false;
    // The cast is not checked at run time, so this hook is for commands that open file dialogs
    // only.
    static_cast<TFileDialog&>(d).FileName = name;
    return true;
  };
}

class SavedGamesTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The folders are made here because writing a file through std::ofstream does not create the
    // directories on its path.
    fs::create_directories(dir / "Sauve");
    fs::create_directories(dir / "Problemes");
    start_up();
  }
  void TearDown() override {
    // The hook is shared by all dialogs and would outlive the test, so it is taken away before the
    // base class cleans up.
    TCommonDialog::Hook = nullptr;
    GameTest::TearDown();
  }
  // A game of n half-moves that goes back and forth between two squares on each side.
  std::vector<std::string> shuffle_moves(int n) {
    // The pieces are back on their first squares after four half-moves, so the cycle can be
    // repeated to any length. With n = 6 the moves are 22-18, 9-13, 18-22, 13-9, 22-18, 9-13.
    std::vector<std::string> moves;
    const char* cycle[] = {"22-18", "9-13", "18-22", "13-9"};
    for (int i = 0; i < n; ++i) moves.push_back(cycle[i % 4]);
    return moves;
  }
  void write_text(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  // Gives an empty list when the window does not exist or is hidden, so comparing with a text also
  // checks that the window is on screen.
  std::vector<std::string> commentary_shown() {
    TTextWindow* w = text_window();
    return w && w->Visible() ? w->Memo->Lines.Lines() : std::vector<std::string>{};
  }
};

}  // namespace

TEST_F(SavedGamesTest, CancelledDialogsChangeNothing) {
  write_game("Sauve/partie.dam", shuffle_moves(5), 5, 7, 0);
  answer_dialogs_with((dir / "Sauve/partie.dam").string());
  form->Ouvrir1->Click();
  // Taken with a game of five half-moves open, so that the commands have a record, a list and a
  // selection to lose.
  const Shown before = Shown::of(form.get());
  const auto files_before = find_files((dir / "Sauve").string(), "*");
  answer_dialogs_with("");
  for (TMenuItem* m : {form->Sauver1, form->Ouvrir1, form->Problmes1}) {
    m->Click();
    EXPECT_TRUE(Shown::of(form.get()) == before) << m->Name();
    // Choosing files must not leave another folder current. Both sides are compared as strings, by
    // content.
    EXPECT_EQ(current_dir_with_drive(), std::string(program_dir)) << m->Name();
  }
  EXPECT_EQ(find_files((dir / "Sauve").string(), "*"), files_before);
  EXPECT_FALSE(form->Panel13->Visible());
}

TEST_F(SavedGamesTest, OpenedGamesListEachMovePairAndWhitesLastMoveAlone) {
  // An odd and an even length. Seven half-moves make three full pairs and a fourth line with
  // White's move alone; six make three lines and no empty fourth.
  const struct {
    int half_moves;
    std::vector<std::string> lines;
  } cases[] = {
      {7, {" 1.c3-d4 b6-a5", " 2.d4-c3 a5-b6", " 3.c3-d4 b6-a5", " 4.d4-c3"}},
      {6, {" 1.c3-d4 b6-a5", " 2.d4-c3 a5-b6", " 3.c3-d4 b6-a5"}},
  };
  for (const auto& c : cases) {
    write_game("Sauve/partie.dam", shuffle_moves(c.half_moves), uint8_t(c.half_moves), 7, 0);
    answer_dialogs_with((dir / "Sauve/partie.dam").string());
    form->Ouvrir1->Click();
    EXPECT_EQ(form->ListBox1->Items.Lines(), c.lines) << c.half_moves;
    EXPECT_EQ(form->ListBox1->ItemIndex(), int(c.lines.size()) - 1) << c.half_moves;
    EXPECT_EQ(record_len, c.half_moves);
    EXPECT_EQ(game_record[0].lead, 10);
    // The record keeps its 32 squares from index 0 and the board from index 1, hence the + 1.
    // Entry n holds the position after n half-moves, so the last one is on the board.
    EXPECT_EQ(std::memcmp(shown_board + 1, game_record[c.half_moves].squares, 32), 0);
    EXPECT_EQ(form->Nom_blanc->Caption(), "Paul");
    EXPECT_EQ(form->N3D->Caption(), "Ardenix");
    EXPECT_EQ(no_ponder, 1);
  }
}

TEST_F(SavedGamesTest, OpeningKeepsTheLanguageAndMarksTheGamesLevelAlone) {
  // The file says level 7, language 1 and 10 minutes. The level and the minutes are taken over,
  // while the language stays at 0, French.
  write_game("Sauve/anglais.dam", shuffle_moves(3), 3, 7, 1, 10);
  answer_dialogs_with((dir / "Sauve/anglais.dam").string());
  form->Ouvrir1->Click();
  EXPECT_EQ(ui_language, 0);
  EXPECT_TRUE(form->Franais1->Checked());
  EXPECT_FALSE(form->English1->Checked());
  EXPECT_EQ(level_number, 7);
  EXPECT_TRUE(form->Niveau07->Checked());
  // The mark of the level in force before has to go, or two levels would appear chosen.
  EXPECT_FALSE(form->Niveau05->Checked());
  EXPECT_EQ(form->Nbminutes->Text(), "10");
}

TEST_F(SavedGamesTest, SavedGameOpensAsItWas) {
  // The game has six half-moves but stands at ply 4. Saving must keep the two moves after the
  // current position as well as the position itself.
  write_game("Sauve/partie.dam", shuffle_moves(6), 4, 7, 0);
  answer_dialogs_with((dir / "Sauve/partie.dam").string());
  form->Ouvrir1->Click();
  form->English1->Click();
  // The field holds a unit after the number, and the setting must still come back as 12.
  form->Nbminutes->SetText("12 mn");
  answer_dialogs_with((dir / "Sauve/copie").string());  // the dialog adds ".dam"
  form->Sauver1->Click();
  ASSERT_TRUE(fs::exists(dir / "Sauve/copie.dam"));
  EXPECT_EQ(game_record[0].lead, 10);
  EXPECT_EQ(current_dir_with_drive(), std::string(program_dir));
  const Shown saved = Shown::of(form.get());

  // Clears the game from the screen and the record, so that what is compared below can only have
  // come from the saved copy.
  form->remplir(form.get());  // a fresh game
  answer_dialogs_with((dir / "Sauve/copie.dam").string());
  form->Ouvrir1->Click();
  EXPECT_EQ(Shown::of(form.get()).lines, saved.lines);
  EXPECT_EQ(Shown::of(form.get()).board_now, saved.board_now);
  EXPECT_EQ(record_len, 6);
  EXPECT_EQ(game_ply, 4);
  EXPECT_EQ(minutes_setting, 12);
  EXPECT_TRUE(form->English1->Checked());  // the language in force stays
}

// An opened game or lesson shows its own clocks, and the side to move's goes on from its saved
// total: not from the turn that was running in the game shown before; its draw offer and result go.
TEST_F(SavedGamesTest, OpenedGamesClocksGoOnFromTheirSavedTimes) {
  for (const char* folder : {"Sauve", "Problemes"}) {
    SCOPED_TRACE(folder);
    write_game(std::string(folder) + "/partie.dam", shuffle_moves(6), 4, 7, 0);  // clocks 0, White to move
    side_to_move = WHITE;
    // White's clock is his saved total plus the time since his turn began. If opening a game left
    // this old start in place, the next tick would show 5:00 instead of 0:00.
    turn_start_white = turn_start_black = clock_seconds() - 300;  // the last game's turn began 5 minutes ago
    // These values and the captions differ from zero and from one another, so any clock that is
    // not reset can be recognised.
    clock_white = clock_black = 400;
    live_clock_white = live_clock_black = 777;
    for (TLabel* l : {form->minblanc, form->secblanc, form->minnoir, form->secnoir}) l->SetCaption("7");
    form->Match_nul->Show();  // the computer's draw offer and the result of the game shown before
    form->fin_de_parties->Show();
    answer_dialogs_with((dir / folder / "partie.dam").string());
    (std::string(folder) == "Sauve" ? form->Ouvrir1 : form->Problmes1)->Click();
    ASSERT_EQ(game_ply, 4);
    EXPECT_FALSE(form->Match_nul->Visible());
    EXPECT_FALSE(form->fin_de_parties->Visible());
    EXPECT_EQ(live_clock_white, 0);
    EXPECT_EQ(live_clock_black, 0);
    EXPECT_EQ(form->minnoir->Caption() + ":" + form->secnoir->Caption(), "0:00");
    form->ajouter_temps(form.get());  // the next tick of the clock timer
    EXPECT_EQ(form->minblanc->Caption() + ":" + form->secblanc->Caption(), "0:00");
    EXPECT_EQ(form->minnoir->Caption() + ":" + form->secnoir->Caption(), "0:00");
  }
}

TEST_F(SavedGamesTest, MissingOrDamagedFilesKeepTheGame) {
  write_game("Sauve/partie.dam", shuffle_moves(5), 5, 7, 0);
  answer_dialogs_with((dir / "Sauve/partie.dam").string());
  form->Ouvrir1->Click();
  const Shown before = Shown::of(form.get());

  std::string bad = read_file("Sauve/partie.dam");
  // One bad piece code is enough for the whole file to be refused.
  bad[1 + 88 * 2] = 9;  // no such piece
  write_text(dir / "Sauve/abime.dam", bad);
  write_text(dir / "Sauve/court.dam", bad.substr(0, 1000));
  write_text(dir / "Problemes/abime.dam", bad);
  const struct {
    TMenuItem* item;
    const char* file;
  } cases[] = {{form->Ouvrir1, "Sauve/absent.dam"},
               {form->Ouvrir1, "Sauve/abime.dam"},
               {form->Ouvrir1, "Sauve/court.dam"},
               {form->Problmes1, "Problemes/abime.dam"}};
  for (const auto& c : cases) {
    boxes.clear();
    answer_dialogs_with((dir / c.file).string());
    c.item->Click();
    // The file has to be checked before any of it takes effect: a failed opening may not leave a
    // half-loaded record, a changed list or a moved menu mark.
    EXPECT_TRUE(Shown::of(form.get()) == before) << c.file;
    EXPECT_EQ(boxes, std::vector<std::string>{"Erreur: Impossible d'ouvrir ce fichier"}) << c.file;
    EXPECT_EQ(current_dir_with_drive(), std::string(program_dir)) << c.file;
  }
  EXPECT_FALSE(form->Panel13->Visible());
}

TEST_F(SavedGamesTest, ALessonShowsItsCommentaryAndALongRecordIsCut) {
  write_game("Problemes/longue.dam", shuffle_moves(252), 0, 5, 0);
  // A commentary has its lesson's file name with a "t" added. The blank line in the middle must
  // survive as an empty line in the window.
  write_text(dir / "Problemes/longue.damt", "Une longue partie\r\n\r\nElle a 252 demi-coups.\r\n");
  answer_dialogs_with((dir / "Problemes/longue.dam").string());
  form->Problmes1->Click();
  // The record takes 250 half-moves. A longer lesson still opens, without its last two.
  EXPECT_EQ(record_len, 250);
  EXPECT_EQ(game_ply, 0);
  EXPECT_TRUE(form->Panel13->Visible());
  EXPECT_TRUE(form->Panel14->Visible());
  EXPECT_EQ(commentary_shown(), (std::vector<std::string>{"Une longue partie", "", "Elle a 252 demi-coups."}));
  EXPECT_EQ(text_window()->Caption(), "longue.damt");
  EXPECT_EQ(current_dir_with_drive(), std::string(program_dir));

  // This lesson has no commentary file, so the window must show one line saying so and not keep
  // the text of the lesson before.
  write_game("Problemes/muette.dam", shuffle_moves(2), 0, 5, 0);
  answer_dialogs_with((dir / "Problemes/muette.dam").string());
  form->Problmes1->Click();
  ASSERT_EQ(commentary_shown().size(), 1u);
  EXPECT_NE(commentary_shown()[0].find("introuvable"), std::string::npos);
}

TEST_F(SavedGamesTest, NextLessonWrapsSkipsCommentariesAndReviewReloads) {
  for (const char* name : {"a", "b", "c"}) {
    // The lengths are 1, 2 and 3 for a, b and c, so record_len tells which lesson is open.
    write_game(std::string("Problemes/") + name + ".dam", shuffle_moves(name[0] - 'a' + 1), 0, 5, 0);
    write_text(dir / "Problemes" / (std::string(name) + ".damt"), std::string("Leçon ") + name + "\n");
  }
  answer_dialogs_with((dir / "Problemes/B.DAM").string());  // the file layer finds b.dam
  form->Problmes1->Click();
  EXPECT_EQ(record_len, 2);
  EXPECT_EQ(commentary_shown(), std::vector<std::string>{"Leçon b"});
  // From b the walk goes to c, wraps to a, and then goes on to b and c. The ".damt" files lie in
  // the same folder, and a step that landed on one would break this order.
  const struct {
    int len;
    const char* commentary;
  } walk[] = {{3, "Leçon c"}, {1, "Leçon a"}, {2, "Leçon b"}, {3, "Leçon c"}};
  for (const auto& w : walk) {
    form->Panel13->Click();
    EXPECT_EQ(record_len, w.len) << w.commentary;
    EXPECT_EQ(commentary_shown(), std::vector<std::string>{w.commentary});
    EXPECT_EQ(current_dir_with_drive(), std::string(program_dir));
  }
  // "Revoir coup": the same file again, from its start, with its commentary.
  game_ply = 2;
  // Hidden first, so that the check below passes only if the reload shows the window again.
  text_window()->Hide();
  form->Panel14->Click();
  EXPECT_EQ(record_len, 3);
  EXPECT_EQ(game_ply, 0);
  // The reload leaves review_same at 0, so the request for the same lesson is used up.
  EXPECT_EQ(review_same, 0);
  EXPECT_EQ(commentary_shown(), std::vector<std::string>{"Leçon c"});
}

TEST_F(SavedGamesTest, ALessonFromOutsideTheFoldersEntriesEndsTheWalk) {
  for (const char* name : {"a", "b"}) write_game(std::string("Problemes/") + name + ".dam", shuffle_moves(name[0] - 'a' + 1), 0, 5, 0);
  write_game("Problemes/autre.partie", shuffle_moves(4), 0, 5, 0);  // not a "*.dam" entry
  answer_dialogs_with((dir / "Problemes/autre.partie").string());
  form->Problmes1->Click();
  EXPECT_EQ(record_len, 4);
  form->Panel13->Click();  // the walk starts again from the folder's first lesson
  // One half-move means a.dam; the file opened last has no place in the list of lessons to go on
  // from.
  EXPECT_EQ(record_len, 1);
}

TEST_F(SavedGamesTest, EveryShippedLessonOpensWithItsCommentary) {
  const fs::path shipped = fs::path(ARDENIX_DIR) / "Problemes";
  // The walk runs on a copy in the test's own folder. Overwriting is allowed because SetUp has
  // already made the target directory.
  fs::copy(shipped, dir / "Problemes", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  const auto lessons = find_files((dir / "Problemes").string(), "*.dam");
  ASSERT_FALSE(lessons.empty());
  answer_dialogs_with((dir / "Problemes" / lessons[0]).string());
  form->Problmes1->Click();
  // There are as many clicks as lessons, so the last one wraps round. The order of find_files must
  // be that of the walk for the titles to match.
  for (size_t i = 0; i < lessons.size(); ++i) {
    SCOPED_TRACE(lessons[i]);
    EXPECT_EQ(text_window()->Caption(), lessons[i] + "t");
    // A missing commentary shows a single line, so asking for three catches a lesson that lacks
    // its text.
    EXPECT_GE(commentary_shown().size(), 3u);
    EXPECT_GT(record_len, 0);
    EXPECT_EQ(game_ply, 0);
    form->Panel13->Click();
  }
  EXPECT_EQ(text_window()->Caption(), lessons[0] + "t");  // round the folder and back
}
