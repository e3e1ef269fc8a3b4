// Move input by mouse on small positions.
#include "play_fixture.h"
#include "think.h"

namespace {
// Red frames the selected piece, blue the next landings of a capture still under way, magenta the
// squares where the move may end, those of a quiet move included.
constexpr TColor kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kMagenta = RGB(255, 0, 255);
using V = std::vector<int>;

// White man on 22 takes two: over 17 and 9 to 6, over 18 and 11 to 8, or over 18 and back
// over 19 to 24.
const std::initializer_list<std::pair<int, PieceCode>> kThreeWays = {
    {22, WHITE_MAN}, {17, BLACK_MAN}, {9, BLACK_MAN}, {18, BLACK_MAN}, {11, BLACK_MAN}, {19, BLACK_MAN}};
}  // namespace

// Each click narrows the three routes: 15 rules out the one by 13 to 6, then 24 picks one of the
// two that are left and plays the whole capture.
TEST_F(PlayTest, TwoLandingCaptureIsEnteredSquareBySquare) {
  set_position(kThreeWays, WHITE);
  click(22);
  EXPECT_EQ(selected_piece, WHITE_MAN);
  EXPECT_EQ(frame_of(22), kRed);
  // Mark 1 stands on the next squares to click and mark 100 on the final squares of a capture, so
  // both the step and the end of each route are offered at once.
  EXPECT_EQ(marked(1), (V{13, 15}));
  EXPECT_EQ(marked(100), (V{6, 8, 24}));
  EXPECT_EQ(frame_of(13), kBlue);
  EXPECT_EQ(frame_of(15), kBlue);
  EXPECT_EQ(frame_of(24), kMagenta);
  EXPECT_TRUE(form->Label29->Visible());

  click(15);
  EXPECT_EQ(entry_steps, 1);
  EXPECT_EQ(marked(100), (V{8, 24}));
  // From 15 both remaining routes are one jump from their end, so their squares carry the final
  // mark alone.
  EXPECT_TRUE(marked(1).empty());
  EXPECT_EQ(frame_of(8), kMagenta);
  EXPECT_NE(frame_of(13), kBlue);  // the parted landing lost its mark
  EXPECT_NE(frame_of(6), kMagenta);

  click(24);
  EXPECT_EQ(selected_piece, 0);
  EXPECT_EQ(board[24], WHITE_MAN);
  // 15 was only passed through and must be empty again; the men on 17, 9 and 11 belong to the
  // routes not taken and must stay.
  for (int s : {22, 18, 19, 15}) EXPECT_EQ(board[s], EMPTY) << s;
  for (int s : {17, 9, 11}) EXPECT_EQ(board[s], BLACK_MAN) << s;
  EXPECT_EQ(game_ply, 1);
  EXPECT_EQ(side_to_move, BLACK);
  EXPECT_EQ(computer_to_move, 1);
  EXPECT_EQ(game_record[1].from, 22);
  EXPECT_EQ(game_record[1].to, 24);
  EXPECT_EQ(game_record[1].captured, 2);
  // The list shows just the origin and the final square, with "x" for a capture; the landing on 15
  // is left out.
  EXPECT_EQ(form->ListBox1->Items[0], std::string(" 1.") + square_names[22] + "x" + square_names[24] + " ");
  EXPECT_TRUE(marked(1).empty());
  EXPECT_NE(frame_of(8), kMagenta);
}

TEST_F(PlayTest, AlternativesThatPartAndRejoinRunOnFromTheLandingThatDecides) {
  // Round the four men either way: 13, 6, 15 and back to 22, or 15, 6, 13 and back.
  set_position({{22, WHITE_MAN}, {17, BLACK_MAN}, {9, BLACK_MAN}, {10, BLACK_MAN}, {18, BLACK_MAN}, {1, BLACK_MAN}},
               WHITE);
  // The man on 1 is in neither route: he leaves Black a piece once the other four are taken.
  click(22);
  EXPECT_EQ(marked(1), (V{13, 15}));
  EXPECT_TRUE(marked(100).empty());  // both end on 22
  // Only one route starts with 15, so the rest is played without further clicks.
  click(15);
  EXPECT_EQ(selected_piece, 0);
  // Origin and final square are the same here, so emptying the origin after putting the man down
  // would lose him.
  EXPECT_EQ(board[22], WHITE_MAN);
  for (int s : {17, 9, 10, 18}) EXPECT_EQ(board[s], EMPTY) << s;
  EXPECT_EQ(game_record[1].captured, 4);
  EXPECT_EQ(game_record[1].from, 22);
  EXPECT_EQ(game_record[1].to, 22);
}

// With no man on 19, each final square belongs to one route. A click on 8 therefore settles the
// capture over 18 and 11 without a click on 15.
TEST_F(PlayTest, OneClickOnAFinalSquareCompletesACaptureWhoseFinalsDiffer) {
  set_position({{22, WHITE_MAN}, {17, BLACK_MAN}, {18, BLACK_MAN}, {9, BLACK_MAN}, {11, BLACK_MAN}}, WHITE);
  click(22);
  EXPECT_EQ(marked(100), (V{6, 8}));
  EXPECT_EQ(marked(1), (V{13, 15}));
  click(8);
  EXPECT_EQ(board[8], WHITE_MAN);
  for (int s : {22, 18, 11}) EXPECT_EQ(board[s], EMPTY) << s;
  for (int s : {17, 9}) EXPECT_EQ(board[s], BLACK_MAN) << s;
  EXPECT_EQ(game_record[1].to, 8);
}

