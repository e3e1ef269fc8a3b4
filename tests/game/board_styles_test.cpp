// The board commands of the main window: which pictures each loads and what the 3D picture shows.
#include <cstring>
#include <filesystem>
#include <fstream>

#include "board3d.h"
#include "bmp.h"
#include "game_fixture.h"
#include "square_geometry.h"
#include "think.h"

namespace fs = std::filesystem;

namespace {

// Builds a private folder of links to the installed pictures, so that a test can take away or
// spoil one and watch how the board commands cope. Loads are detected from outside: a new sprite
// object means the set was read again, a lost pixel mark means the background was.
class BoardStyleTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    for (int n = 1; n <= 8; ++n) link("damier" + std::to_string(n) + ".bmp");
    // There is no set 2 in the list: style 2 has a background of its own but draws its squares
    // from set 1.
    for (int set : {1, 3, 4, 5, 6, 7, 8}) link("Images" + std::to_string(set));
    write_game("last32.dam", {}, 0, 5, 0);
  }
  void link(const std::string& name) {
    // Removing such a link later leaves the installed file or folder untouched.
    const fs::path from = fs::path(ARDENIX_DIR) / name;
    if (fs::is_directory(from))
      fs::create_directory_symlink(from, dir / name);
    else
      fs::create_symlink(from, dir / name);
  }
  // The start-up of play with one introduction button's board choice, without the game loop.
  void start(void (TForm1::*choose_board)(TObject*)) {
    // The order is that of a real start: introduction, board choice, then the last game, which is
    // drawn on the board just chosen.
    form->Introduction(form.get());
    (form.get()->*choose_board)(form.get());
    reload_last_game(form.get(), form.get());
  }
  // The first square picture of the loaded set: a new object after every set load.
  const TBitmap* first_picture() const { return form->square_sprites_3d[0][1].get(); }
  // A mark on the 3D picture outside every box: gone when a background is loaded.
  void mark_background() { form->Image5->Picture.Canvas.SetPixel(2, 2, RGB(1, 2, 3)); }
  // True once the pixel set by mark_background no longer has its colour, so the mark must be set
  // again before each new check.
  bool background_reloaded() const { return form->Image5->Picture.Canvas.Pixel(2, 2) != RGB(1, 2, 3); }
  static RgbImage file(const fs::path& name) {
    RgbImage img;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // On failure the test is marked failed and goes on with whatever the reader left in the image.
    EXPECT_TRUE(read_bmp((fs::path(ARDENIX_DIR) / name).string(), img)) << name;
    return img;
  }
  // Whether the 3D picture shows `picture` in the box of display position p, where no box of a
  // nearer row lies over it (there the nearer row's picture is shown).
  bool shows_at(const RgbImage& picture, int p) const {
    const RgbImage& shown = form->Image5->Picture.Image();
    for (int y = 0; y < square_box_3d; ++y)
      for (int x = 0; x < square_box_3d; ++x) {
        const int px = square_x_3d[p] + x, py = square_y_3d[p] + y;
        bool nearer = false;
        // Display positions run from the far row to the near one, so only positions after p can
        // cover it. Each box takes in its left and top edges but not its right and bottom ones.
        for (int q = p + 1; q <= 32; ++q)
          nearer |= square_x_3d[q] <= px && px < square_x_3d[q] + square_box_3d && square_y_3d[q] <= py &&
                    py < square_y_3d[q] + square_box_3d;
        // Three bytes make one pixel. Covered pixels are skipped, so a picture partly hidden by a
        // nearer piece still counts as shown.
        if (!nearer && std::memcmp(shown.at(px, py), picture.at(x, y), 3) != 0) return false;
      }
    return true;
  }
  // Counts the marks over the 2D item and the eight 3D ones; 1 means that choosing a board has
  // cleared the previous mark.
  int checked_items() const {
    int n = 0;
    for (TMenuItem* m : {form->Damier2D1, form->Damier3D1, form->Damier3D2, form->Damier3D3, form->Damier3D4,
                         form->Damier3D5, form->Damier3D6, form->Damier3D7, form->Damier3D8})
      n += m->Checked();
    return n;
  }
};

