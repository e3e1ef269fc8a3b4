// A logistic fit of the men tables and tempo weights to game results (Texel's method): the
// static evaluation of each quiet position, through the engine's own evaluate(), is turned
// into an expected score by a sigmoid, and the mean squared error against the results is
// brought down by gradient steps. The evaluation is linear in the table entries and the
// tempo weights up to its clamps, so the gradient is the slope of evaluate() in its
// table-and-tempo sum (measured on evaluate() itself) times each entry's share of that sum.
#pragma once
#include <cstdint>
#include <vector>

#include "eval_params.h"
#include "self_play.h"

// The fitted numbers: men tables entries 1..28 (29..32 hold a man that has crowned and
// never count) and the tempo weights.
constexpr int kFittedSquares = 28;
constexpr int kTableParams = kMenTables * kFittedSquares;
constexpr int kParams = kTableParams + kMenTables;

struct Weights {
  double v[kParams];
  static Weights from_engine();       // the parameters in use
  void to_engine() const;             // rounded and bounded into the parameters in use
};

// A position ready to evaluate again and again with other tables: everything evaluate()
// reads, and its men as counts per table entry.
struct FitPosition {
  PieceCode board[33];
  uint8_t piece_count[5];
  uint8_t zone_counts[2][5];
  int8_t centrality_sums[2];
  int8_t game_phase;
  uint8_t variant_flags[2];
  Side side;
  uint8_t table, tempo_index;
  int8_t tempo_count;
  int16_t king_sum;                     // the kings' part of the square-table sum
  int8_t men_on[kFittedSquares + 1];    // own men less the other side's, by table entry
  float target;                         // the result for the side to move: 0, 0.5, 1
  int32_t score;                        // the search's score for the side to move, or kNoSearchScore
};

// Prepares the positions with the thresholds and variant squares in use.
std::vector<FitPosition> prepare_positions(const std::vector<LabelledPosition>& in);

// Each target becomes blend x result + (1 - blend) x the expected score of the position's
// search score (the sigmoid of score / scale); positions without a search score keep their result.
void blend_targets(std::vector<FitPosition>* set, double blend, double scale);

// evaluate() of p with the weights, from the side to move's point of view.
int evaluate_with(const FitPosition& p, const Weights& w);

struct FitSettings {
  int iterations = 300;
  double rate = 0.5;        // Adam's step, in parameter units
  double prior = 1e-6;      // pull towards the starting values, per squared unit
  int jobs = 1;             // worker processes
  unsigned tables = 0xFF;   // the men tables fitted (bit t: table t); the others stay
  unsigned weights = 0xFF;  // the tempo weights fitted (bit t: weight t)
  bool keep_means = false;  // each fitted table keeps the mean of its starting entries, so the
                            // fit moves values between squares, not the worth of a man
};

// Mean squared error of the expected scores (scale: evaluation units per logit).
double loss(const std::vector<FitPosition>& set, const Weights& w, double scale, int jobs = 1);
// Positions per men table, and the share of them whose table-and-tempo sum is clamped away
// (evaluate() does not move with it).
struct SetProfile {
  size_t per_table[kMenTables];
  double clamped;
};
SetProfile profile(const std::vector<FitPosition>& set, const Weights& w);
// The scale that fits the starting evaluation best.
double fit_scale(const std::vector<FitPosition>& set, const Weights& w, int jobs = 1);
// Gradient steps from w; returns the fitted weights (not yet rounded).
Weights fit(const std::vector<FitPosition>& set, const Weights& start, double scale, const FitSettings& s,
            void (*progress)(int iteration, double loss) = nullptr);
