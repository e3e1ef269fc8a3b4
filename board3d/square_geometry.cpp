/*
 * Maps clicks to display positions and positions to 2D points, and tests 3D boxes for overlap,
 * counting positions from 1, four to a row.
 */
#include "square_geometry.h"

#include <cassert>
#include <cstdlib>

int hit_square_3d(const int32_t* square_x_3d, const int32_t* square_y_3d, int x, int y) {
  int hit = 0;
  for (int row = 0; row < 8; ++row) {
    const int first = 4 * row + 1;
    if (!(square_y_3d[first] < y && y < square_y_3d[first] + square_box_3d)) continue;
    for (int p = first; p < first + 4; ++p)
      if (square_x_3d[p] < x && x < square_x_3d[p] + square_box_3d) hit = p;
  }
  // Rows run from far to near without an early exit, so a nearer hit replaces a farther one.
  return hit;
}

BoardPoint click_point_2d(int p) {
  assert(p >= 0 && p <= 32);
  if (p == 0) return {0, 58};
  const int t = p - 1;
  const int row = t / 4;
  const int c = t % 4;
  // For p = 6, row and c are both 1, giving (172, 116).
  return {115 * (c + 1) - (row % 2 ? 58 : 0), 58 * row + 58};
}

bool boxes_overlap_3d(int a, int b) {
  assert(a >= 1 && a <= 32 && b >= 1 && b <= 32);
  return std::abs(square_x_3d_values[a] - square_x_3d_values[b]) < square_box_3d &&
         std::abs(square_y_3d_values[a] - square_y_3d_values[b]) < square_box_3d;
}
