// Stand-ins for the 2D pictures (drawn until the files of "Images1" are read, and kept when
// a file is missing), and the pictures of the introduction's board buttons.
#include <cmath>
#include <string>

#include "board_geometry_2d.h"
#include "files.h"
#include "main_window.h"

namespace {
// Paints plain pictures in memory for the form's 2D square bitmaps, and fills the glyphs of the
// introduction's buttons from files or from pictures composed here. The helpers work on an
// RgbImage, which reaches the form through Assign. The small board is drawn from the form's own
// bitmaps, so these must hold pictures before the first button falls back on it.
constexpr int kSquare = board2d::kSquareSize;

void fill(RgbImage& img, TColor c) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      uint8_t* p = img.at(x, y);
      p[0] = uint8_t(GetRValue(c)), p[1] = uint8_t(GetGValue(c)), p[2] = uint8_t(GetBValue(c));
    }
}

// The distance is taken from the centre of the pixel, hence the 0.5. The loops visit the image's
// pixels alone, so a disc reaching past the edge is cut off.
void disc(RgbImage& img, double cx, double cy, double r, TColor c) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r) {
        uint8_t* p = img.at(x, y);
        p[0] = uint8_t(GetRValue(c)), p[1] = uint8_t(GetGValue(c)), p[2] = uint8_t(GetBValue(c));
      }
}

RgbImage piece(TColor face, TColor rim, bool king) {
  RgbImage img(kSquare, kSquare);
  fill(img, RGB(118, 72, 38));
  // Each disc covers the ones before it, so the order makes the rings. The outer rim sits one
  // pixel lower than the face and shows more below it.
  disc(img, 30, 31, 25, rim);
  disc(img, 30, 30, 22, face);
  disc(img, 30, 30, 15, rim);
  disc(img, 30, 30, 13, face);
  if (king) {
    const TColor gold = RGB(230, 180, 40);
    for (int k = 0; k < 3; ++k) disc(img, 21 + 9 * k, 24, 3.2, gold);
    // The gold band runs to column 40 and row 35, so kSquare must be at least 41.
    for (int y = 27; y < 36; ++y)
      for (int x = 20; x < 41; ++x) {
        uint8_t* p = img.at(x, y);
        p[0] = 230, p[1] = 180, p[2] = 40;
      }
  }
  return img;
}

RgbImage scaled(const RgbImage& src, int w, int h) {
  RgbImage out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Nearest source pixel, multiplied before dividing: at w 129 and a source 480 wide, x 128
      // reads column 476, still inside the source.
      const uint8_t* s = src.at(x * src.width / w, y * src.height / h);
      uint8_t* d = out.at(x, y);
      d[0] = s[0], d[1] = s[1], d[2] = s[2];
    }
  return out;
}

// The initial position in small, from the 2D pictures.
RgbImage board_preview(TForm1* f, int w, int h) {
  RgbImage out(8 * kSquare, 8 * kSquare);
  TCanvas c(&out);
  PieceCode start[33];
  set_initial_position(start);
  for (int r = 0; r < 8; ++r)
    for (int col = 0; col < 8; ++col) {
      const TBitmap* b = &f->bitmap_light_square;
      if ((r + col) % 2 == 1) {
        // Dark squares count from 1 at the top left, four a row: row 0, column 1 gives 1, and row
        // 7, column 6 gives 28 + 3 + 1 = 32.
        PieceCode p = start[r * 4 + col / 2 + 1];
        b = p == WHITE_MAN ? &f->bitmap_white_man : p == BLACK_MAN ? &f->bitmap_black_man : &f->bitmap_empty_square;
      }
      c.Draw(col * kSquare, r * kSquare, *b);
    }
  return scaled(out, w, h);
}
}  // namespace

void draw_standin_pictures(TForm1* f) {
  f->bitmap_white_man.Assign(piece(RGB(244, 236, 214), RGB(150, 130, 100), false));
  f->bitmap_white_king.Assign(piece(RGB(244, 236, 214), RGB(150, 130, 100), true));
  f->bitmap_black_man.Assign(piece(RGB(48, 36, 30), RGB(12, 8, 6), false));
  f->bitmap_black_king.Assign(piece(RGB(48, 36, 30), RGB(12, 8, 6), true));
  RgbImage dark(kSquare, kSquare), light(kSquare, kSquare);
  fill(dark, RGB(118, 72, 38));
  fill(light, RGB(232, 204, 156));
  f->bitmap_empty_square.Assign(dark);
  f->bitmap_light_square.Assign(light);
}

// The introduction's buttons show the thumbnails of "Images1" (intro0 the 2D board, introN
// style N); without them, the 2D board in small and the styles' board pictures.
void draw_intro_pictures(TForm1* f) {
  const struct {
    TBitmap* bitmap;
    const char* file;
  } pictures[] = {{&f->bitmap_white_man, "Images1\\1pba.BMP"}, {&f->bitmap_black_man, "Images1\\1pna.bmp"},
                  {&f->bitmap_empty_square, "Images1\\1pva.bmp"}, {&f->bitmap_light_square, "Images1\\1cache.BMP"}};
  // These are the four pictures the preview draws, so they are loaded before it. The initial
  // position has no kings.
  for (const auto& p : pictures) p.bitmap->LoadFromFile(p.file);
  if (!f->SpeedButton6->Glyph.LoadFromFile("Images1\\intro0.bmp"))
    f->SpeedButton6->Glyph.Assign(board_preview(f, 129, 89));
  // The multiplication comes first because 97 / 137 alone is 0 in integers.
  f->Image1->Picture.Assign(scaled(f->SpeedButton6->Glyph.Image(), f->Image1->Width(), f->Image1->Height() * 97 / 137));
  TSpeedButton* styles[] = {f->SpeedButton7,  f->SpeedButton8,  f->SpeedButton9,  f->SpeedButton15,
                            f->SpeedButton16, f->SpeedButton17, f->SpeedButton18, f->SpeedButton19};
  for (int n = 1; n <= 8; ++n) {
    TSpeedButton* b = styles[n - 1];
    if (b->Glyph.LoadFromFile("Images1\\intro" + std::to_string(n) + ".bmp")) continue;
    TBitmap background;
    if (background.LoadFromFile("damier" + std::to_string(n) + ".bmp"))
      b->Glyph.Assign(scaled(background.Image(), 129, 89));
  }
}
