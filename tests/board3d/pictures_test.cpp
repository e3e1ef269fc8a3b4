// Checks the rendered board pictures in the program folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bmp.h"
#include "square_geometry.h"

namespace {

const std::filesystem::path folder = ARDENIX_DIR;
// Indexed by piece code: 0 is the empty square, 1 and 2 are the light pieces, 3 and 4 the dark
// ones. The tests pass these codes as plain numbers, so the order matters.
constexpr const char* prefixes[5] = {"pv", "pb", "db", "pn", "dn"};

// Style 2 has a background of its own but borrows the squares of set 1, which is why the loops
// over sets leave 2 out.
int picture_set(int style) { return style == 2 ? 1 : style; }

// A failed read is recorded with EXPECT_TRUE, as an ASSERT can't be used in a function that
// returns a value. The caller therefore goes on with whatever img holds.
RgbImage load(const std::filesystem::path& path) {
  RgbImage img;
  std::string error;
  EXPECT_TRUE(read_bmp(path.string(), img, &error)) << path << ": " << error;
  return img;
}
// Set 3, code 1 and position 14 open "Images3/pb3_14.bmp".
RgbImage square_picture(int set, int code, int p) {
  const std::string name = prefixes[code] + std::to_string(set) + "_" + std::to_string(p) + ".bmp";
  return load(folder / ("Images" + std::to_string(set)) / name);
}
// The largest gap among the three channels, not their sum: (10, 20, 30) against (12, 15, 30) gives
// 5.
int difference(const uint8_t* a, const uint8_t* b) {
  int d = 0;
  for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(a[k] - b[k]));
  return d;
}
// Mean brightness, from 0 to 255, of the pixels that differ from except by more than 8, so that
// the background doesn't dilute the piece. It is -1 when no pixel differs. The loops run over the
// size of img, so except must be at least as large.
double luminance(const RgbImage& img, const RgbImage& except) {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (difference(img.at(x, y), except.at(x, y)) > 8) {
        sum += 0.3 * img.at(x, y)[0] + 0.59 * img.at(x, y)[1] + 0.11 * img.at(x, y)[2];
        ++n;
      }
  return n ? sum / n : -1;
}
// Whether the pixel (x, y) of the 3D picture lies in the box of a position drawn after p in a full repaint.
bool covered_later(int p, int x, int y) {
  // Positions count from 1 and are painted in rising order, so 32 is covered by nothing. The whole
  // box counts, background included, because a repaint copies all of it; its right and bottom
  // limits are exclusive.
  for (int q = p + 1; q <= 32; ++q)
    if (square_x_3d_values[q] <= x && x < square_x_3d_values[q] + square_box_3d && square_y_3d_values[q] <= y &&
        y < square_y_3d_values[q] + square_box_3d)
      return true;
  return false;
}

TEST(BoardPictures, EmptySquaresAreTheBackgroundInTheirBox) {
  for (int style = 1; style <= 8; ++style) {
    const RgbImage background = load(folder / ("damier" + std::to_string(style) + ".bmp"));
    // The size checks are ASSERTs because the pixel loops below index both pictures by these
    // constants.
    ASSERT_EQ(background.width, picture_3d_width);
    ASSERT_EQ(background.height, picture_3d_height);
    for (int p = 1; p <= 32; ++p) {
      const RgbImage empty = square_picture(picture_set(style), 0, p);
      ASSERT_EQ(empty.width, square_box_3d);
      ASSERT_EQ(empty.height, square_box_3d);
      int worst = 0;
      for (int y = 0; y < square_box_3d; ++y)
        for (int x = 0; x < square_box_3d; ++x)
          worst = std::max(worst, difference(empty.at(x, y),
                                             background.at(square_x_3d_values[p] + x, square_y_3d_values[p] + y)));
      // One check per box reports its worst pixel instead of one failure for each. A gap of 2 per
      // channel is tolerated.
      EXPECT_LE(worst, 2) << "style " << style << " position " << p;
    }
  }
}

// A piece changes only pixels of its own box that no later box covers, and none on the box's edge,
// so that a full repaint (positions 1 to 32) shows every piece whole and without seams.
TEST(BoardPictures, PiecesStayInTheirOwnPartOfTheBox) {
  for (int set : {1, 3, 4, 5, 6, 7, 8})
    for (int p = 1; p <= 32; ++p) {
      const RgbImage empty = square_picture(set, 0, p);
      for (int code = 1; code <= 4; ++code) {
        const RgbImage piece = square_picture(set, code, p);
        ASSERT_EQ(piece.width, square_box_3d);
        ASSERT_EQ(piece.height, square_box_3d);
        int changed = 0, stray = 0;
        for (int y = 0; y < square_box_3d; ++y)
          for (int x = 0; x < square_box_3d; ++x) {
            // The same tolerance of 2 as for the empty squares, so rounding noise isn't taken for
            // a piece.
            if (difference(piece.at(x, y), empty.at(x, y)) <= 2) continue;
            ++changed;
            const bool edge = x == 0 || y == 0 || x == square_box_3d - 1 || y == square_box_3d - 1;
            // covered_later works in board coordinates, so the box's corner is added to x and y.
            if (edge || covered_later(p, square_x_3d_values[p] + x, square_y_3d_values[p] + y)) ++stray;
          }
        // Without this, a picture with no piece at all would pass the stray check with 0 changed
        // pixels.
        EXPECT_GT(changed, 600) << "set " << set << " " << prefixes[code] << " position " << p;
        EXPECT_EQ(stray, 0) << "set " << set << " " << prefixes[code] << " position " << p;
      }
    }
}

