// The 3D board: its picture sets, its backgrounds and the drawing of one square on the 3D picture.
// It knows no window: the caller names the picture to draw on and the state to draw.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "board.h"
#include "vcl.h"

// One picture per PieceCode (0 to 4) and display position (1 to 32); index 0 is never used.
using SquareSprites = std::array<std::array<std::unique_ptr<TBitmap>, 33>, 5>;

// Fills `into` from picture set `set` (1, 3 to 8), the folder "Images<set>" of `program_folder`,
// which is the current folder again afterwards. Nothing changes when a picture cannot be read:
// the user is told (unless `tell` is false) and false comes back.
bool load_picture_set(SquareSprites& into, const std::string& program_folder, int set, bool tell = true);
// Reads "damier<n>.bmp" from the current folder; the user is told when it cannot be read.
bool read_3d_board_picture(int n, TBitmap& into);

// What a square is drawn with and on.
struct Board3DView {
  TImage& picture;  // the 3D picture
  const SquareSprites& sprites;
  const int32_t* square_x;  // top-left corner of each display position's box on the picture
  const int32_t* square_y;
  const PieceCode* shown_board;  // what the squares of the nearer rows show
  bool flipped;                  // shown from Black's side
  bool numbers;                  // square names shown
};

// Draws square s (1 to 32) with `code`; nothing before a picture set is loaded.
void draw_square_3d(const Board3DView& view, uint8_t s, uint8_t code);
