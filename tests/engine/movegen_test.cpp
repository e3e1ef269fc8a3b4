#include <gtest/gtest.h>

#include "movegen.h"
#include "perft_util.h"
#include "position_text.h"

TEST(Perft, StartPosition) {
  alloc_move_lists();
  set_initial_position(board);
  const uint64_t expected[] = {7, 49, 302, 1469, 7473, 37628, 187302};
  for (int depth = 1; depth <= 7; ++depth) EXPECT_EQ(perft(depth, WHITE), expected[depth - 1]) << depth;
}