TEST(BoardPictures, WhitePiecesAreLighterThanBlackOnes) {
  // Three positions, the two ends and one between, stand for the whole board here.
  for (int set : {1, 3, 4, 5, 6, 7, 8})
    for (int p : {1, 14, 32}) {
      const RgbImage empty = square_picture(set, 0, p);
      // Each piece is measured against the empty square of its own position. Codes 1 and 3 are
      // compared with each other, then 2 and 4, the latter with a smaller margin of 40.
      EXPECT_GT(luminance(square_picture(set, 1, p), empty), luminance(square_picture(set, 3, p), empty) + 60)
          << "set " << set << " position " << p;
      EXPECT_GT(luminance(square_picture(set, 2, p), empty), luminance(square_picture(set, 4, p), empty) + 40)
          << "set " << set << " position " << p;
    }
}

TEST(BoardPictures, ThumbnailsAndTwoDimensionalSquares) {
  // Thumbnails start at style 0, while the 3D backgrounds above start at 1.
  for (int style = 0; style <= 8; ++style) {
    const RgbImage thumb = load(folder / "Images1" / ("intro" + std::to_string(style) + ".bmp"));
    EXPECT_EQ(thumb.width, 137);
    EXPECT_EQ(thumb.height, 97);
  }
  // the names as the start-up of play opens them
  for (const char* name : {"1pba.BMP", "1pna.bmp", "1dba.bmp", "1dna.bmp", "1pva.bmp", "1cache.BMP"}) {
    const RgbImage sq = load(folder / "Images1" / name);
    EXPECT_EQ(sq.width, 60) << name;
    EXPECT_EQ(sq.height, 60) << name;
  }
  const RgbImage empty = load(folder / "Images1" / "1pva.bmp");
  const RgbImage light = load(folder / "Images1" / "1cache.BMP");
  // The empty square is itself measured here, so it can't serve as the reference; a new 60 x 60
  // image takes that place.
  EXPECT_GT(luminance(light, RgbImage(60, 60)), luminance(empty, RgbImage(60, 60)) + 40);
  const double white_man = luminance(load(folder / "Images1" / "1pba.BMP"), empty);
  const double black_man = luminance(load(folder / "Images1" / "1pna.bmp"), empty);
  EXPECT_GT(white_man, black_man + 60);
  // the pieces and their shadows stay off the edge, so that squares side by side meet without a seam
  for (const char* name : {"1pba.BMP", "1pna.bmp", "1dba.bmp", "1dna.bmp"}) {
    const RgbImage piece = load(folder / "Images1" / name);
    int worst = 0;
    // One k walks the four borders at once: top, bottom, left and right. Corners are met twice,
    // which doesn't alter a maximum.
    for (int k = 0; k < 60; ++k)
      for (auto [x, y] : {std::pair{k, 0}, {k, 59}, {0, k}, {59, k}})
        worst = std::max(worst, difference(piece.at(x, y), empty.at(x, y)));
    EXPECT_LE(worst, 2) << name;
  }
  // a king is a man with more on it
  const char* const pairs[2][2] = {{"1pba.BMP", "1dba.bmp"}, {"1pna.bmp", "1dna.bmp"}};
  for (const auto& pair : pairs) {
    const RgbImage man = load(folder / "Images1" / pair[0]);
    const RgbImage king = load(folder / "Images1" / pair[1]);
    int differ = 0;
    // Each comparison adds 0 or 1. The threshold of 30 counts only clear changes, not slight
    // shading, and more than 150 of the 3600 pixels must show one.
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) differ += difference(man.at(x, y), king.at(x, y)) > 30;
    EXPECT_GT(differ, 150) << pair[1];
  }
}

// The set-up page's chooser shows each piece of the 2D board at 48 x 48, light pieces lighter.
TEST(BoardPictures, ChooserPictures) {
  // Same order as prefixes, so that codes 1 and 3 are men and the next code is the king of the
  // same colour.
  const char* const names[5] = {"v48.Bmp", "b48.Bmp", "bd48.Bmp", "n48.Bmp", "nd48.Bmp"};
  RgbImage pictures[5];
  for (int code = 0; code <= 4; ++code) {
    pictures[code] = load(folder / "Images1" / names[code]);
    // Stops the test before the loops below read 48 x 48 pixels from a smaller picture.
    ASSERT_EQ(pictures[code].width, 48) << names[code];
    ASSERT_EQ(pictures[code].height, 48) << names[code];
  }
  const RgbImage& empty = pictures[0];
  EXPECT_GT(luminance(pictures[1], empty), luminance(pictures[3], empty) + 60);
  EXPECT_GT(luminance(pictures[2], empty), luminance(pictures[4], empty) + 40);
  for (int code : {1, 3}) {
    int differ = 0;
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 48; ++x) differ += difference(pictures[code].at(x, y), pictures[code + 1].at(x, y)) > 30;
    // 90 of 2304 pixels is about 4%, nearly the share asked of the 60 x 60 kings.
    EXPECT_GT(differ, 90) << names[code + 1] << " shows a king, not a man";
  }
}

}  // namespace