TEST_F(BoardStyleTest, ClassiqueShowsTheInitialPositionFromSetOne) {
  start(&TForm1::SpeedButton7Click);
  EXPECT_TRUE(form->Panel10->Visible());
  EXPECT_TRUE(form->Damier3D1->Checked());
  EXPECT_EQ(checked_items(), 1);
  EXPECT_TRUE(form->Jeuenaveugle1->Enabled());
  EXPECT_EQ(loaded_board_style, 1);
  // One square of each kind in the starting position: a black man on 1, an empty square 13 and a
  // white man on 32. In the file names the first number is the set, the second the display
  // position.
  EXPECT_TRUE(shows_at(file("Images1/pn1_1.bmp"), 1));
  EXPECT_TRUE(shows_at(file("Images1/pv1_13.bmp"), 13));
  EXPECT_TRUE(shows_at(file("Images1/pb1_32.bmp"), 32));
  // The pictures are read from other folders, yet the current folder must be the same afterwards.
  EXPECT_EQ(fs::current_path(), dir);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(BoardStyleTest, StylesOneAndTwoShareSetOneAndStylesOneToThreeLoadNothingTwice) {
  start(&TForm1::SpeedButton7Click);
  const TBitmap* set1 = first_picture();
  mark_background();
  // Style 1 is already loaded, so neither the sprites nor the background may be read again.
  form->Damier3D1Click(form.get());
  EXPECT_EQ(first_picture(), set1);
  EXPECT_FALSE(background_reloaded());
  form->Damier3D2Click(form.get());  // only "damier2.bmp"
  EXPECT_EQ(first_picture(), set1);
  EXPECT_TRUE(background_reloaded());
  EXPECT_EQ(loaded_board_style, 2);
  form->Damier3D3Click(form.get());
  const TBitmap* set3 = first_picture();
  EXPECT_NE(set3, set1);
  // Loading style 3 wiped the earlier mark; without a new one the check below would prove nothing.
  mark_background();
  form->Damier3D3Click(form.get());
  EXPECT_EQ(first_picture(), set3);
  EXPECT_FALSE(background_reloaded());
  EXPECT_TRUE(shows_at(file("Images3/pn3_1.bmp"), 1));
}

TEST_F(BoardStyleTest, StylesFourToEightReloadEveryTime) {
  start(&TForm1::SpeedButton7Click);
  // The first pair is spelled out to give the list its element type; the others are converted to
  // it.
  for (auto [command, style] : {std::pair{&TForm1::Damier3D4Click, 4}, {&TForm1::Damier3D5Click, 5},
                                {&TForm1::Damier3D6Click, 6}, {&TForm1::Damier3D7Click, 7},
                                {&TForm1::Damier3D8Click, 8}}) {
    (form.get()->*command)(form.get());
    // The first call switches to the style and the second repeats it. Sprites and mark are noted
    // in between, so the checks see the repeat alone.
    const TBitmap* before = first_picture();
    mark_background();
    (form.get()->*command)(form.get());
    EXPECT_NE(first_picture(), before) << style;
    EXPECT_TRUE(background_reloaded()) << style;
    EXPECT_EQ(loaded_board_style, style);
    EXPECT_EQ(checked_items(), 1);
    const std::string set = std::to_string(style);
    // Square 25 holds a white man at the start, hence the "pb" picture.
    EXPECT_TRUE(shows_at(file("Images" + set + "/pb" + set + "_25.bmp"), 25)) << style;
  }
}

TEST_F(BoardStyleTest, TwoDAndBackKeepSetOneAndFromStyleFiveLoadSetOne) {
  start(&TForm1::SpeedButton7Click);
  const TBitmap* set1 = first_picture();
  form->Damier2D1Click(form.get());
  EXPECT_FALSE(form->Panel10->Visible());
  EXPECT_EQ(first_picture(), set1);
  form->Damier3D1Click(form.get());  // "damier1.bmp" is still shown: nothing is loaded
  EXPECT_EQ(first_picture(), set1);
  EXPECT_TRUE(shows_at(file("Images1/pn1_1.bmp"), 1));

  form->Damier3D5Click(form.get());
  // Going to 2D from a style with its own set puts set 1 back at once, and the hidden 3D picture
  // is redrawn with it, as the next two checks show.
  form->Damier2D1Click(form.get());
  EXPECT_EQ(loaded_board_style, 1);
  EXPECT_TRUE(shows_at(file("Images1/pn1_2.bmp"), 2));
  const TBitmap* again = first_picture();
  mark_background();
  // Set 1 came back with the 2D board, so style 2 finds its sprites ready and needs no second
  // load.
  form->Damier3D2Click(form.get());  // Nuit: only its background
  EXPECT_EQ(first_picture(), again);
  EXPECT_TRUE(background_reloaded());
  EXPECT_TRUE(form->Damier3D2->Checked());
}

TEST_F(BoardStyleTest, MissingBackgroundDisablesTheStyleAndItsButtonStartsClassique) {
  // Without its background the style cannot be chosen: its menu item is disabled, and its start
  // button falls back to style 1 without a message box.
  fs::remove(dir / "damier6.bmp");
  start(&TForm1::SpeedButton17Click);
  EXPECT_FALSE(form->Damier3D6->Enabled());
  EXPECT_TRUE(form->Damier3D5->Enabled());
  EXPECT_TRUE(form->Damier3D1->Checked());
  EXPECT_EQ(loaded_board_style, 1);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(BoardStyleTest, WithoutSetOneTheClassiqueButtonStartsOnThe2dBoard) {
  // This removes the link to the folder, not the folder. The start then reports the missing set
  // once and stays in 2D.
  fs::remove(dir / "Images1");
  start(&TForm1::SpeedButton7Click);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Images1"), std::string::npos);
  EXPECT_TRUE(form->Damier2D1->Checked());
  EXPECT_FALSE(form->Panel10->Visible());
  form->Damier3D2Click(form.get());  // still nothing to draw the squares with: refused
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_TRUE(form->Damier2D1->Checked());
  EXPECT_FALSE(form->Panel10->Visible());
  form->Damier3D4Click(form.get());  // a style with a set of its own works
  EXPECT_TRUE(form->Damier3D4->Checked());
  EXPECT_EQ(loaded_board_style, 4);
}

TEST_F(BoardStyleTest, UnreadablePictureRefusesTheStyleAndKeepsTheBoardShown) {
  // The link is replaced by a real copy before a picture is overwritten; writing through the link
  // would damage the installed file.
  fs::remove(dir / "Images4");
  fs::copy(fs::path(ARDENIX_DIR) / "Images4", dir / "Images4");
  { std::ofstream(dir / "Images4" / "db4_17.bmp") << "not a picture"; }
  start(&TForm1::SpeedButton16Click);  // Ipanema
  const TBitmap* set5 = first_picture();
  // A copy of the pixels, to be compared after the refused load.
  const RgbImage shown = form->Image5->Picture.Image();
  form->Damier3D4Click(form.get());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("« db4_17.bmp » du dossier Images4 : ce n'est pas une image BMP"), std::string::npos)
      << boxes[0];
  // One bad picture refuses the whole set: the style number, menu mark, sprites and picture must
  // all stay those of style 5, with no mix of two sets.
  EXPECT_EQ(loaded_board_style, 5);
  EXPECT_TRUE(form->Damier3D5->Checked());
  EXPECT_EQ(checked_items(), 1);
  EXPECT_EQ(first_picture(), set5);
  EXPECT_EQ(form->Image5->Picture.Image().pixels, shown.pixels);
  EXPECT_EQ(fs::current_path(), dir);
}

// The box says in French which file is missing, by its name, without a Windows path.
TEST_F(BoardStyleTest, MissingPictureIsNamedInFrench) {
  fs::remove(dir / "Images4");
  fs::copy(fs::path(ARDENIX_DIR) / "Images4", dir / "Images4");
  fs::remove(dir / "Images4" / "pn4_9.bmp");
  start(&TForm1::SpeedButton16Click);
  form->Damier3D4Click(form.get());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Impossible de lire l'image « pn4_9.bmp » du dossier Images4 : fichier introuvable."),
            std::string::npos)
      << boxes[0];
  // No backslash in the message means that no Windows path has slipped into it.
  EXPECT_EQ(boxes[0].find('\\'), std::string::npos) << boxes[0];
}

