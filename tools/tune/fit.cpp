/*
 * Turns labelled positions into snapshots of the engine's evaluation state and replays them
 * through evaluate() under trial weights. prepare_positions takes each snapshot from the engine's
 * globals after prepare_search; evaluate_raw writes it back before a call, so loss, profile and
 * fit all overwrite the live board and search state. Threads would therefore collide, while
 * parallel_sum forks processes that each own a copy of those globals. The fit itself runs on
 * unrounded doubles, and only Weights::to_engine changes the engine's tables for good.
 */
#include "fit.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "evaluate.h"
#include "game_record.h"
#include "movegen.h"
#include "search_state.h"
#include "think.h"

namespace {

// Entries count from 1 and parameters from 0: table 2, entry 5 is 2 * 28 + 5 - 1 = 60. Entry 0
// would land in the table before.
constexpr int table_param(int table, int entry) { return table * kFittedSquares + entry - 1; }
constexpr int tempo_param(int index) { return kTableParams + index; }

// The men table think picks for the root (its phase and recognised variant), and the tempo
// weight evaluate() picks for the same position.
int table_of(int phase, const uint8_t* flags) {
  // Rows are phases; flags[0] takes the first column and wins over flags[1], and neither flag
  // takes the third. Phase 1 with only flags[1] set gives table 7; phases 2 and 3 ignore the
  // flags.
  static constexpr int kTables[4][3] = {{4, 6, 0}, {5, 7, 1}, {2, 2, 2}, {3, 3, 3}};
  return kTables[phase][flags[0] ? 0 : flags[1] ? 1 : 2];
}
int tempo_index_of(int men, const uint8_t* flags) {
  // The tests are strict, so a count equal to a threshold falls through to the next one.
  const int8_t* t = phase_thresholds;
  if (men > t[0]) return flags[0] ? 4 : flags[1] ? 6 : 0;
  if (men > t[1]) return flags[0] ? 5 : flags[1] ? 7 : 1;
  return men > t[2] ? 2 : 3;
}

double sigmoid(double x) { return 1 / (1 + std::exp(-x)); }

// evaluate() of p with square_table_sum and tempo weight given.
int evaluate_raw(const FitPosition& p, int32_t table_sum, int tempo_weight) {
  std::memcpy(board, p.board, sizeof board);
  refresh_board_sets();
  std::memcpy(piece_count, p.piece_count, sizeof piece_count);
  std::memcpy(zone_counts, p.zone_counts, sizeof zone_counts);
  std::memcpy(centrality_sums, p.centrality_sums, sizeof centrality_sums);
  game_phase = p.game_phase;
  variant_flags[0] = p.variant_flags[0];
  variant_flags[1] = p.variant_flags[1];
  root_side = p.side;
  opponent_side = Side(1 - p.side);
  search_ply = 1;  // the side to move is the root side
  last_to = 0;
  root_piece_moved = 0;
  square_table_sum = table_sum;
  tempo_count = p.tempo_count;
  // The trial weight stands in the engine's own table just for this call. Without the restore,
  // later evaluations would start from a changed parameter.
  const int8_t saved = tempo_weights[p.tempo_index];
  tempo_weights[p.tempo_index] = int8_t(tempo_weight);
  const int e = evaluate(p.side, -32000, 32000);
  tempo_weights[p.tempo_index] = saved;
  return e;
}

// The table pointer is at entry 1, hence the m - 1. Rounding each entry gives the sum of whole
// table values; otherwise only the total is rounded: two men on an entry of 10.4 make 20 rounded
// and 21 unrounded.
int32_t table_sum_of(const FitPosition& p, const double* table, bool rounded) {
  double sum = p.king_sum;
  for (int m = 1; m <= kFittedSquares; ++m)
    if (p.men_on[m]) sum += p.men_on[m] * (rounded ? std::round(table[m - 1]) : table[m - 1]);
  return int32_t(std::lround(sum));
}

int bounded_table_value(double v) { return int(std::clamp(std::lround(v), 0l, 255l)); }
int bounded_tempo_value(double v) { return int(std::clamp(std::lround(v), -128l, 127l)); }

// Sums fn(first, last) over slices of the set in `jobs` processes; each result has `size` doubles.
std::vector<double> parallel_sum(size_t count, int jobs, size_t size,
                                 const std::function<std::vector<double>(size_t, size_t)>& fn) {
  if (jobs <= 1 || count < 1000) return fn(0, count);
  std::vector<int> pipes;
  std::vector<pid_t> children;
  for (int j = 0; j < jobs; ++j) {
    // Neighbouring slices share a bound, so no position is lost or counted twice: 1000 positions
    // in 3 jobs split at 333 and 666.
    const size_t first = count * j / jobs, last = count * (j + 1) / jobs;
    int fd[2];
    if (pipe(fd) != 0) return fn(0, count);
    const pid_t pid = fork();
    if (pid == 0) {
      close(fd[0]);
      const std::vector<double> part = fn(first, last);
      const char* bytes = reinterpret_cast<const char*>(part.data());
      size_t left = part.size() * sizeof(double);
      while (left > 0) {
        // A pipe may take fewer bytes than offered, so the loop goes on from where the last write
        // stopped.
        const ssize_t n = write(fd[1], bytes, left);
        if (n <= 0) _exit(1);
        bytes += n;
        left -= size_t(n);
      }
      // _exit skips the exit handlers and leaves stdio buffers inherited from the parent
      // unflushed; a plain exit could print pending output twice.
      _exit(0);
    }
    // While the parent held this write end open, its reads could never see end of file from the
    // child.
    close(fd[1]);
    pipes.push_back(fd[0]);
    children.push_back(pid);
  }
  std::vector<double> total(size, 0.0), part(size);
  // Reading comes before waitpid: a child whose result overfills the pipe blocks until it is read,
  // so waiting first could hang both. Adding in slice order also keeps the floating-point sum
  // independent of which child finishes first.
  for (int fd : pipes) {
    char* bytes = reinterpret_cast<char*>(part.data());
    size_t left = size * sizeof(double);
    while (left > 0) {
      const ssize_t n = read(fd, bytes, left);
      if (n <= 0) break;
      bytes += n;
      left -= size_t(n);
    }
    close(fd);
    for (size_t i = 0; i < size; ++i) total[i] += part[i];
  }
  for (pid_t pid : children) waitpid(pid, nullptr, 0);
  return total;
}

// Shifts each table of `tables` back to the mean of its entries in `start` (within the bounds).
void keep_table_means(Weights* w, const Weights& start, unsigned tables) {
  for (int t = 0; t < kMenTables; ++t) {
    if (!(tables >> t & 1)) continue;
    double* v = &w->v[table_param(t, 1)];
    const double* v0 = &start.v[table_param(t, 1)];
    double shift = 0;
    for (int m = 0; m < kFittedSquares; ++m) shift += v[m] - v0[m];
    shift /= kFittedSquares;
    // If the 28 entries rose by 56 in all, each one drops by 2. An entry stopped by a bound leaves
    // the mean slightly off.
    for (int m = 0; m < kFittedSquares; ++m) v[m] = std::clamp(v[m] - shift, 0.0, 255.0);
  }
}

}  // namespace

