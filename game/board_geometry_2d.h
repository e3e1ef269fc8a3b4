// Where the 2D board lies on the main window: its grid of squares, the pictures' size, the frame
// and the coordinates, and how a click is read back onto the grid.
#pragma once

namespace board2d {

inline constexpr int kSquareSize = 60;  // side of a square and of each 2D picture
inline constexpr int kColumns = 8;
// Top-left corner of the grid: the square in column 0, row 0 (row 0 at the top of the window).
inline constexpr int kGridLeft = 19;
inline constexpr int kGridTop = 25;
// Clicks are read in cells of kSquareSize counted from this point.
inline constexpr int kClickLeft = 20;
inline constexpr int kClickTop = 20;
// The frame round the board: a grey square inside a white one, one pixel apart.
inline constexpr int kFrameNear = 6;
inline constexpr int kFrameFar = 508;
// The coordinates: letters above the columns, digits beside the rows, on both sides.
inline constexpr int kLetterLeft = 50, kLetterTop = 10;
inline constexpr int kDigitTop = 40, kDigitLeft = 10, kDigitRight = 500;
// A square's name, when shown, sits this far below its top edge.
inline constexpr int kNameOffset = 47;

struct Cell {
  int column;
  int row;
};

// The grid cell of the top-left corner of display position d (1 to 32): the dark squares.
constexpr Cell dark_cell(int d) {
  const int row = (d - 1) / 4;
  return {2 * ((d - 1) % 4) + (row % 2 == 0 ? 1 : 0), row};
}
// The light square that comes with display position d, on the same row.
constexpr Cell light_cell(int d) {
  const int row = (d - 1) / 4;
  return {2 * ((d - 1) % 4) + row % 2, row};
}
constexpr int cell_left(Cell c) { return kGridLeft + kSquareSize * c.column; }
constexpr int cell_top(Cell c) { return kGridTop + kSquareSize * c.row; }

// The cell a click at (x, y) falls into; columns and rows outside 0..7 are off the board.
constexpr Cell clicked_cell(int x, int y) { return {(x - kClickLeft) / kSquareSize, (y - kClickTop) / kSquareSize}; }

}  // namespace board2d