TEST_F(BoardStyleTest, BlindPlayShowsTheEmptyBoardOfTheStyle) {
  start(&TForm1::SpeedButton8Click);  // Nuit
  form->Jeuenaveugle1Click(form.get());
  EXPECT_TRUE(form->Jeuenaveugle1->Checked());
  EXPECT_FALSE(form->Arretrflexionparclicsouris1->Checked());
  // Equality over the whole picture, not a few squares: with blind play on, not one piece may be
  // drawn over the background.
  EXPECT_EQ(form->Image5->Picture.Image().pixels, file("damier2.bmp").pixels);
  form->Jeuenaveugle1Click(form.get());
  EXPECT_FALSE(form->Jeuenaveugle1->Checked());
  EXPECT_TRUE(shows_at(file("Images1/pb1_30.bmp"), 30));

  form->Jeuenaveugle1Click(form.get());
  // Blind play belongs to the 3D board. In 2D its item is disabled but keeps its mark, so the
  // choice is still there on the way back to 3D.
  form->Damier2D1Click(form.get());
  EXPECT_FALSE(form->Jeuenaveugle1->Enabled());
  EXPECT_TRUE(form->Jeuenaveugle1->Checked());
  form->Damier3D2Click(form.get());
  EXPECT_TRUE(form->Jeuenaveugle1->Enabled());
  EXPECT_TRUE(form->Jeuenaveugle1->Checked());
}