Weights Weights::from_engine() {
  Weights w;
  for (int t = 0; t < kMenTables; ++t) {
    for (int m = 1; m <= kFittedSquares; ++m) w.v[table_param(t, m)] = men_tables[t][m];
    w.v[tempo_param(t)] = tempo_weights[t];
  }
  return w;
}

void Weights::to_engine() const {
  for (int t = 0; t < kMenTables; ++t) {
    for (int m = 1; m <= kFittedSquares; ++m) men_tables[t][m] = uint8_t(bounded_table_value(v[table_param(t, m)]));
    tempo_weights[t] = int8_t(bounded_tempo_value(v[tempo_param(t)]));
  }
}

// A position that prepare_search refuses is dropped, so the result can be shorter than the input
// and their indices need not match.
std::vector<FitPosition> prepare_positions(const std::vector<LabelledPosition>& in) {
  std::vector<FitPosition> out;
  out.reserve(in.size());
  for (const LabelledPosition& lp : in) {
    std::memcpy(board, lp.board, sizeof board);
    // The copy above overwrites index 0 as well, so the marker is set again.
    board[0] = OFF_BOARD;
    side_to_move = lp.side;
    game_ply = uint8_t(lp.side == WHITE ? 20 : 21);
    // Cleared for each position, or the variant recognised for the previous one would carry over
    // into the table choice.
    variant_flags[0] = variant_flags[1] = 0;
    // Twice: think picks the table before it recognises the variant of the position.
    if (!prepare_search(lp.side) || !prepare_search(lp.side)) continue;
    FitPosition p{};
    std::memcpy(p.board, board, sizeof p.board);
    std::memcpy(p.piece_count, piece_count, sizeof p.piece_count);
    std::memcpy(p.zone_counts, zone_counts, sizeof p.zone_counts);
    std::memcpy(p.centrality_sums, centrality_sums, sizeof p.centrality_sums);
    p.game_phase = game_phase;
    p.variant_flags[0] = variant_flags[0];
    p.variant_flags[1] = variant_flags[1];
    p.side = lp.side;
    p.table = uint8_t(table_of(game_phase, variant_flags));
    p.tempo_index = uint8_t(tempo_index_of(piece_count[WHITE_MAN] + piece_count[BLACK_MAN], variant_flags));
    p.tempo_count = int8_t(tempo_count);
    int32_t men_sum = 0;
    for (Square s = 1; s <= 32; ++s) {
      const PieceCode c = board[s];
      if (c != WHITE_MAN && c != BLACK_MAN) continue;
      // White's squares are mirrored so both sides share entries: a white man on 28 and a black
      // man on 5 both use entry 5, and cancel out in men_on.
      const int m = c == WHITE_MAN ? 33 - s : s;
      const int sign = belongs_to(c, lp.side) ? 1 : -1;
      men_sum += sign * men_table[m];
      if (m <= kFittedSquares) p.men_on[m] = int8_t(p.men_on[m] + sign);
    }
    // Subtracts the men with the very table prepare_search left in men_table, so the remainder
    // holds for whatever table is tried later. Men on entries 29..32 are subtracted too, though
    // men_on leaves them out.
    p.king_sum = int16_t(square_table_sum - men_sum);
    const int white_result = lp.result;
    // Results run 0..2 from White's side: a 2 with Black to move becomes 0, and a 1 is 0.5 for
    // both.
    p.target = float((lp.side == WHITE ? white_result : 2 - white_result) / 2.0);
    p.score = lp.score;
    out.push_back(p);
  }
  return out;
}

