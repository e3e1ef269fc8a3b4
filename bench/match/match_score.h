// The arithmetic of a match's result: wins, draws and losses, the score with its 95 % interval
// taken over opening pairs (the two games of one opening are not independent), and the Elo
// difference.
#pragma once
#include <string>
#include <vector>

// A's points in the two games of one opening: 1 a win, 0.5 a draw, 0 a loss.
struct PairResult {
  double first, second;
};

struct MatchScore {
  int wins = 0, draws = 0, losses = 0;
  double score = 0;       // A's share of the points, 0..1
  double half_width = 0;  // of the 95 % interval of score; 1 with fewer than two pairs
  double elo = 0;         // +-infinity at a score of 1 or 0
};

MatchScore score_match(const std::vector<PairResult>& pairs);
// The Elo difference of a score (logistic): -400 log10(1 / s - 1).
double elo_of(double score);
// "A vs B: score 57.3% ± 3.1 (120-98-82), Elo +51"
std::string summary_line(const std::string& a, const std::string& b, const MatchScore& m);
std::string elo_text(double elo);