TEST_F(BoardStyleTest, FlippedBoardDrawsEachSquareAtItsDisplayPosition) {
  start(&TForm1::SpeedButton9Click);  // Luxe
  form->Inverser(form.get());
  // On a flipped board display position p shows square 33 - p, so position 32 shows square 1. The
  // file is picked by position, the piece by square.
  EXPECT_TRUE(shows_at(file("Images3/pn3_32.bmp"), 32));  // square 1 holds a black man
  EXPECT_TRUE(shows_at(file("Images3/pb3_1.bmp"), 1));    // square 32 a white one
  // board_flipped is kept outside the form, so the test turns the board back before it ends.
  form->Inverser(form.get());
}

// The 3D picture as a full repaint in display order composes it: each pixel from the nearest box over it.
RgbImage composed(const std::string& background, int set) {
  // Indexed by piece code, so the order must follow the codes 0 to 4.
  static const char* prefixes[5] = {"pv", "pb", "db", "pn", "dn"};
  RgbImage img;
  EXPECT_TRUE(read_bmp((fs::path(ARDENIX_DIR) / background).string(), img));
  // Painting from position 1 to 32 lets each nearer box overwrite the ones behind it, which gives
  // the overlaps without any test for them.
  for (int p = 1; p <= 32; ++p) {
    const int code = shown_board[board_flipped ? 33 - p : p];
    RgbImage pic;
    const std::string name = std::string(prefixes[code]) + std::to_string(set) + "_" + std::to_string(p) + ".bmp";
    EXPECT_TRUE(read_bmp((fs::path(ARDENIX_DIR) / ("Images" + std::to_string(set)) / name).string(), pic));
    for (int y = 0; y < square_box_3d; ++y)
      for (int x = 0; x < square_box_3d; ++x) std::memcpy(img.at(square_x_3d[p] + x, square_y_3d[p] + y), pic.at(x, y), 3);
  }
  return img;
}