// Overwrites the targets in place, so a second call would blend the blended values again. With
// blend 0.75, a win scored 0 by the search becomes 0.75 + 0.25 * 0.5 = 0.875.
void blend_targets(std::vector<FitPosition>* set, double blend, double scale) {
  for (FitPosition& p : *set)
    if (p.score != kNoSearchScore) p.target = float(blend * p.target + (1 - blend) * sigmoid(p.score / scale));
}

int evaluate_with(const FitPosition& p, const Weights& w) {
  const int32_t sum = table_sum_of(p, &w.v[table_param(p.table, 1)], true);
  return evaluate_raw(p, sum, bounded_tempo_value(w.v[tempo_param(p.tempo_index)]));
}

// Works on rounded weights, so it can differ slightly from the error fit reports for its unrounded
// ones.
double loss(const std::vector<FitPosition>& set, const Weights& w, double scale, int jobs) {
  if (set.empty()) return 0;
  const std::vector<double> sum = parallel_sum(set.size(), jobs, 1, [&](size_t first, size_t last) {
    double e2 = 0;
    for (size_t i = first; i < last; ++i) {
      const double d = sigmoid(evaluate_with(set[i], w) / scale) - set[i].target;
      e2 += d * d;
    }
    return std::vector<double>{e2};
  });
  return sum[0] / double(set.size());
}

SetProfile profile(const std::vector<FitPosition>& set, const Weights& w) {
  SetProfile r{};
  size_t clamped = 0;
  for (const FitPosition& p : set) {
    ++r.per_table[p.table];
    const int32_t sum = table_sum_of(p, &w.v[table_param(p.table, 1)], true);
    const int tw = bounded_tempo_value(w.v[tempo_param(p.tempo_index)]);
    // Equal values 4 units either side of the sum mean that evaluate() ignores the sum there.
    clamped += evaluate_raw(p, sum + 4, tw) == evaluate_raw(p, sum - 4, tw);
  }
  r.clamped = set.empty() ? 0 : double(clamped) / double(set.size());
  return r;
}

