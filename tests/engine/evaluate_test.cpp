#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "eval_params.h"
#include "movegen.h"
#include "position_text.h"
#include "search_state.h"

namespace {

// Every term but the one a case sets is zero: sums, weights, flags, phase. The positions keep
// the men on the back rows, where the knowledge terms find nothing, unless a case says otherwise.
class Evaluate : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memcpy(saved_thresholds, phase_thresholds, 3);
    std::memcpy(saved_weights, tempo_weights, 8);
    saved_ply = search_ply;
    const int8_t thresholds[3] = {18, 12, 6};
    std::memcpy(phase_thresholds, thresholds, 3);
    std::memset(tempo_weights, 0, sizeof tempo_weights);
    std::memset(variant_flags, 0, sizeof variant_flags);
    game_phase = 0;
    root_piece_moved = EMPTY;
    search_ply = 2;
    last_to = 0;
  }

  void TearDown() override {
    std::memcpy(phase_thresholds, saved_thresholds, 3);
    std::memcpy(tempo_weights, saved_weights, 8);
    search_ply = saved_ply;
    game_phase = 0;
    root_piece_moved = EMPTY;
    last_to = 0;
  }

  void place(const std::string& text) {
    Side side;
    ASSERT_TRUE(parse_position(text, board, &side)) << text;
    count_pieces();
    refresh_board_sets();
    square_table_sum = 0;
    tempo_count = 0;
    std::memset(zone_counts, 0, sizeof zone_counts);
    std::memset(centrality_sums, 0, sizeof centrality_sums);
  }

  static Score full(Side side) { return evaluate(side, -32000, 32000); }

  int8_t saved_thresholds[3] = {}, saved_weights[8] = {}, saved_ply = 0;
};

TEST_F(Evaluate, KingValueByPieceCount) {
  struct Case {
    const char* position;
    int32_t king_value;
  } cases[] = {
      // 20 pieces (> 18), 14 (> 12), 8 (> 6), 4.
      {"W:W21,22,23,24,25,26,27,28,29,K30:B1,2,3,4,5,6,7,8,9,10", 550},
      {"W:W21,22,23,24,25,26,27,28,29,K30:B1,2,3,4,5,6,7,8,9,K10", 520},
      {"W:W21,22,23,24,25,26,K30:B1,2,3,4,5,6,7", 610},
      {"W:W21,22,23,24,25,26,K30:B1,2,3,4,5,6,K7", 580},
      {"W:W21,22,23,K30:B1,2,3,4", 650},
      {"W:W21,22,23,K30:B1,2,3,K4", 620},
      {"W:W21,K30:B1,2", 690},
      {"W:W21,K30:B1,K2", 660},
      {"W:W21,K30,K31:BK2", 660},  // three kings: still the plain value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    place(c.position);
    full(WHITE);
    EXPECT_EQ(king_value, c.king_value);
  }
}

TEST_F(Evaluate, MaterialFromEitherSide) {
  place("W:W29,32,K30:B3");
  game_phase = 3;  // no formations
  EXPECT_EQ(full(WHITE), 200 + 690);
  EXPECT_EQ(full(BLACK), -(200 + 690));
}

TEST_F(Evaluate, LazyCutBoundary) {
  // One man up: material 200 for White, -200 for Black. The positional 30 shows whether the
  // rest of the evaluation ran. Material at alpha - 185 (315 against 500) is cut, one above not.
  struct Case {
    int ply;
    Side side;
    Score alpha, beta, expected;
  } cases[] = {
      {1, WHITE, 385, 32000, 200},   // 200 <= 385 - 185
      {1, WHITE, 384, 32000, 230},   // 200 > 199
      {3, WHITE, 385, 32000, 200},
      {2, BLACK, -32000, -385, -200},  // -200 >= -385 + 185
      {2, BLACK, -32000, -384, -170},  // -200 < -199
      {1, BLACK, -32000, -385, -170},  // odd plies look at alpha only
      {2, WHITE, 385, 32000, 230},     // even plies at beta only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "ply " << c.ply << " alpha " << c.alpha << " beta " << c.beta);
    place("W:W29,30,32:B1,3");
    search_ply = int8_t(c.ply);
    square_table_sum = 30;
    EXPECT_EQ(evaluate(c.side, c.alpha, c.beta), c.expected);
  }
}

