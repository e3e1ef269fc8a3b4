// One square of the 3D picture. The boxes of neighbouring rows overlap, and a piece may reach into
// the box of the row behind it (never into the one in front), so where a square's picture covers the
// box of a nearer row, that row's own picture is put back over the shared pixels.
#include <algorithm>

#include "board3d.h"
#include "main_window.h"
#include "square_geometry.h"

namespace {

const TBitmap* sprite_at(TForm1* f, int position, PieceCode code) {
  return f->square_sprites_3d[code <= BLACK_KING ? code : PieceCode(EMPTY)][position].get();
}

Square square_at(int position) { return Square(board_flipped ? 33 - position : position); }

void restore_overlap(TForm1* f, int drawn, int nearer) {
  const TBitmap* sprite = sprite_at(f, nearer, shown_board[square_at(nearer)]);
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
  TCanvas& c = f->Image5->Canvas();
  c.CopyFrom(part, x0, y0);
  if (show_numbers && square_x_3d[nearer] >= x0 && square_y_3d[nearer] >= y0)
    c.TextOut(square_x_3d[nearer], square_y_3d[nearer], square_names[square_at(nearer)]);
}

}  // namespace

void draw_square_3d(TForm1* f, uint8_t s, uint8_t code) {
  const int i = board_flipped ? 33 - s : s;
  TCanvas& c = f->Image5->Canvas();
  if (const TBitmap* sprite = sprite_at(f, i, code)) {
    c.Draw(square_x_3d[i], square_y_3d[i], *sprite);
    for (int nearer = i + 1; nearer <= 32 && nearer <= i + 8; ++nearer)
      if (boxes_overlap_3d(i, nearer)) restore_overlap(f, i, nearer);
  }
  if (show_numbers && !f->Image5->Picture.Empty()) c.TextOut(square_x_3d[i], square_y_3d[i], square_names[s]);
}