TEST_F(BoardStyleTest, RedrawingOneSquareNeverCutsAPieceOfANearerRow) {
  start(&TForm1::SpeedButton18Click);  // Grand luxe
  // Men, kings and empty squares are mixed so that pieces overlap empty squares and each other.
  // Entry 0 is no square, and its 10 is never used as a code here because the loops start at 1.
  const PieceCode position[33] = {10, 4, 3, 0, 3, 4, 4, 3, 3, 2, 0, 4, 1, 0, 2, 0, 0,
                                  4, 2, 1, 0, 2, 2, 1, 4, 1, 2, 4, 1, 2, 1, 0, 1};
  std::memcpy(shown_board, position, sizeof shown_board);
  for (int flipped : {0, 1}) {
    // Inverser toggles, so it is called only when the board is not yet the way this pass needs.
    if (board_flipped != flipped) form->Inverser(form.get());
    form->placer_pions(form.get());
    const RgbImage expected = composed("damier7.bmp", 7);
    EXPECT_EQ(form->Image5->Picture.Image().pixels, expected.pixels) << "full repaint, flipped " << flipped;
    // The squares come in no order of rows. Redrawing a far one after a near one would cut the
    // near piece unless the overlapping boxes are put back, and nothing on the board has changed,
    // so the picture must stay identical.
    for (int s : {9, 1, 14, 6, 20, 17, 25, 2, 30, 11, 32, 21, 5, 28})
      draw_square(form.get(), Square(s), shown_board[s]);
    EXPECT_EQ(form->Image5->Picture.Image().pixels, expected.pixels) << "squares redrawn, flipped " << flipped;
  }
  // The second pass leaves the board flipped; this turns it back.
  form->Inverser(form.get());
}

TEST_F(BoardStyleTest, DecomposeCapturesTogglesItsMark) {
  start(&TForm1::SpeedButton7Click);
  // The starting state is read rather than assumed: one click must change it, two must restore it.
  const bool before = form->Dcomposerlesprises1->Checked();
  form->Dcomposerlesprises1Click(form.get());
  EXPECT_NE(form->Dcomposerlesprises1->Checked(), before);
  form->Dcomposerlesprises1Click(form.get());
  EXPECT_EQ(form->Dcomposerlesprises1->Checked(), before);
}

TEST_F(BoardStyleTest, SavesTheThreeDPictureAsShown) {
  start(&TForm1::SpeedButton15Click);  // Copacabana
  form->Damier2D1Click(form.get());    // the 3D picture is saved from the 2D view too
  TCommonDialog::Hook = [&](TCommonDialog& d) {
    // The cast holds because this command opens a save dialog. Filter and extension are checked
    // before the file name is filled in.
    auto& save = static_cast<TSaveDialog&>(d);
    EXPECT_EQ(save.Filter, "Picture (*.bmp)|*.BMP| ");
    EXPECT_EQ(save.DefaultExt, "bmp");
    save.FileName = (dir / "board.bmp").string();
    return true;
  };
  form->Editerlimagefichierbmp1Click(form.get());
  // The hook refers to this test's objects, so it is removed before they go away.
  TCommonDialog::Hook = nullptr;
  RgbImage saved;
  ASSERT_TRUE(read_bmp((dir / "board.bmp").string(), saved));
  EXPECT_EQ(saved.pixels, form->Image5->Picture.Image().pixels);
  EXPECT_EQ(fs::current_path(), dir);
}

// A point on the 3D picture, then the 2D click that it must be recorded as.
struct ClickCase {
  int x, y;
  int click_x, click_y;
};