double fit_scale(const std::vector<FitPosition>& set, const Weights& w, int jobs) {
  // Golden-section search of the loss over the scale: it has one minimum in a wide range.
  double lo = 20, hi = 2000;
  const double g = (std::sqrt(5.0) - 1) / 2;
  // Each round keeps about 0.618 of the bracket, so 30 rounds narrow 1980 to about 0.001, at two
  // full loss passes a round.
  for (int i = 0; i < 30; ++i) {
    const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
    if (loss(set, w, a, jobs) < loss(set, w, b, jobs)) hi = b;
    else lo = a;
  }
  return (lo + hi) / 2;
}

Weights fit(const std::vector<FitPosition>& set, const Weights& start, double scale, const FitSettings& s,
            void (*progress)(int, double)) {
  Weights w = start;
  std::vector<double> m1(kParams, 0.0), m2(kParams, 0.0);
  constexpr double b1 = 0.9, b2 = 0.999, eps = 1e-12;
  const double n = double(set.size());
  for (int it = 1; it <= s.iterations; ++it) {
    // Entry kParams: the error sum.
    const std::vector<double> g = parallel_sum(set.size(), s.jobs, kParams + 1, [&](size_t first, size_t last) {
      std::vector<double> grad(kParams + 1, 0.0);
      for (size_t i = first; i < last; ++i) {
        const FitPosition& p = set[i];
        if (!(s.tables >> p.table & 1) && !(s.weights >> p.tempo_index & 1)) continue;  // nothing of its to fit
        const double* table = &w.v[table_param(p.table, 1)];
        const double tempo = w.v[tempo_param(p.tempo_index)];
        // evaluate() along its table-and-tempo sum: the value and the slope there.
        const int32_t sum = table_sum_of(p, table, false) + int32_t(std::lround(tempo * p.tempo_count)) -
                            int32_t(std::lround(tempo)) * p.tempo_count;
        const int w0 = int(std::lround(tempo));
        const int e = evaluate_raw(p, sum, w0);
        // Central difference over 8 units, which smooths integer steps: a rise of 8 gives slope 1,
        // a clamped evaluation 0.
        const double slope = (evaluate_raw(p, sum + 4, w0) - evaluate_raw(p, sum - 4, w0)) / 8.0;
        const double q = sigmoid(e / scale);
        const double d = q - p.target;
        grad[kParams] += d * d;
        if (slope == 0) continue;
        // Chain rule for the squared error through the sigmoid. Dividing by n here makes the
        // gradient a mean already, while the error sum is divided later.
        const double common = 2 * d * q * (1 - q) / scale * slope / n;
        double* gt = &grad[table_param(p.table, 1)];
        for (int m = 1; m <= kFittedSquares; ++m)
          if (p.men_on[m]) gt[m - 1] += common * p.men_on[m];
        grad[tempo_param(p.tempo_index)] += common * p.tempo_count;
      }
      return grad;
    });
    if (progress) progress(it, g[kParams] / n);
    for (int k = 0; k < kParams; ++k) {
      // Picks the mask bit for k: parameter 60 is in table 60 / 28 = 2, so bit 2 of tables
      // decides.
      const unsigned fitted = k < kTableParams ? s.tables >> (k / kFittedSquares) : s.weights >> (k - kTableParams);
      if (!(fitted & 1)) continue;
      const double gk = g[k] + 2 * s.prior * (w.v[k] - start.v[k]);
      m1[k] = b1 * m1[k] + (1 - b1) * gk;
      m2[k] = b2 * m2[k] + (1 - b2) * gk * gk;
      // Undoes the bias of moments that start at zero: in iteration 1, m1 is 0.1 * gk and is
      // divided by 0.1, so the first step is about rate in size. Counting from 0 would divide by
      // zero.
      const double mh = m1[k] / (1 - std::pow(b1, it)), vh = m2[k] / (1 - std::pow(b2, it));
      w.v[k] -= s.rate * mh / (std::sqrt(vh) + eps);
      w.v[k] = k < kTableParams ? std::clamp(w.v[k], 0.0, 255.0) : std::clamp(w.v[k], -128.0, 127.0);
    }
    if (s.keep_means) keep_table_means(&w, start, s.tables);
  }
  return w;
}
