// Where the 32 playing squares sit on the 3D picture, and the click test on it.
#pragma once
#include <array>
#include <cstdint>

// Size of the board backgrounds and of the 3D picture `Image5`.
inline constexpr int picture_3d_width = 660;
inline constexpr int picture_3d_height = 510;
// Side of the box of each display position; the square pictures have this size.
inline constexpr int square_box_3d = 60;

// Top-left corner of each display position's box (entry 0: no square). Rows of four share their y.
inline constexpr std::array<int32_t, 33> square_x_3d_values = {
    0,                       //
    197, 298, 400, 501,      // row 0, the far row
    139, 244, 349, 454,      //
    187, 295, 403, 512,      //
    125, 237, 349, 461,      //
    175, 291, 407, 523,      //
    109, 229, 349, 469,      //
    163, 287, 411, 536,      //
    90,  220, 349, 478};     // row 7, the near row
inline constexpr std::array<int32_t, 33> square_y_3d_values = {
    0,                       //
    57,  57,  57,  57,       //
    93,  93,  93,  93,       //
    133, 133, 133, 133,      //
    173, 173, 173, 173,      //
    219, 219, 219, 219,      //
    263, 263, 263, 263,      //
    316, 316, 316, 316,      //
    370, 370, 370, 370};

// The display position whose box holds (x, y), comparisons strict; where boxes of two rows overlap
// the nearer row wins. 0 when no box is hit.
int hit_square_3d(const int32_t* square_x_3d, const int32_t* square_y_3d, int x, int y);

struct BoardPoint {
  int x;
  int y;
};
// A point of the 2D board's grid that move input maps back to display position p (1 to 32);
// p = 0 gives (0, 58), a light square that move input ignores.
BoardPoint click_point_2d(int p);

// Whether the boxes of display positions a and b share pixels.
bool boxes_overlap_3d(int a, int b);