TEST_F(BoardStyleTest, ClickOnThe3dPictureIsRecordedAsA2dClick) {
  start(&TForm1::SpeedButton7Click);
  computer_to_move = 0;
  // The expected heights are multiples of 58: rows 1, 2 and 8 give 58, 116 and 464. A point left
  // of the squares is still recorded, with x 0, and one above them, such as 5,5, is taken as row
  // 1.
  for (ClickCase c : {ClickCase{200, 60, 115, 58}, {250, 100, 172, 116}, {197, 80, 0, 58}, {5, 5, 0, 58},
                      {500, 420, 402, 464}}) {
    click_pending = 0;
    stop_search = 0;
    for (TMouseButton button : {mbLeft, mbRight}) {
      form->DamierImage1Click(form->Image5, button, 0, c.x, c.y);
      EXPECT_EQ(click_pending, 1);
      // Besides recording the point, the click has to stop a running search, or it would wait
      // until the search ends.
      EXPECT_EQ(stop_search, 1);
      EXPECT_EQ(click_x, c.click_x) << c.x << "," << c.y;
      EXPECT_EQ(click_y, c.click_y) << c.x << "," << c.y;
    }
  }
}

TEST_F(BoardStyleTest, ClickWhileTheComputerThinksNeedsTheOptionAndNoRatedMatch) {
  start(&TForm1::SpeedButton7Click);
  struct Case {
    uint8_t match;
    bool option;
    // With the computer thinking, the click counts only when the option is on and match_state is
    // 0; states 1 and 5 refuse it even with the option on.
    bool recorded;
  } cases[] = {{0, true, true}, {0, false, false}, {1, true, false}, {5, true, false}};
  for (const Case& c : cases) {
    computer_to_move = 1;
    match_state = c.match;
    form->Arretrflexionparclicsouris1->SetChecked(c.option);
    click_pending = 0;
    stop_search = 0;
    form->DamierImage1Click(form->Image5, mbLeft, 0, 200, 60);
    EXPECT_EQ(click_pending, c.recorded ? 1 : 0);
    EXPECT_EQ(stop_search, c.recorded ? 1 : 0);
  }
  // Both are globals, so they are set back for the tests that follow.
  computer_to_move = 0;
  match_state = 0;
}

}  // namespace

// A game played in 2D alone has no 3D picture: the 2D board is saved, not an empty picture.
TEST_F(BoardStyleTest, SavesTheTwoDBoardWhenNoThreeDStyleWasShown) {
  start(&TForm1::SpeedButton6Click);
  // The point of the test rests on this: a 3D picture already loaded would be saved instead of the
  // 2D board.
  ASSERT_TRUE(form->Image5->Picture.Empty());
  TCommonDialog::Hook = [&](TCommonDialog& d) {
    static_cast<TSaveDialog&>(d).FileName = (dir / "board.bmp").string();
    return true;
  };
  form->Editerlimagefichierbmp1Click(form.get());
  TCommonDialog::Hook = nullptr;
  RgbImage saved;
  ASSERT_TRUE(read_bmp((dir / "board.bmp").string(), saved));
  ASSERT_EQ(saved.width, 504);
  ASSERT_EQ(saved.height, 504);
  for (Square s : {Square(1), Square(32)}) {  // a black man and a white man on their squares
    const TPoint p = square_corner(s);
    // The saved picture starts 6 pixels inside the form in both directions, so the form's point
    // p.x + 30 is p.x + 24 in the file. The offset of 30 lies well within the square, on the
    // piece.
    const int x = p.x + 30 - 6, y = p.y + 30 - 6;
    const uint8_t* px = saved.at(x, y);
    EXPECT_EQ(RGB(px[0], px[1], px[2]), form->Canvas().Pixel(p.x + 30, p.y + 30)) << int(s);
  }
  // The two men must differ in colour; otherwise a plain, empty board would pass the comparison
  // above.
  EXPECT_NE(form->Canvas().Pixel(square_corner(1).x + 30, square_corner(1).y + 30),
            form->Canvas().Pixel(square_corner(32).x + 30, square_corner(32).y + 30));
}
