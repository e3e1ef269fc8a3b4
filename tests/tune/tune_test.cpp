// The tuning tool's core: its self-play, its position file, its fit through the engine's own
// evaluation, and the parameter source it writes back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "eval_params.h"
#include "fit.h"
#include "game_record.h"
#include "movegen.h"
#include "parameter_text.h"
#include "position_file.h"
#include "search_state.h"
#include "self_play.h"
#include "think.h"

namespace fs = std::filesystem;

namespace {

std::string read_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<LabelledPosition> fixture_positions() {
  std::vector<GamePositions> games;
  std::string error;
  EXPECT_TRUE(parse_games(read_text(fs::path(__FILE__).parent_path() / "fixture_positions.txt"), &games, &error))
      << error;
  std::vector<LabelledPosition> all;
  for (const GamePositions& g : games) all.insert(all.end(), g.positions.begin(), g.positions.end());
  return all;
}

// evaluate() of the position as think's preparation leaves it, with the parameters in use.
int engine_evaluation(const LabelledPosition& p) {
  std::memcpy(board, p.board, sizeof board);
  side_to_move = p.side;
  variant_flags[0] = variant_flags[1] = 0;
  root_piece_moved = 0;
  EXPECT_TRUE(prepare_search(p.side));
  EXPECT_TRUE(prepare_search(p.side));
  return root_eval;
}

class TuneTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const fs::path old = fs::current_path();
    ASSERT_EQ(::chdir(ARDENIX_DIR), 0);
    start_engine("Parametres/defaut.par");
    fs::current_path(old);
  }
  void SetUp() override { load_eval_parameters(ARDENIX_DIR "/Parametres/defaut.par"); }
};

// At a fixed depth and within a node budget (the search stopped by its own node count).
TEST_F(TuneTest, SelfPlayRepeatsItsGamesAndKeepsOnlyQuietLabelledPositions) {
  for (const int32_t nodes : {0, 20000}) {
    SelfPlaySettings s;
    s.seed = 11;
    s.depth = 3;
    s.nodes = nodes;
    const std::vector<LabelledPosition> a = play_game(s, 4), again = play_game(s, 4), other = play_game(s, 5);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), again.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(position_line(a[i]), position_line(again[i])) << nodes;
    EXPECT_NE(position_line(a[0]), position_line(other[0]));  // another game, another opening
    int scored = 0;
    for (const LabelledPosition& p : a) {
      EXPECT_EQ(p.result, a[0].result);
      std::memcpy(board, p.board, sizeof board);
      EXPECT_FALSE(has_capture(p.side)) << position_line(p);
      LabelledPosition read;
      ASSERT_TRUE(parse_position_line(position_line(p), &read));
      EXPECT_EQ(position_line(read), position_line(p));
      scored += p.score != kNoSearchScore;
    }
    // Searched positions carry the search's score (random and forced moves do not).
    EXPECT_GT(scored, int(a.size()) / 2) << nodes;
  }
}

// A search score of a won position pulls its target towards a win as far as the blend lets it;
// a position without a search score keeps its result.
TEST_F(TuneTest, BlendedTargetsMixResultsWithSearchScores) {
  std::vector<LabelledPosition> in = fixture_positions();
  in.resize(2);
  in[0].result = in[0].side == WHITE ? 0 : 2;  // lost for the side to move...
  in[0].score = 30000;                          // ...which its search finds won
  in[1].score = kNoSearchScore;
  for (const double blend : {1.0, 0.25, 0.0}) {
    std::vector<FitPosition> set = prepare_positions(in);
    ASSERT_EQ(set.size(), 2u);
    const float kept = set[1].target;
    blend_targets(&set, blend, 300);
    EXPECT_NEAR(set[0].target, 1 - blend, 1e-6) << blend;
    EXPECT_EQ(set[1].target, kept);
  }
}