TEST_F(Evaluate, PositionalClamps) {
  struct Case {
    const char* name;
    const char* position;
    int32_t square_sum;
    int zone_gain;  // own men in the opponent's zone 4 beyond its zone 1
    int phase;
    Score expected;
  } cases[] = {
      // 8 pieces > t3: clamp to 45 after the centrality step.
      {"clamped to 45", "W:W29,30,31,32:B1,2,3,4", 100, 0, 0, 45},
      {"clamped to -45", "W:W29,30,31,32:B1,2,3,4", -100, 0, 0, -45},
      // 6 pieces: no 45 clamp, only the final 170.
      {"no 45 clamp in small endings", "W:W30,31,32:B1,2,3", 100, 0, 0, 100},
      {"clamped to 170", "W:W30,31,32:B1,2,3", 300, 0, 0, 170},
      {"clamped to -170", "W:W30,31,32:B1,2,3", -300, 0, 0, -170},
      // 24 pieces: the zone term comes after the 45 clamp; -10 is the start position's structure term.
      {"zones after the 45 clamp", "W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12", 100, 2, 0,
       45 + 30 - 10},
      // The phase-3 bonus comes after the 170 clamp.
      {"phase bonus after the 170 clamp", "W:W30,31,32:B1,2,3", 300, 0, 3, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    place(c.position);
    square_table_sum = c.square_sum;
    zone_counts[0][4] = uint8_t(c.zone_gain);
    game_phase = int8_t(c.phase);
    root_piece_moved = WHITE_MAN;
    EXPECT_EQ(full(WHITE), c.expected);
  }
}

TEST_F(Evaluate, CentralityAndWings) {
  place("W:W29,30,31,32:B1,2,3,4");
  centrality_sums[0] = 9;
  centrality_sums[1] = 6;
  zone_counts[0][1] = 3;  // own wings 3 against 0: -24
  zone_counts[1][1] = 2;  // opponent 2 against 1: +8
  zone_counts[1][2] = 1;
  EXPECT_EQ(full(WHITE), 15 - 24 + 8);
}

TEST_F(Evaluate, ZoneBalance) {
  const char* full_board = "W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12";
  struct Case {
    uint8_t own[5], other[5];
    Score expected;
  } cases[] = {
      {{0, 1, 0, 0, 0}, {0, 0, 0, 0, 3}, -30},  // outnumbered in own wing 1
      {{0, 3, 0, 0, 0}, {0, 0, 0, 0, 1}, 0},    // outnumbering at home counts nothing
      {{0, 0, 0, 0, 2}, {0, 0, 0, 0, 0}, 30},   // ahead in the other half's wing
      {{0, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, 0},    // behind there counts nothing
      {{0, 0, 1, 0, 0}, {0, 0, 0, 2, 0}, -15},  // wing 2 against zone 3
  };
  // Against the same position without zone counts, which leaves the knowledge terms out.
  for (const Case& c : cases) {
    place(full_board);
    const Score base = full(WHITE);
    std::memcpy(zone_counts[0], c.own, 5);
    std::memcpy(zone_counts[1], c.other, 5);
    // Wing differences of the centrality step are kept out: compare with them alone.
    const int wings = 8 * (std::abs(c.other[1] - c.other[2]) - std::abs(c.own[1] - c.own[2]));
    EXPECT_EQ(full(WHITE) - base, std::clamp(wings, -45, 45) + c.expected);
  }
  // At 18 pieces (not above t1) the zones are not compared.
  place("W:W21,22,23,24,25,26,27,28,29:B1,2,3,4,5,6,7,8,9");
  const Score base = full(WHITE);
  zone_counts[1][4] = 3;
  zone_counts[0][1] = 1;
  EXPECT_EQ(full(WHITE) - base, -8);
}

TEST_F(Evaluate, TempoWeightByMenCount) {
  for (int8_t i = 0; i < 8; ++i) tempo_weights[i] = int8_t(i + 1);
  struct Case {
    const char* position;
    uint8_t flags[2];
    Score expected;
  } cases[] = {
      {"W:W21,22,23,24,25,26,27,28,29,30:B1,2,3,4,5,6,7,8,9,10", {0, 0}, 1},
      {"W:W21,22,23,24,25,26,27,28,29,30:B1,2,3,4,5,6,7,8,9,10", {1, 1}, 5},
      {"W:W21,22,23,24,25,26,27,28,29,30:B1,2,3,4,5,6,7,8,9,10", {0, 1}, 7},
      {"W:W21,22,23,24,25,26,27:B1,2,3,4,5,6,7", {0, 0}, 2},
      {"W:W21,22,23,24,25,26,27:B1,2,3,4,5,6,7", {1, 0}, 6},
      {"W:W21,22,23,24,25,26,27:B1,2,3,4,5,6,7", {0, 1}, 8},
      // Kings count for the pieces, not for the men: 8 men and 12 kings weigh as 8 men.
      {"W:W21,22,23,24,K25,K26,K27,K28,K29,K30:B1,2,3,4,K5,K6,K7,K8,K9,K10", {1, 0}, 3},
      {"W:W21,22:B1,2", {1, 1}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    place(c.position);
    std::memcpy(variant_flags, c.flags, 2);
    tempo_count = 1;
    const Score with_tempo = full(WHITE);
    tempo_count = 0;
    EXPECT_EQ(with_tempo - full(WHITE), c.expected);
  }
}

TEST_F(Evaluate, LongDiagonalKings) {
  struct Case {
    const char* position;
    Score positional;
  } cases[] = {
      {"W:WK22:BK7", 50},
      {"W:WK26:BK15", -50},
      {"W:WK22:BK15", 0},
      {"W:WK22,28,29,30,31,32:B1,2,K3", 0},  // five White men: no term
      {"W:WK22:B1", 0},                      // Black has no king
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    place(c.position);
    game_phase = 3;  // no formations
    const Score s = full(WHITE);
    const int material = (piece_count[WHITE_MAN] - piece_count[BLACK_MAN]) * 200 +
                         (piece_count[WHITE_KING] - piece_count[BLACK_KING]) * king_value;
    EXPECT_EQ(s - material, c.positional);
    EXPECT_EQ(evaluate(BLACK, -32000, 32000) + material, -c.positional);
  }
}

TEST_F(Evaluate, CaptureTestOnTheLastMovesSquare) {
  struct Case {
    const char* name;
    const char* position;
    Square last;
    int ply;
    int adjustment;
  } cases[] = {
      // d4 (18): c5 (14) empty, e3 (23) behind it.
      {"man against man, odd ply", "W:W18,32:B23,1", 18, 3, -100},
      {"man against man, even ply", "W:W18,32:B23,1", 18, 4, +100},
      {"king against king", "W:WK18,32:BK23,1", 18, 3, -100},
      {"man against king: no", "W:W18,32:BK23,1", 18, 3, 0},
      {"White king with an empty square behind", "W:WK18,32:B1", 18, 3, -100},
      {"no test at ply 2", "W:W18,32:B23,1", 18, 2, 0},
      // a5 (13) on the edge: every opposite square is off the board or empty for a man.
      {"edge square reads 10", "W:W13,32:B1", 13, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    place(c.position);
    // Against the same ply with no last move: the mover flag, and with it the knowledge terms, stay.
    search_ply = int8_t(c.ply);
    last_to = 0;
    const Score base = full(WHITE);
    last_to = c.last;
    EXPECT_EQ(full(WHITE) - base, c.adjustment);
  }
}

TEST_F(Evaluate, UiEvaluationNeverCutsAndSkipsTheCaptureTest) {
  place("W:W18,21,22:B23,1");
  for (int s = 0; s <= 32; ++s) men_table[s] = uint8_t(s);
  // White men read 15, 12, 11; Black men 23, 1: +14 squares.
  EXPECT_EQ(sum_square_tables(WHITE), 14);
  for (Side side : {WHITE, BLACK}) {
    // The full evaluation at ply 2 with the sums built for side ...
    search_ply = 2;
    square_table_sum = sum_square_tables(side);
    tempo_count = sum_tempo(side);
    count_zones(side);
    const Score expected = full(side);
    // ... is what the window gets, even from a deep ply whose last move could be taken back.
    search_ply = 3;
    last_to = 18;
    EXPECT_EQ(evaluate_position_for_ui(side), expected);
    EXPECT_EQ(search_ply, 2);
    EXPECT_EQ(square_table_sum, sum_square_tables(side));
  }
  std::memset(men_table, 0, sizeof men_table);
}

TEST_F(Evaluate, ManAndKingsEndingTempo) {
  struct Case {
    const char* position;
    bool applies;
  } cases[] = {
      {"W:W21,K30,K31:B1,K2", true},
      {"W:W21,K30:B1,K2,K3", true},
      {"W:W21,K30,K31:B1,K2,K3", false},  // two kings each
      {"W:W21,22,K30,K31:B1,K2", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    place(c.position);
    const Score base = full(WHITE);
    tempo_count = 2;
    const Score moved = full(WHITE);
    // The small-ending division by 4 applies to the two-kings-each case; none here has it.
    EXPECT_EQ(moved - base, c.applies ? 50 : 0);
  }
}

TEST_F(Evaluate, PhaseThreeMoverBonus) {
  struct Case {
    int phase;
    PieceCode moved;
    Side side;
    int bonus;
  } cases[] = {
      {3, WHITE_MAN, WHITE, 30}, {3, BLACK_MAN, WHITE, -30}, {3, BLACK_MAN, BLACK, 30},
      {3, WHITE_KING, WHITE, 0}, {2, WHITE_MAN, WHITE, 0},
  };
  for (const Case& c : cases) {
    place("W:W21,22:B1,2");
    game_phase = int8_t(c.phase);
    root_piece_moved = EMPTY;
    const Score base = full(c.side);
    root_piece_moved = c.moved;
    EXPECT_EQ(full(c.side) - base, c.bonus) << int(c.phase) << " " << int(c.moved);
  }
}

TEST_F(Evaluate, FourKingsAgainstTwoInTheDoubleCorners) {
  struct Case {
    const char* position;
    Score white;
  } cases[] = {
      // 6 pieces: a king is 660; 4 against 2 is 1320 of material.
      {"W:WK19,K20,K23,K24:BK1,K32", 660},
      {"W:WK19,K20,K23,K24:BK28,K5", 660},
      {"W:WK19,K20,K23,K24:BK1,K2", 1320},  // b8 and d8: not both corners
      {"B:WK1,K32:BK19,K20,K23,K24", -660},
      {"B:WK1,K2:BK19,K20,K23,K24", -1320},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    place(c.position);
    game_phase = 3;  // no formations
    EXPECT_EQ(full(WHITE), c.white);
    EXPECT_EQ(full(BLACK), -c.white);
  }
}

TEST_F(Evaluate, KingsBlockadeBonusStopsShortOfWonScores) {
  struct Case {
    Side side, kings;
    int32_t s, bonus, expected;
  } cases[] = {
      {WHITE, WHITE, 1000, 300, 1300},    {WHITE, WHITE, 14700, 300, 14700},  // 15000 is not reached
      {WHITE, WHITE, 14699, 300, 14999},  {BLACK, WHITE, -1000, 300, -1300},
      {BLACK, WHITE, -14700, 300, -14700}, {BLACK, BLACK, 200, 330, 530},
      {WHITE, BLACK, -14669, 330, -14999}, {WHITE, BLACK, -14670, 330, -14670},
      {WHITE, WHITE, 500, 0, 500},
  };
  for (const Case& c : cases)
    EXPECT_EQ(add_kings_blockade_bonus(c.side, c.kings, c.s, c.bonus), c.expected)
        << int(c.side) << " " << int(c.kings) << " " << c.s;
}

TEST_F(Evaluate, SmallMixedEndingsDividedByFour) {
  struct Case {
    const char* position;
    int32_t square_sum;
    Score expected;
  } cases[] = {
      {"W:W21,K31,K32:B1,K2,K3", 40, 10},          // 2K+M against 2K+M: 40 / 4
      {"W:W21,K31,K32:B1,K2,K3", -42, -10},        // truncated toward zero
      {"W:W21,K31,K32:B1,2,K3", 40, 660 - 200 + 40},  // 2K+M against K+2M: not divided
      {"W:W29,30,K31,K32:B1,5,K2,K3", 40, 40},     // 8 pieces
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    place(c.position);
    square_table_sum = c.square_sum;
    EXPECT_EQ(full(WHITE), c.expected);
  }
}

}  // namespace
