// The 2D board, the flipped view, the move list and the engine's lists.
#include <algorithm>
#include <array>
#include <cstring>

#include "game_fixture.h"
#include "game_record.h"
#include "host.h"
#include "movegen.h"
#include "think.h"

namespace {
// Samples one pixel at offset (30, 30), the middle of a 60-pixel box. The tests add the same
// offset to a box's corner on the canvas, so equal colours there mean that bitmap was drawn in
// that box.
TColor corner_pixel(TBitmap& b) { return b.Canvas.Pixel(30, 30); }
}  // namespace

// Boxes are 60 pixels apart, with the first column at x 19 and the first row at y 25. Square 1 is
// in the second column of the top row, so x = 19 + 60 = 79. When flipped, square s takes the place
// of 33 - s: 29 goes where 4 was, at x = 19 + 7 * 60 = 439, y = 25.
TEST_F(GameTest, SquareBoxesFollowTheGeometryInBothViews) {
  const struct {
    Square s;
    uint8_t flipped;
    int x, y;
  } cases[] = {{1, 0, 79, 25}, {5, 0, 19, 85}, {32, 0, 379, 445}, {1, 1, 379, 445}, {29, 1, 439, 25}};
  for (const auto& c : cases) {
    board_flipped = c.flipped;
    TPoint p = square_corner(c.s);
    EXPECT_EQ(p.x, c.x) << int(c.s) << " flipped " << int(c.flipped);
    EXPECT_EQ(p.y, c.y) << int(c.s) << " flipped " << int(c.flipped);
  }
}

TEST_F(GameTest, RepaintDrawsPiecesLightSquaresFrameAndCoordinates) {
  start_up();
  TCanvas& c = form->Canvas();
  EXPECT_EQ(c.Pixel(79 + 30, 25 + 30), corner_pixel(form->bitmap_black_man));   // b8
  EXPECT_EQ(c.Pixel(379 + 30, 445 + 30), corner_pixel(form->bitmap_white_man));  // g1
  EXPECT_EQ(c.Pixel(79 + 30, 265 + 30), corner_pixel(form->bitmap_empty_square));  // b4
  EXPECT_EQ(c.Pixel(19 + 30, 25 + 30), corner_pixel(form->bitmap_light_square));   // a8
  // The frame's edge lies between these two rows: y 7 is already white while y 6 is still gray, so
  // a shift of one pixel fails here.
  EXPECT_EQ(c.Pixel(100, 7), clWhite);
  EXPECT_EQ(c.Pixel(100, 6), clGray);
  // Stops the test when no label was drawn, because the next line dereferences the result.
  ASSERT_NE(c.TextAt(50, 10), nullptr);
  EXPECT_EQ(c.TextAt(50, 10)->text, "A");
  EXPECT_EQ(c.TextAt(10, 40)->text, "8");
  EXPECT_EQ(c.TextAt(500, 460)->text, "1");
  EXPECT_EQ(c.TextAt(50, 10)->background, clSilver);
}

TEST_F(GameTest, IntroductionRepaintHasNeitherFrameNorCoordinates) {
  // Called without start_up, so the form is still in its introduction state when it paints the
  // board.
  form->placer_pions(form.get());
  EXPECT_EQ(form->Canvas().TextAt(50, 10), nullptr);
  EXPECT_NE(form->Canvas().Pixel(100, 7), clWhite);
}

