// One square of the 3D picture. The boxes of neighbouring rows overlap, and a piece may reach into
// the box of the row behind it (never into the one in front), so where a square's picture covers the
// box of a nearer row, that row's own picture is put back over the shared pixels.
#include <algorithm>

#include "board3d.h"
#include "square_geometry.h"

namespace {

const TBitmap* sprite_at(const Board3DView& v, int position, uint8_t code) {
  return v.sprites[code <= BLACK_KING ? code : uint8_t(EMPTY)][position].get();
}

Square square_at(const Board3DView& v, int position) { return Square(v.flipped ? 33 - position : position); }

void restore_overlap(const Board3DView& v, int drawn, int nearer) {
  const int32_t* square_x_3d = v.square_x;
  const int32_t* square_y_3d = v.square_y;
  const TBitmap* sprite = sprite_at(v, nearer, v.shown_board[square_at(v, nearer)]);
  if (!sprite) return;
  const int x0 = std::max(square_x_3d[drawn], square_x_3d[nearer]);
  const int y0 = std::max(square_y_3d[drawn], square_y_3d[nearer]);
  const int x1 = std::min(square_x_3d[drawn], square_x_3d[nearer]) + square_box_3d;
  const int y1 = std::min(square_y_3d[drawn], square_y_3d[nearer]) + square_box_3d;
  RgbImage part(x1 - x0, y1 - y0);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const int sx = x - square_x_3d[nearer], sy = y - square_y_3d[nearer];
      if (sx < sprite->Width() && sy < sprite->Height())
        std::copy_n(sprite->Image().at(sx, sy), 3, part.at(x - x0, y - y0));
    }
  TCanvas& c = v.picture.Canvas();
  c.CopyFrom(part, x0, y0);
  if (v.numbers && square_x_3d[nearer] >= x0 && square_y_3d[nearer] >= y0)
    c.TextOut(square_x_3d[nearer], square_y_3d[nearer], square_names[square_at(v, nearer)]);
}

}  // namespace

void draw_square_3d(const Board3DView& v, uint8_t s, uint8_t code) {
  const int i = v.flipped ? 33 - s : s;
  TCanvas& c = v.picture.Canvas();
  if (const TBitmap* sprite = sprite_at(v, i, code)) {
    c.Draw(v.square_x[i], v.square_y[i], *sprite);
    for (int nearer = i + 1; nearer <= 32 && nearer <= i + 8; ++nearer)
      if (boxes_overlap_3d(i, nearer)) restore_overlap(v, i, nearer);
  }
  if (v.numbers && !v.picture.Picture.Empty()) c.TextOut(v.square_x[i], v.square_y[i], square_names[s]);
}
