// The set-up page: the chooser, emptying the board, the three toggles, the set-up toggle and
// the page guards, and a set-up position that the computer plays from.
#include <filesystem>

#include "play_fixture.h"
#include "search_state.h"
#include "think.h"

namespace {
// Thrown by the message hook once the computer has moved, to leave run_game_loop.
struct StopPlay {};

// The helpers go through the page control as a user does, so the set-up mode is turned on and off
// by the change of page and not set by the tests.
class SetupTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    // These are globals that keep their values from one test to the next, so each test starts with
    // no piece chosen and the book on.
    setup_piece = 0;
    use_book = 1;
    // The menu mark goes with use_book. Both start on, so that a test can see both go off.
    form->Bibliothquesactives1->SetChecked(true);
  }
  void open_setup_page() { form->Onglet->SelectTab(form->Probleme0); }
  void leave_setup_page() { form->Onglet->SelectTab(form->Liste); }
  void choose_language(int l) { form->apply_language(l); }
};

TEST_F(SetupTest, TheSetUpPageTurnsSetUpModeOnAndAnyOtherPageTurnsItOff) {
  open_setup_page();
  EXPECT_EQ(setup_mode, 1);
  EXPECT_TRUE(form->Probleme->Visible());
  EXPECT_FALSE(form->Ouvertures1->Enabled());
  EXPECT_EQ(use_book, 0);  // the opening book is off after a set-up
  EXPECT_FALSE(form->Bibliothquesactives1->Checked());
  // rfind from position 0 can match only at the start, so this asks for the prefix and leaves the
  // evaluation after it open.
  EXPECT_EQ(form->Blancs->Text().rfind("Eval stat blancs:", 0), 0u);
  EXPECT_EQ(form->Noirs->Text().rfind("Eval stat noirs:", 0), 0u);

  leave_setup_page();
  EXPECT_EQ(setup_mode, 0);
  EXPECT_FALSE(form->Probleme->Visible());
  EXPECT_TRUE(form->Ouvertures1->Enabled());
  EXPECT_EQ(form->Onglet->ActivePage(), form->Liste);
}

TEST_F(SetupTest, InstallingAPositionTwiceTurnsSetUpModeOnThenOff) {
  // The same command turns the mode on and off, depending on whether it is already on.
  form->Installeruneposition1Click(form.get());
  EXPECT_EQ(setup_mode, 1);
  EXPECT_EQ(form->Onglet->ActivePage(), form->Probleme0);
  EXPECT_TRUE(form->Damier2D1->Checked());
  form->Installeruneposition1Click(form.get());
  EXPECT_EQ(setup_mode, 0);
  EXPECT_FALSE(form->Probleme->Visible());
}

TEST_F(SetupTest, TheChooserSetsThePieceAndShowsItsPicture) {
  namespace fs = std::filesystem;
  // The pictures are read from the program folder, which is the test's own directory here, so the
  // five files are copied in before any button is clicked.
  fs::create_directories(dir / "Images1");
  for (const char* f : {"v48.Bmp", "b48.Bmp", "bd48.Bmp", "n48.Bmp", "nd48.Bmp"})
    fs::copy_file(fs::path(ARDENIX_DIR) / "Images1" / f, dir / "Images1" / f);
  const struct {
    TSpeedButton* button;
    PieceCode piece;
    const char* file;
  } choosers[] = {{form->SpeedButton10, WHITE_MAN, "b48.Bmp"},
                  {form->SpeedButton11, WHITE_KING, "bd48.Bmp"},
                  {form->SpeedButton12, BLACK_MAN, "n48.Bmp"},
                  {form->SpeedButton13, BLACK_KING, "nd48.Bmp"},
                  {form->SpeedButton14, EMPTY, "v48.Bmp"}};
  for (const auto& c : choosers) {
    c.button->Click();
    EXPECT_EQ(setup_piece, c.piece) << c.file;
    TBitmap expected;
    ASSERT_TRUE(expected.LoadFromFile((dir / "Images1" / c.file).string()));
    // The pixels are compared with the file, so a picture shown for the wrong piece fails even
    // though all the images have the same kind of name.
    EXPECT_EQ(form->Piontemoin->Picture.Image().pixels, expected.Image().pixels) << c.file;
    EXPECT_EQ(fs::current_path(), dir) << "the program folder is current again";
  }
  load_chooser_glyphs(form.get());
  EXPECT_EQ(form->SpeedButton11->Glyph.Width(), 48);
}

TEST_F(SetupTest, AClickBeforeAnyChooserEmptiesTheSquare) {
  open_setup_page();
  // A click places setup_piece, and that is still 0, the empty square, from SetUp.
  click(22);
  EXPECT_EQ(board[22], EMPTY);
  // The record counts squares from 0, so square 22 is at index 21.
  EXPECT_EQ(game_record[game_ply].squares[21], EMPTY);
}