TEST_F(GameTest, FlippingTwiceRestoresViewPanelsAndKeepsNamesShown) {
  start_up();
  form->numerotation(form.get());
  ASSERT_EQ(show_numbers, 1);
  // The square's name is drawn at the left edge of its box, 47 pixels below the top.
  EXPECT_EQ(form->Canvas().TextAt(79, 25 + 47)->text, "b8");
  form->Inverser(form.get());
  EXPECT_EQ(form->Bas_Haut->Caption(), "Blancs:Haut->Bas");
  EXPECT_EQ(form->Panel6->Top(), 428);
  EXPECT_EQ(form->Panel7->Top(), 8);
  EXPECT_EQ(form->Horlogenoir3d->Top(), 448);
  // Each side's 3D name and count stay beside its clock: White's now at the top.
  auto side_column = [this] {
    return std::array{form->N3D->Top(), form->Nbn3d->Top(), form->Nbb3d->Top(), form->B3D->Top()};
  };
  // Flipping gives the same four heights in reverse order: Black's name goes from 8 to 496 and its
  // count from 104 to 424, while White's two labels move up.
  EXPECT_EQ(side_column(), (std::array{496, 424, 104, 8}));
  EXPECT_EQ(form->Canvas().TextAt(379, 445 + 47)->text, "b8");  // square 1 where g1 stood
  EXPECT_EQ(form->Canvas().TextAt(50, 10)->text, "H");
  EXPECT_EQ(form->Canvas().TextAt(10, 40)->text, "1");
  form->Inverser(form.get());
  EXPECT_EQ(form->Bas_Haut->Caption(), "Blancs:Bas->Haut");
  EXPECT_EQ(form->Panel6->Top(), 8);
  EXPECT_EQ(form->Horlogeblanc3d->Top(), 448);
  EXPECT_EQ(side_column(), (std::array{8, 104, 424, 496}));
  EXPECT_EQ(form->Canvas().TextAt(50, 10)->text, "A");
  // The flips repaint the board but must leave the names option and its menu mark set. The next
  // call to numerotation therefore switches the names off.
  EXPECT_EQ(show_numbers, 1);
  EXPECT_TRUE(form->Numroterlescase1->Checked());
  form->numerotation(form.get());
  EXPECT_EQ(form->Canvas().TextAt(79, 25 + 47), nullptr);
  // No 3D style loaded: the 3D picture is left alone.
  EXPECT_TRUE(form->Image5->Picture.Empty());
  EXPECT_TRUE(form->Image5->Canvas().Texts().empty());
  // A single flip leaves the side column reversed, so the new game has something to put back.
  form->Inverser(form.get());
  form->remplir(form.get());  // a new game puts the side column back
  EXPECT_EQ(side_column(), (std::array{8, 104, 424, 496}));
}

// While the engine searches, its working board holds other positions: the counts beside the board
// follow the board on show, also when the view is flipped meanwhile.
TEST_F(GameTest, PieceCountsFollowTheBoardOnShow) {
  start_up();
  const auto on_show = std::to_array(shown_board);
  // Only the working board changes. Black's twelve men start on squares 1 to 12, so a count taken
  // from it would give 0 for Black instead of 12.
  for (int s = 1; s <= 20; ++s) board[s] = EMPTY;  // a position deep in a search
  form->Inverser(form.get());
  EXPECT_EQ(form->Nbpionsblancs->Caption(), " 12");
  EXPECT_EQ(form->Nbpionsnoirs->Caption(), " 12");
  EXPECT_EQ(form->Nbb3d->Caption(), " 12");
  EXPECT_EQ(form->Nbn3d->Caption(), " 12");
  EXPECT_TRUE(std::equal(on_show.begin(), on_show.end(), shown_board));
}

TEST_F(GameTest, HighlightFramesTheBoxTwiceInTheColour) {
  start_up();
  highlight_square(form.get(), 22, clFuchsia);
  TPoint p = square_corner(22);
  // The first four offsets are the corners of the 60-pixel box, the last two belong to a second
  // frame one pixel further in. The pixel at (2, 2) must keep its own colour, which limits the
  // frame to two pixels.
  for (auto [dx, dy] : {std::pair{0, 0}, {59, 0}, {59, 59}, {0, 59}, {1, 1}, {58, 58}})
    EXPECT_EQ(form->Canvas().Pixel(p.x + dx, p.y + dy), clFuchsia) << dx << "," << dy;
  EXPECT_NE(form->Canvas().Pixel(p.x + 2, p.y + 2), clFuchsia);
}

TEST_F(GameTest, MoveListKeepsOneLinePerMovePair) {
  start_up();
  // This leftover line must disappear when the first half-move is written, since the list then
  // holds exactly one line.
  form->ListBox1->Items.Add("stale");
  const struct {
    Square from, to;
    uint8_t captures;
    std::vector<std::string> lines;
  } moves[] = {{22, 18, 0, {" 1.c3-d4 "}},
               {11, 15, 0, {" 1.c3-d4 f6-e5"}},
               {18, 11, 1, {" 1.c3-d4 f6-e5", " 2.d4xf6 "}}};
  for (const auto& m : moves) {
    last_from = m.from;
    max_capture_len = m.captures;
    cur_square = m.to;
    ++game_ply;
    record_len = game_ply;
    record_position();
    append_move_text(form.get(), m.to);
    EXPECT_EQ(form->ListBox1->Items.Lines(), m.lines);
    EXPECT_EQ(form->ListBox1->ItemIndex(), int(m.lines.size()) - 1);
  }
  game_ply = 1;  // a move played after taking back two half-moves cuts the list
  last_from = 10, cur_square = 14, max_capture_len = 0;
  ++game_ply;
  record_len = game_ply;
  append_move_text(form.get(), 14);
  EXPECT_EQ(form->ListBox1->Items.Lines(), (std::vector<std::string>{" 1.c3-d4 d6-c5"}));
}