TEST_F(TuneTest, FitEvaluationIsTheEnginesWithAnyTables) {
  const std::vector<LabelledPosition> in = fixture_positions();
  const std::vector<FitPosition> set = prepare_positions(in);
  ASSERT_EQ(set.size(), in.size());
  Weights w = Weights::from_engine();
  for (size_t i = 0; i < set.size(); ++i) ASSERT_EQ(evaluate_with(set[i], w), engine_evaluation(in[i])) << i;
  // Other tables and weights, large enough to reach the clamps: the prepared positions still
  // evaluate as the engine does with those values loaded.
  for (int k = 0; k < kParams; ++k) w.v[k] = k < kTableParams ? (k * 37) % 90 : (k % 5) * 7 - 12;
  w.to_engine();
  for (size_t i = 0; i < set.size(); ++i) ASSERT_EQ(evaluate_with(set[i], w), engine_evaluation(in[i])) << i;
}

TEST_F(TuneTest, FitLowersTheLossOfTheFixtureWithinTheBounds) {
  const std::vector<FitPosition> set = prepare_positions(fixture_positions());
  const Weights start = Weights::from_engine();
  const double scale = fit_scale(set, start);
  EXPECT_GT(scale, 20);
  EXPECT_LT(scale, 2000);
  FitSettings s;
  s.iterations = 40;
  Weights w = fit(set, start, scale, s);
  w.to_engine();
  w = Weights::from_engine();
  EXPECT_LT(loss(set, w, scale), loss(set, start, scale) - 0.002);
  // The same in worker processes.
  EXPECT_NEAR(loss(set, w, scale, 3), loss(set, w, scale), 1e-12);
}

TEST_F(TuneTest, FitMovesOnlyTheTablesAndWeightsItIsGiven) {
  const std::vector<FitPosition> set = prepare_positions(fixture_positions());
  const Weights start = Weights::from_engine();
  FitSettings s;
  s.iterations = 20;
  s.tables = 0b1100;  // the pre-ending and ending tables
  s.weights = 0b0010;
  const Weights w = fit(set, start, fit_scale(set, start), s);
  int moved = 0;
  for (int k = 0; k < kParams; ++k) {
    const bool fitted = k < kTableParams ? (s.tables >> (k / kFittedSquares) & 1) : (s.weights >> (k - kTableParams) & 1);
    EXPECT_TRUE(fitted || w.v[k] == start.v[k]) << k;
    moved += w.v[k] != start.v[k];
  }
  EXPECT_GT(moved, 10);
  EXPECT_NE(w.v[kTableParams + 1], start.v[kTableParams + 1]);
}

// Kept means: values move between the squares of a table, the table's mean (a man's worth
// against the fixed king values) stays within what the bounds at 0 and 255 allow.
TEST_F(TuneTest, FitKeepingTheMeansMovesValuesBetweenSquares) {
  const std::vector<FitPosition> set = prepare_positions(fixture_positions());
  Weights start = Weights::from_engine();
  for (int k = 0; k < kTableParams; ++k) start.v[k] += 40;  // away from the bound at 0
  const double scale = fit_scale(set, start);
  FitSettings s;
  s.iterations = 40;
  s.rate = 2;
  const auto mean = [](const Weights& w, int t) {
    double sum = 0;
    for (int m = 0; m < kFittedSquares; ++m) sum += w.v[t * kFittedSquares + m];
    return sum / kFittedSquares;
  };
  const Weights free = fit(set, start, scale, s);
  s.keep_means = true;
  const Weights kept = fit(set, start, scale, s);
  double free_drift = 0;
  int moved = 0;
  for (int t = 0; t < kMenTables; ++t) {
    EXPECT_NEAR(mean(kept, t), mean(start, t), 1e-9) << t;
    free_drift = std::max(free_drift, std::abs(mean(free, t) - mean(start, t)));
    for (int m = 0; m < kFittedSquares; ++m) moved += std::abs(kept.v[t * kFittedSquares + m] - start.v[t * kFittedSquares + m]) > 1;
  }
  EXPECT_GT(free_drift, 0.1);  // the fixture's results do pull the means
  EXPECT_GT(moved, 20);
  EXPECT_LT(loss(set, kept, scale), loss(set, start, scale));
}

