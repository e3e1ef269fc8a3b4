// Start-up of play, the reload of the last game, quit and close.
#include <cstring>
#include <fstream>

#include "endgame_db.h"
#include "game_fixture.h"
#include "game_record.h"
#include "think.h"
#include "transposition.h"
#include "files.h"

namespace fs = std::filesystem;

namespace {

// Runs the quit command and returns the exit code it ends the program with (-1: it did not end).
int quit_code(TForm1* form) {
  // Ending the program reaches the tests as a ProgramEnded exception, so the test process survives
  // the quit command and can read the exit code. The fallback -1 cannot be mistaken for the 0 that
  // the callers expect.
  try {
    form->quitter(form);
  } catch (const ProgramEnded& e) {
    return e.code;
  }
  return -1;
}

}  // namespace

// Calls Introduction directly instead of start_up, and with no last32.dam in the folder, so the
// values checked are the defaults that play begins with and not those of a reloaded game.
TEST_F(GameTest, StartUpSetsLevelFiveNamesMarksAndShowsThePlayMenus) {
  fs::remove(dir / "last32.dam");
  form->Introduction(form.get());
  EXPECT_EQ(form->Tag, 1);
  EXPECT_TRUE(form->Niveau05->Checked());
  EXPECT_EQ(level_number, 5);
  EXPECT_EQ(time_budget, 160);
  EXPECT_EQ(time_limit, 178);
  EXPECT_EQ(minutes_setting, 3);
  EXPECT_EQ(form->Nbminutes->Text(), "3");
  EXPECT_EQ(form->Nom_noir->Caption(), "Ardenix");
  EXPECT_EQ(form->N3D->Caption(), "Ardenix : ");
  EXPECT_EQ(form->Nom_blanc->Caption(), "Inconnu");
  EXPECT_EQ(form->B3D->Caption(), "Inconnu : ");
  EXPECT_EQ(form->Couleurordi->Caption(), "Ordinateur noir");
  EXPECT_EQ(vs_computer, 1);
  EXPECT_EQ(computer_colour, 1);
  EXPECT_EQ(use_book, 1);
  EXPECT_EQ(computer_to_move, 0);
  EXPECT_EQ(game_result, 3);
  EXPECT_EQ(quit_flag, 0);
  EXPECT_EQ(endgame_db_loaded, 1);
  EXPECT_EQ(tt_units, 100);
  EXPECT_EQ(tt_depth_offset, 2);

  for (TMenuItem* m : {form->Fichier1, form->Edition1, form->Affichage1, form->Joueurs1, form->Niveau1,
                       form->Ouvertures1, form->Analyse2, form->Apprentissage1, form->Options1})
    EXPECT_TRUE(m->Visible()) << m->Name();
  for (TMenuItem* m : {form->Niveau07, form->Niveau081, form->XSpecial1, form->Crerunfichiertexte1,
                       form->Ouvrirunfichiertexte1, form->Sauverlesparamtres1})
    EXPECT_TRUE(m->Enabled()) << m->Name();
  EXPECT_FALSE(form->Alphabeticalnumber1->Visible());
  for (TMenuItem* m : {form->Rflexionsurtempsadverse1, form->Arretrflexionparclicsouris1,
                       form->Indicationdesmouvements1, form->Dcomposerlesprises1, form->Bipchaquecoup2,
                       form->Commentaires1, form->Bibliothquesactives1, form->N15Mo1})
    EXPECT_TRUE(m->Checked()) << m->Name();
  EXPECT_FALSE(form->Humaincontrehumain1->Checked());

  // The casts give the list one element type: the controls are of different classes, and the type
  // of a braced list in a range-for cannot be deduced from mixed pointer types.
  for (TControl* c : {static_cast<TControl*>(form->Panel6), static_cast<TControl*>(form->Panel7),
                      static_cast<TControl*>(form->ListBox1), static_cast<TControl*>(form->ListBox2),
                      static_cast<TControl*>(form->Joue), static_cast<TControl*>(form->Onglet)})
    EXPECT_TRUE(c->Visible()) << c->Name();
  EXPECT_FALSE(form->Intro->Visible());
  EXPECT_EQ(form->FindControl("SpeedButton6"), nullptr);
  EXPECT_EQ(form->FindControl("Label25"), nullptr);
  EXPECT_EQ(form->Onglet->ActivePage(), form->Liste);
  EXPECT_EQ(form->Nouvelle_partie->ActivePage(), form->Entrainement);
  EXPECT_EQ(std::string(program_dir), current_dir_with_drive());

  // Squares are numbered 1 to 32, so the array has 33 elements and element 0 stays out of both
  // comparisons. The played board and the shown board must both equal the initial position.
  PieceCode start[33];
  set_initial_position(start);
  EXPECT_EQ(0, std::memcmp(board + 1, start + 1, 32));
  EXPECT_EQ(0, std::memcmp(shown_board + 1, start + 1, 32));
  EXPECT_EQ(game_ply, 0);
  EXPECT_EQ(record_len, 0);
  EXPECT_EQ(square_x_3d[1], 197);
  EXPECT_EQ(square_y_3d[32], 370);
  EXPECT_EQ(square_x_3d[32], 478);
}

