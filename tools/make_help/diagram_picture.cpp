/*
 * Paints a diagram into an RGB image in layers: the board from ready-made square pictures, the row
 * and file labels, the optional square numbers, then the moves with their marks. Later layers
 * cover earlier ones, so the order of the steps decides what stays visible. Shapes and text reach
 * the image through one clipping pixel writer, while the board is copied straight into rows and
 * columns that the image size was computed to hold.
 */
#include "diagram_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kMargin = 18;

struct Colour {
  uint8_t r, g, b;
};
constexpr Colour kWhite{255, 255, 255}, kInk{40, 28, 20}, kGreen{30, 200, 60}, kRed{220, 30, 30},
    kYellow{250, 210, 40};

// A 3 x 5 font for the digits and the files a to h.
const char* glyph(char c) {
  // Fifteen cells a glyph, five rows of three, which text() reads as row * 3 + col.
  static const char* digits[10] = {"111101101101111", "010110010010111", "111001111100111", "111001111001111",
                                   "101101111001001", "111100111001111", "111100111101111", "111001001010010",
                                   "111101111101111", "111101111001111"};
  static const char* files[8] = {"000011101101011", "100100111101111", "000111100100111", "001001111101111",
                                 "000111111100111", "011100110100100", "111101111001110", "100100111101101"};
  if (c >= '0' && c <= '9') return digits[c - '0'];
  if (c >= 'a' && c <= 'h') return files[c - 'a'];
  return "000000000000000";
}

void put(RgbImage& img, int x, int y, Colour c) {
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
  uint8_t* p = img.at(x, y);
  p[0] = c.r, p[1] = c.g, p[2] = c.b;
}

void text(RgbImage& img, int x, int y, const std::string& s, Colour c, int scale, bool outline) {
  for (size_t i = 0; i < s.size(); ++i) {
    const char* g = glyph(s[i]);
    const int gx = x + int(i) * 4 * scale;
    // The ink pass covers the whole glyph before the colour pass starts; mixed together, the
    // outline of one cell would paint over its lit neighbour.
    for (int pass = outline ? 0 : 1; pass < 2; ++pass)
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col) {
          if (g[row * 3 + col] != '1') continue;
          for (int dy = 0; dy < scale; ++dy)
            for (int dx = 0; dx < scale; ++dx) {
              const int px = gx + col * scale + dx, py = y + row * scale + dy;
              if (pass == 0) {
                for (int oy = -1; oy <= 1; ++oy)
                  for (int ox = -1; ox <= 1; ++ox) put(img, px + ox, py + oy, kInk);
              } else {
                put(img, px, py, c);
              }
            }
        }
  }
}

void disc(RgbImage& img, int cx, int cy, int radius, Colour c) {
  for (int y = -radius; y <= radius; ++y)
    for (int x = -radius; x <= radius; ++x)
      if (x * x + y * y <= radius * radius) put(img, cx + x, cy + y, c);
}

void line(RgbImage& img, int x0, int y0, int x1, int y1, int width, Colour c) {
  const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int i = 0; i <= steps; ++i) {
    // Stepping along the longer axis leaves no gaps, and the max avoids a division by zero when
    // both ends coincide, which draws one disc.
    const int x = x0 + (x1 - x0) * i / std::max(steps, 1), y = y0 + (y1 - y0) * i / std::max(steps, 1);
    disc(img, x, y, width / 2, c);
  }
}

void frame(RgbImage& img, int x, int y, int size, int width, Colour c) {
  for (int i = 0; i < size; ++i)
    for (int w = 0; w < width; ++w) {
      put(img, x + i, y + w, c);
      put(img, x + i, y + size - 1 - w, c);
      put(img, x + w, y + i, c);
      put(img, x + size - 1 - w, y + i, c);
    }
}

struct Place {
  int x, y;  // top left of the square in the picture
};

Place place_of(int square, int size) {
  // Square 22 gives row 5 and file 2 * 1 + 0 = 2; with squares of 40 pixels its corner is at x 98,
  // y 200.
  const int row = (square - 1) / 4;
  const int file = 2 * ((square - 1) % 4) + (row % 2 == 0 ? 1 : 0);
  return {kMargin + file * size, row * size};
}

}  // namespace

RgbImage draw_diagram(const Diagram& d, const RgbImage squares[6]) {
  // All six pictures must be at least this large, as the copy below uses this size for each.
  const int size = squares[0].width;
  RgbImage img(kMargin + 8 * size + 2, 8 * size + kMargin);
  std::fill(img.pixels.begin(), img.pixels.end(), uint8_t(255));
  for (int row = 0; row < 8; ++row)
    for (int file = 0; file < 8; ++file) {
      const bool dark = (row + file) % 2 == 1;
      // The inverse of place_of on dark squares: row 5, file 2 gives 20 + 1 + 1 = 22. On light
      // squares the number is not used.
      const int square = row * 4 + file / 2 + 1;
      const RgbImage& pic = squares[dark ? 1 + d.board[square] : 0];
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) std::copy_n(pic.at(x, y), 3, img.at(kMargin + file * size + x, row * size + y));
    }
  for (int i = 0; i < 8; ++i) {
    text(img, 4, i * size + size / 2 - 5, std::string(1, char('8' - i)), kInk, 2, false);
    text(img, kMargin + i * size + size / 2 - 3, 8 * size + 4, std::string(1, char('a' + i)), kInk, 2, false);
  }
  if (d.numbered)
    for (int s = 1; s <= 32; ++s) {
      const Place p = place_of(s, size);
      const std::string n = std::to_string(s);
      // A digit takes 8 pixels, the last 2 of them an empty gap, so on a 40-pixel square two
      // digits are 14 wide and start at (40 - 16 + 2) / 2 = 13.
      text(img, p.x + (size - int(n.size()) * 8 + 2) / 2, p.y + size / 2 - 5, n, kWhite, 2, true);
    }
  const int half = size / 2;
  for (const DiagramMove& m : d.moves) {
    const Colour c = m.forbidden ? kRed : kGreen;
    Place at = place_of(m.from, size);
    frame(img, at.x, at.y, size, 3, kYellow);
    for (int landing : m.landings) {
      const Place to = place_of(landing, size);
      line(img, at.x + half, at.y + half, to.x + half, to.y + half, 4, c);
      frame(img, to.x, to.y, size, 3, c);
      // Each jump starts where the last one landed, and the disc after the loop marks the final
      // square.
      at = to;
    }
    disc(img, at.x + half, at.y + half, size / 7, c);
    for (int s : jumped_squares(d, m)) {
      const Place p = place_of(s, size);
      line(img, p.x + 8, p.y + 8, p.x + size - 9, p.y + size - 9, 4, kRed);
      line(img, p.x + size - 9, p.y + 8, p.x + 8, p.y + size - 9, 4, kRed);
    }
  }
  return img;
}