TEST_F(PlayTest, SharedLandingsAdvanceToWhereTheAlternativesPart) {
  // Over 18 to 15 for both, then over 10 to 6 or over 11 to 8.
  set_position({{22, WHITE_MAN}, {18, BLACK_MAN}, {10, BLACK_MAN}, {11, BLACK_MAN}}, WHITE);
  click(22);
  // Both routes begin with 15, so selecting the man already enters that landing: entry_path[0] is
  // the origin and entry_path[1] the first landing.
  EXPECT_EQ(entry_steps, 1);
  EXPECT_EQ(entry_path[1], 15);
  EXPECT_EQ(marked(100), (V{6, 8}));
  click(6);
  EXPECT_EQ(board[6], WHITE_MAN);
  EXPECT_EQ(board[11], BLACK_MAN);
}

TEST_F(PlayTest, WrongClicksLeaveTheSelectionAndTheOriginCancelsIt) {
  set_position(kThreeWays, WHITE);
  click(22);
  // Two empty squares and a man that could be captured: none is a landing, a final square or the
  // origin.
  for (int s : {14, 26, 17}) {
    click(s);
    EXPECT_EQ(selected_piece, WHITE_MAN) << s;
    EXPECT_EQ(marked(1), (V{13, 15})) << s;
    EXPECT_EQ(marked(100), (V{6, 8, 24})) << s;
  }
  form->clic1(20 + 60 * 0 + 30, 20 + 60 * 0 + 30);  // a light square
  EXPECT_EQ(selected_piece, WHITE_MAN);
  click(22);
  EXPECT_EQ(selected_piece, 0);
  EXPECT_TRUE(marked(1).empty());
  EXPECT_NE(frame_of(22), kRed);
  // Selecting again shows that the cancel left nothing behind that blocks a new entry.
  click(22);
  EXPECT_EQ(selected_piece, WHITE_MAN);
}

TEST_F(PlayTest, QuietMovesOfferBothSquaresOrMoveAtOnce) {
  set_position({{22, WHITE_MAN}, {21, WHITE_MAN}, {5, BLACK_MAN}}, WHITE);
  click(22);
  // Quiet destinations carry mark 1, like landings, yet are framed magenta because the move ends
  // there.
  EXPECT_EQ(marked(1), (V{17, 18}));
  EXPECT_EQ(frame_of(17), kMagenta);
  click(18);
  EXPECT_EQ(board[18], WHITE_MAN);
  EXPECT_EQ(board[22], EMPTY);

  // The first move gave the turn to the computer. Both variables are set back so that a second
  // White move can be entered without a reply in between.
  computer_to_move = 0;
  side_to_move = WHITE;
  click(21);  // on the edge: one square ahead
  EXPECT_EQ(board[17], WHITE_MAN);
  EXPECT_EQ(game_ply, 2);
}

TEST_F(PlayTest, PiecesThatMayNotMoveAreNotSelected) {
  // 26 may not move while 22 must capture.
  set_position({{22, WHITE_MAN}, {26, WHITE_MAN}, {18, BLACK_MAN}, {1, BLACK_MAN}}, WHITE);
  // 23 is free for this man, so only the capture due elsewhere holds him back, and the note says
  // why.
  click(26);
  EXPECT_EQ(selected_piece, 0);
  EXPECT_TRUE(form->Label29->Visible());
  click(18);  // a piece of the side not to move
  EXPECT_EQ(selected_piece, 0);
}

// Between two humans no computer move hides the note, so the next turn's selection must.
TEST_F(PlayTest, TheCaptureRuleNoteShowsOnlyInATurnWithACaptureDue) {
  form->Ordinateur(form.get());
  ASSERT_EQ(vs_computer, 0);
  set_position({{22, WHITE_MAN}, {18, BLACK_MAN}, {29, WHITE_MAN}, {1, BLACK_MAN}, {2, BLACK_MAN}}, WHITE);
  click(22);  // 22x15, the only move
  ASSERT_EQ(board[15], WHITE_MAN);
  EXPECT_TRUE(form->Label29->Visible());
  // Selecting a man of the side now to move is what takes the note down. He can go to 5 or 6, so
  // the move needs a second click.
  click(1);  // Black has no capture
  for (TLabel* l : {form->Label29, form->Label30, form->Label31}) EXPECT_FALSE(l->Visible()) << l->Name();
  click(5);
  ASSERT_EQ(side_to_move, WHITE);
  click(29);
  EXPECT_FALSE(form->Label29->Visible());
}