// Both picture files hold just the letter x and one has an upper-case name, so a style is enabled
// by the presence of its file, whatever the file contains and whatever the case of its name. The
// files must exist before Introduction runs, because that call sets the menu items.
TEST_F(GameTest, StylesWhoseBoardPictureIsMissingAreDisabled) {
  std::ofstream(dir / "damier4.bmp") << "x";
  std::ofstream(dir / "DAMIER7.BMP") << "x";
  form->Introduction(form.get());
  TMenuItem* items[] = {form->Damier3D3, form->Damier3D4, form->Damier3D5,
                        form->Damier3D6, form->Damier3D7, form->Damier3D8};
  // The array begins with style 3, hence n - 3: for n = 4 items[1] must be enabled, for n = 5
  // items[2] must be disabled.
  for (int n = 3; n <= 8; ++n) EXPECT_EQ(items[n - 3]->Enabled(), n == 4 || n == 7) << n;
  EXPECT_TRUE(form->Damier3D1->Enabled());
  EXPECT_TRUE(form->Damier3D2->Enabled());
}

// The file lists 22-18 before 21-17 and the list shows them the other way round, so the order
// comes from sorting. The line ends are dropped, but the blank after the last move of a line is
// kept as part of the text.
TEST_F(GameTest, OpeningListsLoadSortedAndAMissingListIsEmpty) {
  std::ofstream(dir / "ouvert_b.ouv") << "22-18 11-15 \r\n21-17 \r\n";
  form->Introduction(form.get());
  EXPECT_EQ(Form2->Liste_Ouvertures->Items.Lines(), (std::vector<std::string>{"21-17 ", "22-18 11-15 "}));
  EXPECT_EQ(Form3->Liste_Ouvertures->Items.Count(), 0);
}

TEST_F(GameTest, TwoDButtonShowsTheTwoDBoardOnly) {
  start_up();
  EXPECT_FALSE(form->Panel10->Visible());
  EXPECT_TRUE(form->Damier2D1->Checked());
  EXPECT_FALSE(form->Damier3D1->Checked());
  EXPECT_FALSE(form->Jeuenaveugle1->Enabled());
}

// One saved game and what the form must show after reloading it. The moves, ply and level go into
// the file; the lines, selection and level item are the expected outcome.
struct ReloadCase {
  const char* what;
  std::vector<std::string> moves;
  // Position at which the game was saved. It may be lower than the number of moves: the "odd" case
  // stores three moves but stands at ply 1.
  uint8_t ply;
  uint8_t level;
  std::vector<std::string> lines;
  int selected;
  const char* level_item;  // null: none checked
};

