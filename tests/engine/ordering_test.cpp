/*
 * Tests how moves are scored and sorted for the search: killers, best moves per ply, the hash
 * move, the principal variation and the scores of earlier root moves. A test fills one ply's list
 * by hand, records hints through the update functions, runs an ordering or scoring call, and
 * compares the resulting order or scores. The hints live in globals shared by the tests, so the
 * fixture resets killers, best moves and pv_table before each one. Hints must be recorded before
 * the ordering call that uses them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "movegen.h"
#include "ordering.h"
#include "root_moves.h"
#include "think.h"

namespace {

// Value-initialising the record leaves capture_count and order_score at zero, which marks it as a
// quiet move without a score.
MoveRecord quiet(Square from, Square to) {
  MoveRecord m{};
  m.from = from;
  m.to = to;
  return m;
}

MoveRecord capture(Square from, Square to, std::vector<Square> taken) {
  MoveRecord m = quiet(from, to);
  m.capture_count = uint8_t(taken.size());
  for (size_t i = 0; i < taken.size(); ++i) m.captured[i] = taken[i];
  return m;
}

class OrderingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    alloc_move_lists();
    reset_killers();
    reset_best_moves();
    std::memset(pv_table, 0, sizeof pv_table);
  }
  // Also moves search_ply to p, so the list and the current ply agree.
  void set_list(int p, const std::vector<MoveRecord>& moves) {
    search_ply = int8_t(p);
    move_count[p] = uint8_t(moves.size());
    for (size_t i = 0; i < moves.size(); ++i) move_list[p][i] = moves[i];
  }
  std::vector<std::pair<int, int>> order(int p) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < move_count[p]; ++i) out.push_back({move_list[p][i].from, move_list[p][i].to});
    return out;
  }
  // A score left over after sorting would count again if the list were sorted a second time.
  void expect_scores_cleared(int p) {
    for (int i = 0; i < move_count[p]; ++i) EXPECT_EQ(move_list[p][i].order_score, 0);
  }
};

using Order = std::vector<std::pair<int, int>>;

TEST_F(OrderingTest, KillerOneOfThePlySortsFirstThenBestMoveThenListOrder) {
  set_list(5, {quiet(21, 17), quiet(22, 17), quiet(22, 18), quiet(23, 18), quiet(23, 19)});
  update_killers(quiet(23, 18), 40, 5);
  note_best_move(quiet(22, 18), 10, 5);
  order_quiet_moves(5);
  EXPECT_EQ(order(5), (Order{{23, 18}, {22, 18}, {21, 17}, {22, 17}, {23, 19}}));
  expect_scores_cleared(5);
}

TEST_F(OrderingTest, HashMoveBeatsTheKillersAndStopsTheLookBack) {
  set_list(5, {quiet(21, 17), quiet(22, 17), quiet(22, 18)});
  update_killers(quiet(21, 17), 40, 5);
  hash_move[0] = 22;
  hash_move[1] = 18;
  iter_depth = 10;
  mark_hash_move(5);
  order_quiet_moves(5);
  EXPECT_EQ(order(5), (Order{{22, 18}, {21, 17}, {22, 17}}));
  // SetUp does not reset hash_move, so it is cleared here to keep 22-18 out of the tests that
  // follow.
  hash_move[0] = hash_move[1] = 0;
}

TEST_F(OrderingTest, LooksBackTwoPliesForKillersAndAsFarAheadForBestMoves) {
  set_list(5, {quiet(21, 17), quiet(22, 17), quiet(22, 18), quiet(23, 18)});
  update_killers(quiet(23, 18), 40, 3);  // ply 5 has none: ply 3's killer counts
  update_killers(quiet(22, 17), 30, 3);
  note_best_move(quiet(21, 17), 0, 7);
  // Ply 3 is odd, so 40 ranks above 30: 23-18 is killer 1 and 22-17 killer 2, and they lead the
  // list in that order.
  order_quiet_moves(5);
  EXPECT_EQ(order(5), (Order{{23, 18}, {22, 17}, {21, 17}, {22, 18}}));
}

TEST_F(OrderingTest, CaptureListsNeverUseKillerOne) {
  set_list(6, {capture(5, 14, {9}), capture(6, 13, {9}), capture(7, 16, {11})});
  update_killers(quiet(5, 14), -40, 6);
  update_killers(quiet(7, 16), -30, 6);  // killer 2 at an even ply: the higher score
  // At an even ply the lower score ranks first, so 5-14 with -40 is killer 1 and 7-16 with -30
  // killer 2. The killers are quiet records, so they match the captures by from and to squares.
  order_quiet_moves(6);
  EXPECT_EQ(order(6), (Order{{7, 16}, {5, 14}, {6, 13}}));
  expect_scores_cleared(6);
}

TEST_F(OrderingTest, WithoutKillersEveryScoreStaysZero) {
  set_list(5, {quiet(21, 17), quiet(22, 17)});
  note_best_move(quiet(22, 17), 0, 5);  // a best move alone does not start a pass
  order_quiet_moves(5);
  expect_scores_cleared(5);
  EXPECT_EQ(move_count[5], 2);
}

// Odd plies prefer higher scores and even plies lower ones. A move better than killer 1 takes its
// place and pushes it down to killer 2, while one between the two replaces killer 2.
TEST_F(OrderingTest, KillerUpdatesRespectTheSideOfThePly) {
  update_killers(quiet(21, 17), 50, 3);
  update_killers(quiet(22, 17), 40, 3);
  update_killers(quiet(22, 18), 10, 3);  // below both at an odd ply: nothing
  EXPECT_EQ(killers[3][0].from, 21);
  EXPECT_EQ(killers[3][1].from, 22);
  EXPECT_EQ(killers[3][1].to, 17);
  update_killers(quiet(23, 18), 60, 3);  // new best: killer 1 moves down
  EXPECT_EQ(killers[3][0].from, 23);
  EXPECT_EQ(killers[3][1].from, 21);

  update_killers(quiet(9, 13), -50, 4);
  update_killers(quiet(9, 14), -40, 4);
  update_killers(quiet(10, 14), 10, 4);  // above both at an even ply: nothing
  EXPECT_EQ(killers[4][0].to, 13);
  EXPECT_EQ(killers[4][1].to, 14);
  EXPECT_EQ(killers[4][1].order_score, -40);
  // At an even ply -90 beats -50, so storing it as a new best would push 9-13 down and leave the
  // same move in both slots.
  update_killers(quiet(9, 13), -90, 4);  // killer 1 itself: nothing
  EXPECT_EQ(killers[4][0].order_score, -50);
}

TEST_F(OrderingTest, NoteBestMoveSkipsKillerOne) {
  update_killers(quiet(21, 17), 50, 3);
  note_best_move(quiet(21, 17), 0, 3);
  // Squares start at 1, so a from of 0 means that no move is recorded.
  EXPECT_EQ(best_move_at_ply[3].from, 0);
  note_best_move(quiet(22, 17), 0, 3);
  EXPECT_EQ(best_move_at_ply[3].from, 22);
}

TEST_F(OrderingTest, SeedingFromThePrincipalVariation) {
  // This older killer at ply 9 must be gone after seeding, which the loop from ply 4 upward
  // checks.
  update_killers(quiet(1, 5), 0, 9);
  pv_table[1][1] = quiet(22, 18);
  pv_table[1][2] = quiet(9, 13);
  pv_table[1][3] = quiet(21, 17);
  seed_killers_from_pv(120, 31);
  // Seeds sit 290 on the weak side of the score for their ply: 120 - 290 = -170 where higher is
  // better, 120 + 290 = 410 where lower is better. Real killers can then displace them easily.
  EXPECT_EQ(killers[1][0].order_score, -170);
  EXPECT_EQ(killers[2][0].order_score, 410);
  EXPECT_EQ(killers[3][0].order_score, -170);
  EXPECT_EQ(killers[2][0].from, 9);
  EXPECT_EQ(killers[2][1].from, 0);
  EXPECT_EQ(killers[2][1].order_score, 32000);
  for (int p = 4; p <= kMaxPly; ++p) {
    EXPECT_EQ(killers[p][0].from, 0) << p;
    EXPECT_EQ(killers[p][1].from, 0) << p;
  }
  pv_table[1][2] = capture(9, 18, {14});  // a capture leaves its ply without killers
  seed_killers_from_pv(120, 31);
  EXPECT_EQ(killers[2][0].from, 0);
  EXPECT_EQ(killers[3][0].from, 21);
  seed_killers_from_pv(120, 1);  // the limit cuts the seeding short
  EXPECT_EQ(killers[2][0].from, 0);
  EXPECT_EQ(killers[3][0].from, 0);
}

TEST_F(OrderingTest, PrincipalVariationCapturesMatchTheirFirstCapturedSquares) {
  pv_table[1][1] = capture(30, 12, {26, 18});  // the root entry keeps c - 1 squares
  set_list(1, {capture(30, 12, {26, 19}), capture(30, 12, {26, 18}), capture(31, 24, {27, 28})});
  score_pv_captures(1);
  // The first entry differs from the variation only in its second captured square, 19 against 18,
  // which is not compared.
  EXPECT_EQ(move_list[1][0].order_score, 100);  // first c - 1 = 1 square agrees
  EXPECT_EQ(move_list[1][1].order_score, 100);
  EXPECT_EQ(move_list[1][2].order_score, 78);
}

TEST_F(OrderingTest, RootListFollowsThePreviousScores) {
  set_list(1, {quiet(21, 17), quiet(22, 17), quiet(22, 18)});
  // The stored scores are in a different order from the list, so they are matched by from and to.
  // The list index is then subtracted: 22-18 at index 2 gets 500 - 2 = 498, which puts the earlier
  // of two equally scored moves ahead.
  root_from[0] = 22, root_to[0] = 18, root_scores[0] = 500;
  root_from[1] = 21, root_to[1] = 17, root_scores[1] = -300;
  root_from[2] = 22, root_to[2] = 17, root_scores[2] = 100;
  score_root_moves();
  EXPECT_EQ(move_list[1][0].order_score, -300);
  EXPECT_EQ(move_list[1][1].order_score, 99);
  EXPECT_EQ(move_list[1][2].order_score, 498);
}

}  // namespace
