// What the search computes, pinned: at fixed depths over positions of every kind, the nodes
// it visits, the move it chooses and its score stay those of the plain implementation of
// every step. Work done faster but otherwise (a node skipped or added, another order, a
// pruning rule read differently) changes a node count here.
#include <gtest/gtest.h>


#include "search_fixture.h"

namespace search_test {
namespace {

struct Recorded {
  const char* position;
  int depth;
  int32_t nodes;
  const char* move;
  Score score;
};

constexpr Recorded kRecorded[] = {
    {"W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12", 6, 22313, "a3-b4", 11},
    {"B:W17,21,22,23,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,14", 6, 16854, "b6-a5", 37},
    {"W:W17,21,22,23,24,26,27,28,30,31:B1,2,3,5,6,7,8,10,12,15", 6, 24920, "e3-d4", 25},
    {"B:W14,18,22,23,25,26,27,29,31:B3,5,6,7,8,9,11,13,16", 6, 9487, "c7-d6", 35},
    {"W:W18,22,23,25,27,30:B2,6,9,11,12,16", 6, 2183, "d4-e5", 447},
    {"W:W21,22,27,28:B5,6,10,12", 6, 1892, "h2-g3", 40},
    {"W:WK29,K32,21,22,23,25:BK1,K4,5,9,10,12", 6, 10951, "c3-d4", 453},
    {"W:WK30,K31,21,22,24:BK2,K3,9,11,12", 6, 51101, "c1-b2", 60},
    {"B:WK22,25,26:B2,3,9,10,11,13", 6, 9136, "f6-g5", 195},
    {"B:WK1,K2,K3:BK20,21,24,26", 6, 10935, "a3-b2", 0},
};

TEST_F(SearchTest, FixedDepthSearchesVisitTheRecordedNodes) {
  for (const Recorded& r : kRecorded) {
    set_position(r.position);
    forget_past_searches();
    const uint8_t i = think_to_depth(r.depth);
    ASSERT_LT(i, move_count[1]) << r.position;
    EXPECT_EQ(node_count, r.nodes) << r.position;
    EXPECT_EQ(move_text(i), r.move) << r.position;
    EXPECT_EQ(last_score, r.score) << r.position;
  }
}

}  // namespace
}  // namespace search_test