// The level stored in the file is not an index into the item names listed below: level 7 marks the
// eighth name, but level 13 marks the twelfth and level 18 the seventeenth.
TEST_F(GameTest, ReloadRebuildsMoveListAndLevelMarkAndKeepsLanguageInForce) {
  const ReloadCase cases[] = {
      {"even", {"22-18", "11-15", "18x11", "8x15"}, 4, 7,
       {" 1.c3-d4 f6-e5", " 2.d4xf6 g7xe5"}, 1, "Niveau07"},
      {"odd", {"22-18", "11-15", "24-20"}, 1, 13, {" 1.c3-d4 f6-e5", " 2.g3-h4"}, 1, "N350coupsen10mn1"},
      {"empty", {}, 0, 0, {}, -1, "Dbutant1"},
      {"Autre", {"22-18"}, 1, 18, {" 1.c3-d4"}, 0, "N8Autre1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Renews the fixture by hand so that no case inherits the form or globals of the one before.
    // The pair is called in this order because the framework has already run SetUp once and will
    // run TearDown after the body. The game file has to be written between SetUp and start_up,
    // which reads it.
    TearDown();
    SetUp();
    write_game("last32.dam", c.moves, c.ply, c.level, /*language=*/1, /*minutes=*/10);
    // The file was written with language 1, English, so finding 4 after the reload shows that the
    // file's language does not replace the one in force.
    ui_language = 4;  // chosen at the introduction: Spanish
    start_up();
    EXPECT_EQ(form->ListBox1->Items.Lines(), c.lines);
    EXPECT_EQ(form->ListBox1->ItemIndex(), c.selected);
    EXPECT_EQ(record_len, int32_t(c.moves.size()));
    EXPECT_EQ(game_record[0].lead, 10);
    EXPECT_EQ(game_ply, c.ply);
    EXPECT_EQ(ui_language, 4);
    EXPECT_TRUE(form->Espanol1->Checked());
    EXPECT_FALSE(form->English1->Checked());
    EXPECT_EQ(form->Nbminutes->Text(), "10");
    // Comparing names tells which item is wrong; the total also covers a null level_item, where no
    // name is compared and the count must be 0.
    int checked = 0;
    for (const char* n : {"Dbutant1", "Niveau01", "Niveau02", "Niveau03", "Niveau04", "Niveau05", "Niveau06",
                          "Niveau07", "Niveau081", "N150coupsen3mn1", "N250coupsen5mn1", "N350coupsen10mn1",
                          "N450coupsen30mn1", "N550coupsen1h1", "N650coupsen2h1", "N7longlong1", "N8Autre1"}) {
      TMenuItem* m = form->Menu()->Find(n);
      checked += m->Checked();
      if (c.level_item) {
        EXPECT_EQ(m->Checked(), std::string(n) == c.level_item) << n;
      }
    }
    EXPECT_EQ(checked, c.level_item ? 1 : 0);
    EXPECT_EQ(form->Nom_blanc->Caption(), "Paul");
    EXPECT_EQ(form->Nom_noir->Caption(), "Ardenix");
    EXPECT_EQ(no_ponder, 1);
  }
}

// The file holds two moves but stands at ply 1, so just 22-18 is on the board: square 22 is empty,
// 18 has the white man, and the black man is still on 11. The record keeps both moves, which is
// why record_len is 2 while game_ply is 1.
TEST_F(GameTest, ReloadShowsThePositionAtThePlyOfTheFile) {
  write_game("last32.dam", {"22-18", "11-15"}, 1, 5, 0);
  start_up();
  EXPECT_EQ(game_ply, 1);
  EXPECT_EQ(record_len, 2);
  EXPECT_EQ(shown_board[22], EMPTY);
  EXPECT_EQ(shown_board[18], WHITE_MAN);
  EXPECT_EQ(shown_board[11], BLACK_MAN);
  EXPECT_EQ(board[18], WHITE_MAN);
  EXPECT_EQ(form->Nbpionsblancs->Caption(), " 12");
}

TEST_F(GameTest, MissingLastGameKeepsInitialPositionAndLevelFive) {
  fs::remove(dir / "last32.dam");
  start_up();
  // Stops the test here unless there is exactly one message, since the next line reads element 0.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Erreur: Impossible d'ouvrir ce fichier");
  EXPECT_EQ(record_len, 0);
  EXPECT_TRUE(form->ListBox1->Items.Lines().empty());
  EXPECT_TRUE(form->Niveau05->Checked());
  EXPECT_EQ(form->Nbminutes->Text(), "3");
  EXPECT_TRUE(form->Franais1->Checked());
}

// Changes the language and the minutes after the reload, so the bytes checked must come from the
// settings at the moment of quitting and not from the file read at the start.
TEST_F(GameTest, QuitWritesLastGameWithSettingsAndEndsWithCodeZero) {
  write_game("last32.dam", {"22-18", "11-15", "24-20"}, 3, 5, 0);
  start_up();
  form->English1Click(form.get());
  // The field is free text: the number is taken from between the leading blank and the unit,
  // giving 12 in the file.
  form->Nbminutes->SetText(" 12 mn");
  const int code = quit_code(form.get());
  EXPECT_EQ(code, 0);
  EXPECT_EQ(quit_flag, 1);
  std::string bytes = read_file("last32.dam");
  // Must stop the test on a wrong size, because the checks below index far into the string, up to
  // byte 22440.
  ASSERT_EQ(bytes.size(), kGameFileSize);
  EXPECT_EQ(uint8_t(bytes[0]), 3);                                   // record_len
  EXPECT_EQ(uint8_t(bytes[22386]), 1);                               // English
  EXPECT_EQ(uint8_t(bytes[22387]), 5);                               // level
  EXPECT_EQ(uint8_t(bytes[22300]), 12);                              // minutes
  EXPECT_EQ(uint8_t(bytes[22440]), 3);                               // game_ply
  EXPECT_TRUE(Form2->Liste_Ouvertures->Items.Lines().empty());
}

// Plays two sessions. The first reloads a game with 30 minutes, changes the field to 45 and quits;
// the second starts from the file that quitting wrote. Finding 45 and not 30 shows that the edited
// value was saved.
TEST_F(GameTest, QuitThenStartAgainRestoresPositionRecordLevelAndMinutes) {
  write_game("last32.dam", {"22-18", "11-15", "24-20", "8-11"}, 4, 14, 0, 30);
  start_up();
  form->Nbminutes->SetText("45");
  EXPECT_THROW(form->quitter(form.get()), ProgramEnded);
  std::vector<std::string> lines = form->ListBox1->Items.Lines();
  // The file is held in memory while the fixture is torn down and set up again, then written back
  // in binary mode so that its bytes stay unchanged.
  std::string saved = read_file("last32.dam");
  TearDown();
  SetUp();
  std::ofstream(dir / "last32.dam", std::ios::binary) << saved;
  // Differs from the language 0 of the first session, so the Dutch mark at the end can come just
  // from the value in force before start_up.
  ui_language = 2;
  start_up();
  EXPECT_EQ(form->ListBox1->Items.Lines(), lines);
  EXPECT_EQ(record_len, 4);
  EXPECT_EQ(game_ply, 4);
  EXPECT_TRUE(form->N450coupsen30mn1->Checked());
  EXPECT_EQ(form->Nbminutes->Text(), "45");
  EXPECT_TRUE(form->Nederlands1->Checked());
}

// With match_state 0 closing ends the program; with 1 and 5 it is refused, the form stays visible
// and quit_flag stays 0. Unlike the quit command, closing leaves no last32.dam even when it does
// end the program.
TEST_F(GameTest, CloseIsRefusedDuringAndJustAfterARatedMatchAndWritesNothing) {
  const struct {
    uint8_t state;
    bool ends;
  } cases[] = {{0, true}, {1, false}, {5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.state));
    TearDown();
    SetUp();
    start_up();
    form->Show();
    // Removed after start_up, so that a file found at the end of the case could have been written
    // just by Close.
    fs::remove(dir / "last32.dam");
    match_state = c.state;
    bool ended = false;
    try {
      form->Close();
    } catch (const ProgramEnded& e) {
      ended = true;
      EXPECT_EQ(e.code, 0);
    }
    EXPECT_EQ(ended, c.ends);
    EXPECT_EQ(quit_flag, c.ends ? 1 : 0);
    if (!c.ends) {
      EXPECT_TRUE(form->Visible());
    }
    EXPECT_FALSE(fs::exists(dir / "last32.dam"));
  }
}

// A folder bearing the name of the game file makes the save fail. The failure is reported in one
// box, but it does not hold back the end of the program or change its exit code.
TEST_F(GameTest, QuitWhoseSaveFailsShowsTheErrorBoxAndStillEndsWithCodeZero) {
  start_up();
  fs::remove(dir / "last32.dam");
  fs::create_directory(dir / "last32.dam");  // cannot be written as a file
  // Drops any message shown during start-up, so the count below concerns the quit command alone.
  boxes.clear();
  const int code = quit_code(form.get());
  EXPECT_EQ(code, 0);
  ASSERT_EQ(boxes.size(), 1u);
  // A search backwards from position 0 can match at the very start alone, so this tests the prefix
  // and leaves the rest of the message open.
  EXPECT_EQ(boxes[0].rfind("Erreur: ", 0), 0u);
}
