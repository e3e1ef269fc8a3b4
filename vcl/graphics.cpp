/*
 * Draws by writing pixels into an RgbImage and keeps texts as a separate list of items over them.
 * Drawing operations report the touched rectangle through OnChange; FillRect and CopyFrom also
 * drop the texts that start inside it. A bitmap replaces its whole image through Assign, which
 * clears its canvas's texts.
 */
#include "graphics.h"

#include <algorithm>
#include <cstdlib>

#include "files.h"

void TCanvas::plot(int x, int y, TColor c) {
  // Clipping happens here, so the drawing methods may pass points outside the image.
  if (!target_ || x < 0 || y < 0 || x >= target_->width || y >= target_->height) return;
  uint8_t* p = target_->at(x, y);
  p[0] = uint8_t(GetRValue(c)), p[1] = uint8_t(GetGValue(c)), p[2] = uint8_t(GetBValue(c));
}

void TCanvas::changed(int x, int y, int w, int h) {
  if (OnChange && w > 0 && h > 0) OnChange(x, y, w, h);
}

void TCanvas::cover(int x, int y, int w, int h) {
  // Only the starting point counts: covering 5 x 5 pixels from (10, 10) drops a text at (14, 14)
  // but keeps one at (8, 10), even if it reaches in.
  std::erase_if(texts_, [&](const TextItem& t) {
    return t.x >= x && t.x < x + w && t.y >= y && t.y < y + h;
  });
}

void TCanvas::SetPixel(int x, int y, TColor c) {
  plot(x, y, c);
  changed(x, y, 1, 1);
}

TColor TCanvas::Pixel(int x, int y) const {
  if (!target_ || x < 0 || y < 0 || x >= target_->width || y >= target_->height) return clBlack;
  const uint8_t* p = target_->at(x, y);
  return RGB(p[0], p[1], p[2]);
}

void TCanvas::LineTo(int x, int y) {
  int x0 = pen_x_, y0 = pen_y_;
  int dx = std::abs(x - x0), dy = -std::abs(y - y0);
  // Bresenham's method with dy held negative. From (0, 0) to (3, 1), err starts at 2 and the
  // pixels drawn are (0, 0), (1, 0) and (2, 1).
  int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1, err = dx + dy;
  int cx = x0, cy = y0;
  while (cx != x || cy != y) {
    plot(cx, cy, Pen.Color);
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, cx += sx;
    if (e2 <= dx) err += dx, cy += sy;
  }
  changed(std::min(x0, x), std::min(y0, y), std::abs(x - x0) + 1, std::abs(y - y0) + 1);
  pen_x_ = x, pen_y_ = y;
}

void TCanvas::Polyline(const std::vector<TPoint>& points) {
  if (points.empty()) return;
  MoveTo(points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) LineTo(points[i].x, points[i].y);
}

void TCanvas::FillRect(int x1, int y1, int x2, int y2) {
  // A clear brush leaves texts as well as pixels alone.
  if (Brush.Style == bsClear) return;
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) plot(x, y, Brush.Color);
  cover(x1, y1, x2 - x1, y2 - y1);
  changed(x1, y1, x2 - x1, y2 - y1);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 <= x1 || y2 <= y1) return;
  // Rectangle(0, 0, 4, 4) fills the 2 x 2 inside and outlines columns and rows 0 and 3. Texts
  // starting on the outline stay.
  FillRect(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  for (int x = x1; x < x2; ++x) plot(x, y1, Pen.Color), plot(x, y2 - 1, Pen.Color);
  for (int y = y1; y < y2; ++y) plot(x1, y, Pen.Color), plot(x2 - 1, y, Pen.Color);
  changed(x1, y1, x2 - x1, y2 - y1);
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  std::erase_if(texts_, [&](const TextItem& t) { return t.x == x && t.y == y; });
  texts_.push_back({x, y, text, Font, Brush.Color, Brush.Style == bsSolid});
  // The size is an estimate, as no font is measured here: four bytes at size 8 report 40 x 24.
  changed(x, y, 8 * int(text.size()) + 8, 2 * Font.Size + 8);
}

const TCanvas::TextItem* TCanvas::TextAt(int x, int y) const {
  for (const auto& t : texts_)
    if (t.x == x && t.y == y) return &t;
  return nullptr;
}

void TCanvas::CopyFrom(const RgbImage& image, int x, int y) {
  if (!target_) return;
  for (int r = 0; r < image.height; ++r) {
    int ty = y + r;
    if (ty < 0 || ty >= target_->height) continue;
    for (int c = 0; c < image.width; ++c) {
      int tx = x + c;
      if (tx < 0 || tx >= target_->width) continue;
      const uint8_t* s = image.at(c, r);
      uint8_t* d = target_->at(tx, ty);
      d[0] = s[0], d[1] = s[1], d[2] = s[2];
    }
  }
  cover(x, y, image.width, image.height);
  changed(x, y, image.width, image.height);
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) { CopyFrom(bitmap.Image(), x, y); }

bool TBitmap::LoadFromFile(const std::string& name, std::string* error) {
  // Read into a temporary so that a failed load leaves the bitmap alone.
  RgbImage img;
  if (!read_bmp(resolve_path(name), img, error)) return false;
  Assign(img);
  return true;
}

bool TBitmap::SaveToFile(const std::string& name) const {
  return write_bmp(resolve_path(name), image_);
}

void TBitmap::Assign(const RgbImage& image) {
  // Copies into the same member, so the canvas's target pointer stays valid.
  image_ = image;
  Canvas.ClearTexts();
  if (Canvas.OnChange) Canvas.OnChange(0, 0, image_.width, image_.height);
}

void TBitmap::SetSize(int w, int h) { Assign(RgbImage(w, h)); }
