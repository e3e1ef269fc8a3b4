// How the static evaluation takes the knowledge terms: the pattern value replaces formations
// and structure, a king on the board turns the pattern tree off, and the structure term waits
// for a small threat term.
#include <algorithm>
#include <cstdlib>

#include "eval_params.h"
#include "term_fixture.h"

namespace {

using term_test::set_board;
using term_test::set_mover;

class EvaluateTerms : public ::testing::Test {
 protected:
  // Plies 1 and 2 only, phase 0, no tempo: the phase-3 and last-move terms stay out.
  void SetUp() override {
    const int8_t thresholds[3] = {18, 12, 6};
    std::memcpy(phase_thresholds, thresholds, 3);
    game_phase = 0;
  }
  // Every incremental sum zero: what remains besides material is the knowledge terms.
  static int positional(Side side, int material) {
    square_table_sum = tempo_count = 0;
    std::memset(zone_counts, 0, sizeof zone_counts);
    std::memset(centrality_sums, 0, sizeof centrality_sums);
    return evaluate(side, -32000, 32000) - material;
  }
  static int fall_backs(Side side) {
    const int threats = eval_promotion_threats(side);
    const int rest = (game_phase < 3 ? eval_formations(side) : 0) +
                     (std::abs(threats) < 9 ? eval_structure(side) : 0);
    return threats + std::clamp(rest, -170, 170);
  }
};

TEST_F(EvaluateTerms, PatternValueReplacesFormationsAndStructure) {
  set_board("W:W18,15,11:B3,12");  // group 7 for White to move
  set_mover(WHITE, true);
  EXPECT_EQ(positional(WHITE, 200), eval_promotion_threats(WHITE) + 180);
  set_mover(BLACK, true);
  EXPECT_EQ(positional(BLACK, -200), eval_promotion_threats(BLACK) - 180);
  // Black to move: the Black half finds nothing, the fall-backs count.
  set_mover(WHITE, false);
  EXPECT_EQ(eval_men_patterns(WHITE), 0);
  EXPECT_EQ(positional(WHITE, 200), fall_backs(WHITE));
}

TEST_F(EvaluateTerms, AKingTurnsThePatternTreeOff) {
  set_board("W:W18,15,11,K29:B3,12");
  set_mover(WHITE, true);
  EXPECT_EQ(eval_men_patterns(WHITE), 180);  // the tree itself still sees group 7
  const int material = 200 + 690;              // six pieces, one king
  EXPECT_EQ(positional(WHITE, material), fall_backs(WHITE));
}

TEST_F(EvaluateTerms, StructureOnlyWithASmallThreatTerm) {
  // The two hanging men of the structure table, with h8 taken so that no corner rule counts.
  set_board("W:W10,29,32:B1,4,6");
  set_mover(WHITE, true);  // with Black to move the tree sees c7xe5
  ASSERT_EQ(eval_men_patterns(WHITE), 0);
  ASSERT_LT(std::abs(eval_promotion_threats(WHITE)), 9);
  EXPECT_NE(eval_structure(WHITE), 0);
  EXPECT_EQ(positional(WHITE, 0), fall_backs(WHITE));
  // A White man on e7 makes the threat term large: the structure term is left out.
  set_board("W:W7,10,29,32:B1,4,6");
  set_mover(WHITE, true);
  ASSERT_EQ(eval_men_patterns(WHITE), 0);
  ASSERT_GE(std::abs(eval_promotion_threats(WHITE)), 9);
  EXPECT_NE(eval_structure(WHITE), 0);
  EXPECT_EQ(positional(WHITE, 200), fall_backs(WHITE));
}

}  // namespace