TEST_F(SetupTest, AnEmptiedBoardThenOnePieceRecordsAPositionWithThatPieceAlone) {
  open_setup_page();
  form->vider1->Click();
  // EMPTY is 0, so the OR of the two boards is EMPTY only when the square is empty on both.
  for (int s = 1; s <= 32; ++s) ASSERT_EQ(board[s] | shown_board[s], EMPTY) << s;
  form->SpeedButton11->Click();
  click(14);
  for (int s = 1; s <= 32; ++s) EXPECT_EQ(game_record[game_ply].squares[s - 1], s == 14 ? WHITE_KING : EMPTY) << s;
  // The counts are indexed by piece code. They must follow the set-up as well, since a board that
  // is right with stale counts would go unnoticed on screen.
  EXPECT_EQ(piece_count[WHITE_KING], 1);
  EXPECT_EQ(piece_count[WHITE_MAN] + piece_count[BLACK_MAN] + piece_count[BLACK_KING], 0);
  EXPECT_EQ(form->Blancs->Text().rfind("Eval stat blancs:", 0), 0u);
}

// "Remplir le damier" after a set-up of two pieces: the counts beside both boards follow the board.
TEST_F(SetupTest, FillingTheBoardShowsTwelvePiecesASide) {
  open_setup_page();
  form->vider1->Click();
  form->SpeedButton11->Click();
  click(14);
  // Makes sure that the count has left 12 before the board is filled; otherwise the check below
  // could pass with labels that were never written again.
  ASSERT_EQ(form->Nbpionsblancs->Caption(), "  1");
  form->remplir1->Click();
  for (TLabel* count : {form->Nbpionsblancs, form->Nbpionsnoirs, form->Nbb3d, form->Nbn3d})
    EXPECT_EQ(count->Caption(), " 12") << count->Name();
}

// A position set up after two moves: the record, the move list and "back to the start" begin
// at the set-up position, not at the start of the game before it; White's direction likewise.
TEST_F(SetupTest, APositionSetUpDuringAGameStartsTheRecordAfresh) {
  form->Ordinateur(form.get());  // two humans
  auto play_two_moves = [this] {
    set_initial_game(WHITE);
    // Each pair of clicks is a from-square and a to-square: 22-18 for White, then 9-13 for Black.
    // Together they fill one line of the list.
    click(22), click(18), click(9), click(13);
    ASSERT_EQ(game_ply, 2);
    ASSERT_EQ(form->ListBox1->Items.Count(), 1);
  };
  play_two_moves();
  game_result = 2;  // the last game's result
  open_setup_page();
  form->vider1->Click();
  form->SpeedButton10->Click();
  click(29);
  form->SpeedButton12->Click();
  click(4);
  EXPECT_EQ(game_ply, 0);
  EXPECT_EQ(record_len, 0);
  // The 2 set above must not survive, because the position set up is a new game without that
  // result.
  EXPECT_EQ(game_result, 3);
  EXPECT_EQ(form->ListBox1->Items.Count(), 0);
  leave_setup_page();
  // One click is enough, as a piece with a single move is played at once without a click on its
  // target.
  click(29);  // a1-b2, its only move
  ASSERT_EQ(game_ply, 1);
  ASSERT_EQ(form->ListBox1->Items.Count(), 1);
  EXPECT_EQ(form->ListBox1->Items[0], std::string(" 1.") + square_names[29] + "-" + square_names[25] + " ");
  // Going back must stop at the two men that were set up. If the set-up had not become entry 0,
  // this would bring back the earlier game's start with all its pieces.
  form->revenir_debut(form.get());
  for (int s = 1; s <= 32; ++s) EXPECT_EQ(board[s], s == 29 ? WHITE_MAN : s == 4 ? BLACK_MAN : EMPTY) << s;

  play_two_moves();
  open_setup_page();
  form->Bas_Haut->Click();
  EXPECT_EQ(game_ply, 0);
  EXPECT_EQ(record_len, 0);
  // Half a turn takes square s to 33 - s, so 18 goes to 15, and counted from 0 that is index 14,
  // or 32 - 18.
  EXPECT_EQ(game_record[0].squares[32 - 18], WHITE_MAN);  // 18 turned onto 15
}

TEST_F(SetupTest, TheToggleCaptionsAlternateInEveryLanguage) {
  const struct {
    int language;
    const char *player, *computer, *black, *white;
  } cases[] = {
      {0, "Joueur joue", "Ordinateur joue", "Ordinateur noir", "Ordinateur blanc"},
      {4, "Jugador juegue", "Ordenador juegue", "Ordenador negras", "Ordenador blancas"},
      {5, "Tocca al giocatore", "Tocca al calcolatore", "Calcolatore nero", "Calcolatore blanco"},
      {2, "Speler aan zet", "Computer aan zet", "Computer zwart", "Computer wit"},
  };
  for (const auto& c : cases) {
    choose_language(c.language);
    computer_colour = 1;
    form->Couleurjoue->SetCaption(c.player);
    // Turns the set-up mode on for this language; the same call at the end of the loop turns it
    // off, so each language starts outside the mode.
    form->Entrerpositionclick(form.get());
    EXPECT_EQ(form->Couleurordi->Caption(), c.black) << c.language;
    // Two rounds, to show that the toggles come back to their first state and work again from
    // there.
    for (int round = 0; round < 2; ++round) {
      form->Couleurordi->Click();
      EXPECT_EQ(form->Couleurordi->Caption(), c.white);
      EXPECT_EQ(computer_colour, 0);
      EXPECT_EQ(side_to_move, BLACK);  // the human's side moves
      form->Couleurordi->Click();
      EXPECT_EQ(form->Couleurordi->Caption(), c.black);
      EXPECT_EQ(computer_colour, 1);
      EXPECT_EQ(side_to_move, WHITE);

      form->Couleurjoue->Click();
      EXPECT_EQ(form->Couleurjoue->Caption(), c.computer);
      EXPECT_EQ(computer_to_move, 1);
      // The computer plays Black at this point, so giving it the move makes Black the side to
      // move; turning back gives the move to White.
      EXPECT_EQ(side_to_move, BLACK);
      form->Couleurjoue->Click();
      EXPECT_EQ(form->Couleurjoue->Caption(), c.player);
      EXPECT_EQ(computer_to_move, 0);
      EXPECT_EQ(side_to_move, WHITE);
    }
    form->Entrerpositionclick(form.get());
  }
}

