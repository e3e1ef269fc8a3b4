/*
 * Turns the points of opening pairs into a match's figures and their text. score_match() counts
 * the games and averages the pairs in one pass, then measures the spread around that average in a
 * second. The pair, not the game, is the sample.
 */
#include "match_score.h"

#include <cmath>
#include <cstdio>
#include <limits>

static void count(double points, MatchScore& m) {
  if (points == 1)
    ++m.wins;
  else if (points == 0)
    ++m.losses;
  else
    ++m.draws;
}

double elo_of(double s) {
  // The two guards also catch interval ends outside 0..1, where the logarithm has no value.
  if (s <= 0) return -std::numeric_limits<double>::infinity();
  if (s >= 1) return std::numeric_limits<double>::infinity();
  return -400 * std::log10(1 / s - 1);
}

MatchScore score_match(const std::vector<PairResult>& pairs) {
  MatchScore m;
  const double n = double(pairs.size());
  if (pairs.empty()) return m;
  double sum = 0;
  for (const PairResult& p : pairs) {
    count(p.first, m);
    count(p.second, m);
    sum += (p.first + p.second) / 2;
  }
  m.score = sum / n;
  m.elo = elo_of(m.score);
  if (pairs.size() < 2) {
    m.half_width = 1;
    return m;
  }
  double squares = 0;
  for (const PairResult& p : pairs) {
    const double d = (p.first + p.second) / 2 - m.score;
    squares += d * d;
  }
  // Pair averages of 1 and 0.5 give a mean of 0.75, squares of 0.125 and 1.96 * sqrt(0.0625) =
  // 0.49.
  m.half_width = 1.96 * std::sqrt(squares / (n - 1) / n);
  return m;
}

std::string elo_text(double elo) {
  if (std::isinf(elo)) return elo > 0 ? "+inf" : "-inf";
  char text[32];
  std::snprintf(text, sizeof text, "%+.0f", elo);
  // 0.3 prints as "+0" and -0.3 as "-0"; both become "0".
  return text[1] == '0' && text[2] == '\0' ? "0" : text;
}

std::string summary_line(const std::string& a, const std::string& b, const MatchScore& m) {
  char text[160];
  std::snprintf(text, sizeof text, "score %.1f%% ± %.1f (%d-%d-%d), Elo ", 100 * m.score, 100 * m.half_width, m.wins,
                m.draws, m.losses);
  return a + " vs " + b + ": " + text + elo_text(m.elo);
}