TEST(PositionFileTest, ReadsGamesAndRefusesMalformedLines) {
  std::vector<GamePositions> games;
  std::string error;
  ASSERT_TRUE(parse_games("# header\n# game 3\nW:W21,22:B1,2 1-0\r\nB:W21:B1,K2 1/2 -35\n\n# game 7\nW:W30:B3 0-1\n",
                          &games, &error));
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0].game, 3);
  ASSERT_EQ(games[0].positions.size(), 2u);
  EXPECT_EQ(games[0].positions[1].result, 1);
  EXPECT_EQ(games[0].positions[1].board[2], BLACK_KING);
  EXPECT_EQ(games[0].positions[0].score, kNoSearchScore);
  EXPECT_EQ(games[0].positions[1].score, -35);
  EXPECT_EQ(games[1].positions[0].result, 0);
  EXPECT_EQ(format_game(games[1]), "# game 7\nW:W30:B3 0-1\n");

  for (const char* bad : {"W:W21:B1 1-0\n",                 // before any game
                          "# game x\n", "# game 1\nW:W21:B1\n", "# game 1\nW:W21:B1 2-0\n",
                          "# game 1\nW:W21,40:B1 1-0\n", "# game 1\nX:W21:B1 1/2\n", "# game 1\nW:W21:B1 1-0 \n",
                          "# game 1\nW:W21:B1 1-0 12x\n", "# game 1\nW:W21:B1 1/2 99999999\n"}) {
    games.clear();
    EXPECT_FALSE(parse_games(bad, &games, &error)) << bad;
    EXPECT_NE(error.find("line "), std::string::npos);
  }
}

TEST(ParameterTextTest, WrittenSourceRoundTripsThroughMakeParams) {
  const std::string source = read_text(PARAMS_SOURCE);
  for (int t = 0; t < kMenTables; ++t) {
    for (int s = 1; s <= 32; ++s) men_tables[t][s] = uint8_t((t * 41 + s * 13) % 256);  // some of three digits
    tempo_weights[t] = int8_t(t * 9 - 30);
  }
  const int8_t thresholds[3] = {20, 11, 5};
  std::memcpy(phase_thresholds, thresholds, 3);
  for (int v = 0; v < 2; ++v)
    for (int i = 0; i < kVariantSquares; ++i) {
      variant_white_squares[v][i] = int8_t(32 - v * 7 - i);
      variant_black_squares[v][i] = int8_t(1 + v * 7 + i);
    }
  const std::string stem = "tune_round_trip_" + std::to_string(getpid());
  const fs::path saved = fs::temp_directory_path() / (stem + "_expected.par");
  const fs::path txt = fs::temp_directory_path() / (stem + ".txt"), par = fs::temp_directory_path() / (stem + ".par");
  struct RemovedAtEnd {
    std::vector<fs::path> paths;
    ~RemovedAtEnd() {
      for (const fs::path& p : paths) fs::remove(p);
    }
  } written_files{{saved, txt, par}};
  uint8_t expected[kTrailingOffset];
  save_eval_parameters(saved.c_str());
  std::memcpy(expected, param_block, sizeof expected);

  std::string text;
  ASSERT_TRUE(write_parameter_text(source, &text));
  EXPECT_NE(text.find("# Men tables, written from Black's side"), std::string::npos);  // comments kept
  std::ofstream(txt, std::ios::binary) << text;
  ASSERT_EQ(std::system(("'" MAKE_PARAMS "' '" + txt.string() + "' '" + par.string() + "'").c_str()), 0);
  const std::string written = read_text(par);
  ASSERT_EQ(written.size(), kParameterFileSize);
  EXPECT_EQ(std::memcmp(written.data(), expected, sizeof expected), 0);

  // A source without one of its parts is no template.
  std::string partial = source;
  partial.erase(partial.find("tempo_weights"), 14);
  EXPECT_FALSE(write_parameter_text(partial, &text));
}

}  // namespace
