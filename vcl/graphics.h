// Colours, fonts, bitmaps and canvases. A canvas draws into pixels that it owns (a bitmap's
// or a form's), so drawing works and can be checked without a display; texts are kept as
// items over the pixels and rendered with the window system's fonts when shown.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bmp.h"

// Colours as the original platform writes them: red in the low byte, blue in the high one.
using TColor = uint32_t;
constexpr TColor RGB(int r, int g, int b) { return TColor(r) | TColor(g) << 8 | TColor(b) << 16; }
constexpr int GetRValue(TColor c) { return c & 0xFF; }
constexpr int GetGValue(TColor c) { return (c >> 8) & 0xFF; }
constexpr int GetBValue(TColor c) { return (c >> 16) & 0xFF; }

constexpr TColor clBlack = 0x000000, clWhite = 0xFFFFFF, clRed = 0x0000FF, clLime = 0x00FF00,
                 clBlue = 0xFF0000, clYellow = 0x00FFFF, clAqua = 0xFFFF00, clFuchsia = 0xFF00FF,
                 clSilver = 0xC0C0C0, clGray = 0x808080, clMaroon = 0x000080, clGreen = 0x008000,
                 clNavy = 0x800000, clOlive = 0x008080, clTeal = 0x808000, clPurple = 0x800080,
                 clBtnFace = 0xD8E0E0, clWindow = 0xFFFFFF, clCream = 0xF0FBFF;

struct TPoint {
  int x, y;
};

struct TFont {
  std::string Name = "MS Sans Serif";
  int Size = 8;  // points
  bool Bold = false;
  bool Italic = false;
  TColor Color = clBlack;
  bool operator==(const TFont&) const = default;
};

struct TPen {
  TColor Color = clBlack;
};
enum TBrushStyle { bsSolid, bsClear };
struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};

class TBitmap;

class TCanvas {
 public:
  struct TextItem {
    int x, y;
    std::string text;
    TFont font;
    TColor background;
    bool opaque;
  };

  explicit TCanvas(RgbImage* target) : target_(target) {}
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen Pen;
  TBrush Brush;
  TFont Font;

  void MoveTo(int x, int y) { pen_x_ = x, pen_y_ = y; }
  void LineTo(int x, int y);  // the end point is not drawn, as on the original platform
  void Polyline(const std::vector<TPoint>& points);
  // Outline in the pen colour and inside in the brush colour; right and bottom exclusive.
  void Rectangle(int x1, int y1, int x2, int y2);
  void FillRect(int x1, int y1, int x2, int y2);  // brush only
  void TextOut(int x, int y, const std::string& text);
  void Draw(int x, int y, const TBitmap& bitmap);
  void CopyFrom(const RgbImage& image, int x, int y);

  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor c);
  const std::vector<TextItem>& Texts() const { return texts_; }
  // The text item starting at (x, y), or null.
  const TextItem* TextAt(int x, int y) const;
  void ClearTexts() { texts_.clear(); }
  RgbImage* Target() const { return target_; }

  // Called with the changed rectangle after every drawing (the shown widget repaints it).
  std::function<void(int x, int y, int w, int h)> OnChange;

 private:
  void cover(int x, int y, int w, int h);  // pixels drawn: texts starting there are gone
  void plot(int x, int y, TColor c);
  void changed(int x, int y, int w, int h);
  RgbImage* target_;
  int pen_x_ = 0, pen_y_ = 0;
  std::vector<TextItem> texts_;
};

class TBitmap {
 public:
  TBitmap() : Canvas(&image_) {}
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  // False (and the bitmap unchanged) when the file cannot be read as a 24-bit BMP.
  bool LoadFromFile(const std::string& name, std::string* error = nullptr);
  bool SaveToFile(const std::string& name) const;
  void Assign(const RgbImage& image);
  void SetSize(int w, int h);
  int Width() const { return image_.width; }
  int Height() const { return image_.height; }
  bool Empty() const { return image_.width == 0 || image_.height == 0; }
  const RgbImage& Image() const { return image_; }
  RgbImage& Image() { return image_; }

  TCanvas Canvas;

 private:
  RgbImage image_;
};