TEST_F(SetupTest, WhitesDirectionTwiceRestoresThePositionAndTheView) {
  // With s going to 33 - s, the pieces on 21, 30 and 3 are expected on 12, 3 and 30.
  set_position({{21, WHITE_MAN}, {30, WHITE_KING}, {3, BLACK_MAN}}, WHITE);
  open_setup_page();
  PieceCode before[33];
  std::memcpy(before, board, sizeof before);
  form->Bas_Haut->Click();
  EXPECT_EQ(board_flipped, 1);
  EXPECT_EQ(form->Bas_Haut->Caption(), "Blancs:Haut->Bas");
  EXPECT_EQ(board[12], WHITE_MAN);  // turned by half a turn: the pieces keep their places on screen
  EXPECT_EQ(board[3], WHITE_KING);
  EXPECT_EQ(board[30], BLACK_MAN);
  // The working board and the one on screen have to be turned together, or clicks would act on
  // other pieces than those shown.
  EXPECT_EQ(std::memcmp(board, shown_board, sizeof board), 0);
  form->Bas_Haut->Click();
  EXPECT_EQ(board_flipped, 0);
  EXPECT_EQ(form->Bas_Haut->Caption(), "Blancs:Bas->Haut");
  EXPECT_EQ(std::memcmp(board, before, sizeof board), 0);
}

TEST_F(SetupTest, ThePageStaysAwayWhileTheComputerIsToMoveOrAMatchRuns) {
  for (int guard = 0; guard < 2; ++guard) {
    // The first round tests the computer's turn alone and the second a running match alone, so
    // each condition must bar the page by itself.
    computer_to_move = guard == 0;
    match_state = guard == 0 ? 0 : 1;
    open_setup_page();
    EXPECT_EQ(form->Onglet->ActivePage(), form->Liste) << guard;
    EXPECT_EQ(setup_mode, 0) << guard;
    EXPECT_FALSE(form->Probleme->Visible());
    form->Onglet->SelectTab(form->Calcul);
    EXPECT_EQ(form->Onglet->ActivePage(), form->Calcul) << "the search page stays open";
    // Back to the list, so that the second round also starts from the page that the guard is
    // expected to leave open.
    form->Onglet->SelectTab(form->Liste);
  }
}

// "Ordinateur joue" on the page, then another page: the computer plays the first move of the
// set-up position at once, and the toggle is back on the player's turn.
TEST_F(SetupTest, TheComputerToMoveFirstPlaysAsSoonAsThePageIsLeft) {
  time_budget = 2;
  time_limit = 58;
  set_position({{22, WHITE_MAN}, {9, BLACK_MAN}, {10, BLACK_MAN}}, WHITE);
  open_setup_page();
  // Changing the computer's colour hands the move to the human, here Black; the second toggle then
  // gives it to the computer, and White is to move.
  form->Couleurordi->Click();  // the computer plays White
  ASSERT_EQ(computer_colour, 0);
  ASSERT_EQ(side_to_move, BLACK);
  form->Couleurjoue->Click();  // and moves first
  ASSERT_EQ(side_to_move, WHITE);
  leave_setup_page();
  EXPECT_EQ(form->Couleurjoue->Caption(), "Joueur joue");
  EXPECT_EQ(computer_to_move, 0);
  // Leaving the page does not search. It clears computer_to_move and raises this flag, and the
  // move itself is played in the game loop below.
  EXPECT_EQ(force_computer_move, 1);
  EXPECT_EQ(form->Onglet->ActivePage(), form->Liste);

  const uint8_t ply = game_ply;
  // The loop may turn more than once before the move is made, so the hook throws only when the ply
  // has gone up from the value captured here.
  Application->MessageHook = [ply] {
    if (game_ply > ply) throw StopPlay{};
  };
  EXPECT_THROW(run_game_loop(form.get()), StopPlay);
  EXPECT_EQ(game_ply, ply + 1);
  EXPECT_EQ(board[22], EMPTY);  // White's only man moved
  EXPECT_EQ(side_to_move, BLACK);
}

}  // namespace