TEST_F(GameTest, EngineLinesReachTheSearchListsAndTheThinkingClock) {
  start_up();
  host_add_search_info_line("Profondeur 3");
  host_add_search_info_line("Noeuds 1200");
  EXPECT_EQ(form->ListBox2->Items.Lines(), (std::vector<std::string>{"Profondeur 3", "Noeuds 1200"}));
  host_clear_search_info();
  EXPECT_EQ(form->ListBox2->Items.Count(), 0);
  // The first argument is the line's index. Writing index 0 a second time replaces that line, so
  // the list keeps two entries.
  host_set_root_line(0, "c3-d4 :    10 ?<---");
  host_set_root_line(1, "a3-b4 :     0");
  host_set_root_line(0, "c3-d4 :    12");
  EXPECT_EQ(form->ListBox5->Items.Lines(), (std::vector<std::string>{"c3-d4 :    12", "a3-b4 :     0"}));
  host_clear_root_lines();
  EXPECT_EQ(form->ListBox5->Items.Count(), 0);
  // The side to move selects which clock is set. 65 seconds show as 1 minute and a padded 05, in
  // the flat labels and the 3D ones alike.
  side_to_move = BLACK;
  host_set_thinking_clock(65);
  EXPECT_EQ(clock_black, 65);
  EXPECT_EQ(form->minnoir->Caption(), "1");
  EXPECT_EQ(form->secnoir3d->Caption(), "05");
  host_show_error_box("Impossible d'ouvrir ce fichier", "Erreur");
  // The fixture's hook stores the caption before the text, the reverse of the argument order in
  // the call above.
  EXPECT_EQ(boxes.back(), "Erreur: Impossible d'ouvrir ce fichier");
}

TEST_F(GameTest, OptionTogglesInvertTheirMarksAndFlags) {
  start_up();
  form->Ordinateur(form.get());
  EXPECT_TRUE(form->Humaincontrehumain1->Checked());
  EXPECT_EQ(vs_computer, 0);
  form->Ordinateurcontreordinateur1Click(form.get());
  EXPECT_TRUE(form->Ordinateurcontreordinateur1->Checked());
  EXPECT_FALSE(form->Humaincontrehumain1->Checked());
  EXPECT_EQ(vs_computer, 1);
  // Switching computer against computer off does not bring two humans back: vs_computer stays 1.
  form->Ordinateurcontreordinateur1Click(form.get());
  EXPECT_FALSE(form->Ordinateurcontreordinateur1->Checked());
  EXPECT_EQ(vs_computer, 1);
  form->Bibliothquesactives1Click(form.get());
  EXPECT_FALSE(form->Bibliothquesactives1->Checked());
  EXPECT_EQ(use_book, 0);
  form->Bibliothquesactives1Click(form.get());
  EXPECT_EQ(use_book, 1);
  // One click must leave each of these unchecked, so they have to be checked at the start. Click
  // goes through the menu item itself and thus also tests that its handler is connected.
  for (TMenuItem* m : {form->Rflexionsurtempsadverse1, form->Indicationdesmouvements1, form->Commentaires1}) {
    m->Click();
    EXPECT_FALSE(m->Checked()) << m->Name();
  }
  form->Apropos1Click(form.get());
  EXPECT_TRUE(form->Panel8->Visible());
  EXPECT_EQ(form->Label5->Caption(), "ARDENIX 3D");
  EXPECT_EQ(form->Label6->Caption(), "Version 6.20L");
  form->BitBtn6->Click();
  EXPECT_FALSE(form->Panel8->Visible());
}

TEST_F(GameTest, DirectionToggleSpeaksTheCheckedLanguage) {
  start_up();
  const struct {
    int language;
    const char *up, *down;
  } cases[] = {{1, "White:Down->Up", "White:Up->Down"}, {3, "Br.:Embaixo->Acima", "Br.:Acima->Embaixo"},
               {5, "Bianco:Giù->Su", "Bianco:Su->Giù"}};
  // Each case flips twice, so the next language starts again from the unflipped view. The first
  // flip must give the downward caption in the language just applied, not the French one.
  for (const auto& c : cases) {
    form->apply_language(c.language);
    form->Inverser(form.get());
    EXPECT_EQ(form->Bas_Haut->Caption(), c.down) << c.language;
    form->Inverser(form.get());
    EXPECT_EQ(form->Bas_Haut->Caption(), c.up) << c.language;
  }
}