TEST_F(PlayTest, MenPromoteOnlyWhereTheMoveEnds) {
  set_position({{5, WHITE_MAN}, {28, BLACK_MAN}, {20, WHITE_MAN}}, WHITE);
  click(5);
  EXPECT_EQ(board[1], WHITE_KING);
  // Black is already to move; clearing the flag lets the test enter his move by hand. Each man
  // here has one square ahead, so one click takes him to the last row.
  computer_to_move = 0;
  click(28);
  EXPECT_EQ(board[32], BLACK_KING);
}

TEST_F(PlayTest, TwoHumanGamesPassTheTurnAndEndWhenTheSideToMoveIsStuck) {
  form->Ordinateur(form.get());
  ASSERT_EQ(vs_computer, 0);
  set_position({{22, WHITE_MAN}, {18, BLACK_MAN}}, WHITE);
  // The capture takes Black's last man. The turn still passes to Black, who then has no move, and
  // White wins.
  click(22);
  EXPECT_EQ(board[15], WHITE_MAN);
  EXPECT_EQ(computer_to_move, 0);
  EXPECT_EQ(side_to_move, BLACK);
  EXPECT_TRUE(form->fin_de_parties->Visible());
  EXPECT_EQ(form->qui_gagne->Caption(), "Gain des blancs");
  EXPECT_EQ(game_result, 2);
}

TEST_F(PlayTest, FlippedBoardMapsTheTopLeftDarkSquareToThirtyTwo) {
  set_position({{32, WHITE_MAN}, {1, BLACK_MAN}}, WHITE);
  board_flipped = 1;
  // This pixel is the middle of column 1 in the top row, square 1 on an unflipped board. Flipped
  // it is 33 - 1 = 32, and the man there has two moves, so he stays selected after the click.
  form->clic1(20 + 60 + 30, 20 + 30);
  EXPECT_EQ(entry_path[0], 32);
  EXPECT_EQ(selected_piece, WHITE_MAN);
}

TEST_F(PlayTest, SetUpClicksPlacePiecesAndShowBothEvaluations) {
  set_position({{1, BLACK_MAN}}, WHITE);
  setup_mode = 1;
  setup_piece = WHITE_KING;
  // Set so that the reset to 0 by placing a piece can be seen.
  match_state = 1;
  click(30);
  EXPECT_EQ(board[30], WHITE_KING);
  EXPECT_EQ(shown_board[30], WHITE_KING);
  EXPECT_EQ(match_state, 0);
  EXPECT_EQ(form->Nbpionsblancs->Caption(), "  1");
  // rfind from position 0 tests only the start of the text, so the figures after it may vary.
  EXPECT_EQ(form->Blancs->Text().rfind("Eval stat blancs:", 0), 0u);
  EXPECT_EQ(form->Noirs->Text().rfind("Eval stat noirs:", 0), 0u);
  form->clic1(20 + 30, 20 + 30);        // light square
  // x is 505, five pixels past the eight columns of 60 that start at 20. Without a check of the
  // column the parity alone would take this for a dark square.
  form->clic1(20 + 8 * 60 + 5, 20 + 60 + 30);  // column 8, on a dark square's parity
  int placed = 0;
  for (int s = 1; s <= 32; ++s) placed += board[s] != EMPTY;
  EXPECT_EQ(placed, 2);
}

TEST_F(PlayTest, MouseHandlerRecordsClicksExceptWhileTheComputerMovesInARatedMatch) {
  struct Case {
    uint8_t computer, match;
    // In order: the human's turn in a rated match, the computer's turn with the option on, with it
    // off, and with it on in a rated match, where the option does not count.
    bool stop_by_click, recorded;
  } cases[] = {{0, 1, false, true}, {1, 0, true, true}, {1, 0, false, false}, {1, 1, true, false}};
  for (const Case& c : cases) {
    computer_to_move = c.computer;
    match_state = c.match;
    form->Arretrflexionparclicsouris1->SetChecked(c.stop_by_click);
    // Cleared for each case so that a click recorded earlier cannot pass for this one.
    click_pending = 0;
    stop_search = 0;
    form->clic(form.get(), mbLeft, 0, 140, 90);
    EXPECT_EQ(click_pending == 1, c.recorded) << int(c.computer) << int(c.match) << c.stop_by_click;
    EXPECT_EQ(stop_search == 1, c.recorded);
    if (c.recorded) {
      EXPECT_EQ(click_x, 140);
    }
  }
}

TEST_F(PlayTest, TheMoveThatFillsTheRecordEndsTheGameDrawnAndNoMoveFollows) {
  // Starting one ply short of the limit, the next move fills the record. Black still has men that
  // can move, so the draw comes from the length alone.
  set_position({{22, WHITE_MAN}, {5, BLACK_MAN}, {1, BLACK_MAN}}, WHITE, kMaxGamePly - 1);
  form->Ordinateur(form.get());  // two humans
  click(22);
  click(18);
  EXPECT_EQ(game_ply, kMaxGamePly);
  EXPECT_EQ(game_result, 1);
  EXPECT_TRUE(form->fin_de_parties->Visible());
  EXPECT_EQ(form->qui_gagne->Caption(), "Match nul ! (partie trop longue)");
  click(5);
  EXPECT_EQ(selected_piece, 0);
  EXPECT_EQ(game_ply, kMaxGamePly);
}
