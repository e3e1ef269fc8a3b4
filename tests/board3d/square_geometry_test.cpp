#include "square_geometry.h"

#include <gtest/gtest.h>

namespace {

int hit(int x, int y) { return hit_square_3d(square_x_3d_values.data(), square_y_3d_values.data(), x, y); }

TEST(SquareGeometry3d, HitTestFindsTheBoxUnderTheMouse) {
  struct Case {
    int x, y, position;
  } cases[] = {
      {200, 60, 1},    // inside position 1 only
      {250, 100, 6},   // boxes of positions 1 and 6 overlap: the nearer row wins
      {197, 80, 0},    // on the left edge of position 1: comparisons are strict
      {257, 80, 0},    // on its right edge
      {220, 57, 0},    // on its top edge
      {10, 10, 0},     // outside every box
      {120, 400, 29},  // the near row
      {500, 420, 32},
      {379, 445, 0},   // below the near row
  };
  for (const Case& c : cases) EXPECT_EQ(hit(c.x, c.y), c.position) << c.x << "," << c.y;
}

TEST(SquareGeometry3d, EveryBoxIsHitAtItsCentre) {
  for (int p = 1; p <= 32; ++p)
    EXPECT_EQ(hit(square_x_3d_values[p] + 30, square_y_3d_values[p] + 30), p) << p;
}

TEST(SquareGeometry3d, ClickPointMapsBackToThePositionOnThe2dGrid) {
  EXPECT_EQ(click_point_2d(1).x, 115);
  EXPECT_EQ(click_point_2d(1).y, 58);
  EXPECT_EQ(click_point_2d(5).x, 57);
  EXPECT_EQ(click_point_2d(5).y, 116);
  EXPECT_EQ(click_point_2d(6).x, 172);
  EXPECT_EQ(click_point_2d(6).y, 116);
  EXPECT_EQ(click_point_2d(32).x, 402);
  EXPECT_EQ(click_point_2d(32).y, 464);
  EXPECT_EQ(click_point_2d(0).x, 0);
  EXPECT_EQ(click_point_2d(0).y, 58);
  // move input's grid: column (x - 20) / 60, row (y - 20) / 60, position column / 2 + 4 row + 1
  for (int p = 1; p <= 32; ++p) {
    const BoardPoint b = click_point_2d(p);
    const int col = (b.x - 20) / 60, row = (b.y - 20) / 60;
    EXPECT_EQ((col + row) % 2, 1) << p;  // a dark square
    EXPECT_EQ(col / 2 + 4 * row + 1, p);
  }
  const BoardPoint none = click_point_2d(0);
  EXPECT_EQ(((none.x - 20) / 60 + (none.y - 20) / 60) % 2, 0);  // a light square
}

TEST(SquareGeometry3d, OnlyNeighbouringRowsOverlap) {
  EXPECT_TRUE(boxes_overlap_3d(1, 6));
  EXPECT_TRUE(boxes_overlap_3d(6, 1));
  EXPECT_FALSE(boxes_overlap_3d(1, 2));
  EXPECT_FALSE(boxes_overlap_3d(1, 9));
  for (int a = 1; a <= 32; ++a)
    for (int b = 1; b <= 32; ++b)
      if (std::abs((a - 1) / 4 - (b - 1) / 4) > 1) {
        EXPECT_FALSE(boxes_overlap_3d(a, b)) << a << " " << b;
      }
}

}  // namespace
