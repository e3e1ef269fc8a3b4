#include <gtest/gtest.h>

#include <climits>

#include "game_record.h"
#include "think.h"

namespace {

struct Budget {
  int32_t target, max, abs_limit;
};

Budget budget(int ply, int32_t b, int32_t limit, int32_t used, bool analysis = false, bool ponder = false) {
  game_ply = uint8_t(ply);
  time_budget = b;
  time_limit = limit;
  time_before_move = used;
  game_analysis_mode = analysis;
  pondering = ponder;
  set_clock_budget();
  game_analysis_mode = 0;
  pondering = 0;
  return {target_time, max_time, abs_time_limit};
}

TEST(ClockBudget, FirstPeriodSharesWhatIsLeftOverTheMovesToHalfMove60) {
  const Budget b = budget(40, 160, 170, 50);
  EXPECT_EQ(b.target, 4);  // (160 - 50) / 20 = 5, then 9/10
  EXPECT_EQ(b.max, 20);
  EXPECT_EQ(b.abs_limit, 170);
}

TEST(ClockBudget, LaterPeriodsEndEvery30HalfMoves) {
  // Half-move 75: the period ends at 90 with 3 * 160 / 2 = 240 seconds.
  const Budget b = budget(75, 160, 170, 150);
  EXPECT_EQ(b.target, (240 - 150) / 15 * 9 / 10);
  EXPECT_EQ(b.abs_limit, 76 * 170 / 60);
}

TEST(ClockBudget, FloorsAndCaps) {
  EXPECT_EQ(budget(10, 3000, 3100, 2990).target, 33);   // B / 90, still inside the limit
  EXPECT_EQ(budget(10, 3000, 3020, 2990).target, 1);    // B / 90 would pass the limit
  EXPECT_EQ(budget(50, 30, 40, 60).target, -2);         // budget 30 is not raised to 1
  EXPECT_EQ(budget(50, 31, 40, 60).target, 1);
  EXPECT_EQ(budget(0, 600, 700, 0).target, 9);          // 10 * 9/10; B / 90 = 6 is lower
  EXPECT_EQ(budget(0, 6000, 7000, 0).target, 90);       // 100 * 9/10 = 90 under the cap 600
  EXPECT_EQ(budget(0, 3, 4, 0).target, 0);              // a fixed depth: the cap B / 10 is 0
  EXPECT_EQ(budget(0, 3, 4, 0).max, 0);
}

TEST(ClockBudget, GameAnalysisTakesAThirtiethOfTheBudget) {
  EXPECT_EQ(budget(20, 600, 700, 500, true).target, 20);
  EXPECT_EQ(budget(20, 600, 700, 500, true).max, 100);
}

TEST(ClockBudget, UnlimitedAndPonderingNeverStopOnTime) {
  EXPECT_EQ(budget(20, 32000, 40000, 0).target, 3200000);
  EXPECT_EQ(budget(20, 32000, 40000, 0).max, 3200000);
  EXPECT_EQ(budget(20, 160, 170, 0, false, true).max, 3200000);
}

// No value a file or the "Autre" field can give overflows: the budget is taken in 64 bits and
// each result held to 32 bits.
TEST(ClockBudget, ExtremeSettingsDoNotOverflow) {
  constexpr int32_t kMax = INT32_MAX;
  // Half-move 75: q = 2, so 3 * B / 2 is more than 32 bits hold.
  Budget b = budget(75, kMax, kMax, 0);
  EXPECT_EQ(b.target, int32_t(int64_t(3) * kMax / 2 / 15 * 9 / 10));
  EXPECT_EQ(b.max, 5 * b.target);
  EXPECT_EQ(b.abs_limit, kMax);  // 76 * limit / 60, held to 32 bits
  // The largest "Autre" (m = 35791394) late in a game.
  b = budget(250, 55 * 35791394, 60 * 35791394 - 2, 0);
  EXPECT_EQ(b.abs_limit, kMax);
  EXPECT_GT(b.target, 0);
  // Clocks a damaged record may hold, far below zero and far beyond the budget.
  b = budget(10, kMax, kMax, INT32_MIN + 1);
  EXPECT_EQ(b.target, int32_t((kMax - int64_t(INT32_MIN + 1)) / 50 * 9 / 10));
  EXPECT_EQ(budget(10, 30, 40, INT32_MAX).target, int32_t((30 - int64_t(INT32_MAX)) / 50 * 9 / 10));
}

TEST(ClockBudget, ForfeitBoundInSixtyFourBits) {
  time_limit = 178;
  game_ply = 99;
  EXPECT_EQ(forfeit_bound(), 180);
  game_ply = 200;
  EXPECT_EQ(forfeit_bound(), 2 * 178 * 100);
  time_limit = INT32_MAX;
  EXPECT_EQ(forfeit_bound(), int64_t(2) * INT32_MAX * 100);
  game_ply = 0;
  EXPECT_EQ(forfeit_bound(), int64_t(INT32_MAX) + 2);
}

}  // namespace
