// Static evaluations per second over a fixed set of positions, and calls per second of each
// knowledge term on the same set. The set is made by seeded random games from a few openings
// and endings, so it mixes full boards, exchanges, kings and small endings. The "/tree" runs
// take the leaves of shallow trees below some of those positions, in the order a search meets
// them: neighbours differ by a move or two, as between the evaluations of a search.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "eval_params.h"
#include "eval_terms.h"
#include "movegen.h"
#include "perft.h"  // play_on_board
#include "position_text.h"
#include "search_state.h"

namespace {

const char* const kStarts[] = {
    "W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12",
    "W:W17,21,22,23,25,26,27,29,30,31:B2,3,4,6,7,8,10,11,12,14",
    "B:W14,18,22,23,25,26,27,29,31:B3,5,6,7,8,9,11,13,16",
    "B:W18,22,24,27,K30:B5,9,13,K3",
    "W:W21,22,26,K31:B6,7,11,K2",
};

struct Position {
  PieceCode board[33];
  uint8_t counts[5];
  Side side;
  int32_t square_sum, tempo;
  uint8_t zones[2][5];
  int8_t centrality[2];
  int8_t ply;      // 1 for the game positions, the tree's ply for its leaves
  Square last_to;  // the move that led to a leaf, for the capture test of deep plies
};

void count_board() {
  std::memset(piece_count, 0, sizeof piece_count);
  for (int s = 1; s <= 32; ++s) ++piece_count[board[s]];
}

void set_parameters() {
  for (int k = 0; k < kMenTables; ++k)
    for (int s = 1; s <= 32; ++s) men_tables[k][s] = uint8_t((s * 7) % 23);
  const int8_t thresholds[3] = {18, 12, 6}, weights[8] = {1, 2, 3, 5, 1, 2, 0, 1};
  std::memcpy(phase_thresholds, thresholds, 3);
  std::memcpy(tempo_weights, weights, 8);
  std::memcpy(men_table, men_tables[1], 33);
  game_phase = 1;
}

// The position on board with its incremental sums, side to move.
Position taken(Side side) {
  count_board();
  Position p{};
  p.ply = 1;
  std::memcpy(p.board, board, sizeof p.board);
  std::memcpy(p.counts, piece_count, sizeof p.counts);
  p.side = side;
  p.square_sum = sum_square_tables(side);
  p.tempo = sum_tempo(side);
  count_zones(side);
  std::memcpy(p.zones, zone_counts, sizeof p.zones);
  std::memcpy(p.centrality, centrality_sums, sizeof p.centrality);
  return p;
}

const std::vector<Position>& position_set() {
  static std::vector<Position> set = [] {
    alloc_move_lists();
    set_parameters();
    std::vector<Position> out;
    std::mt19937 rng(2024);
    for (int game = 0; game < 400; ++game) {
      Side side;
      parse_position(kStarts[game % std::size(kStarts)], board, &side);
      for (int ply = 0; ply < 90; ++ply) {
        search_ply = 2;
        const int n = generate_moves(side);
        if (n == 0) break;
        out.push_back(taken(side));
        play_on_board(move_list[2][std::uniform_int_distribution<int>(0, n - 1)(rng)]);
        side = Side(1 - side);
      }
    }
    return out;
  }();
  return set;
}

void add_leaves(std::vector<Position>& out, Side side, int depth, int ply, Square to) {
  search_ply = int8_t(ply);
  const int n = generate_moves(side);
  if (depth == 0 || n == 0) {
    out.push_back(taken(side));
    out.back().ply = int8_t(ply);
    out.back().last_to = to;
    return;
  }
  PieceCode saved[33];
  std::memcpy(saved, board, sizeof saved);
  for (int i = 0; i < n; ++i) {
    play_on_board(move_list[ply][i]);
    add_leaves(out, Side(1 - side), depth - 1, ply + 1, move_list[ply][i].to);
    std::memcpy(board, saved, sizeof saved);
  }
}

const std::vector<Position>& tree_set() {
  static std::vector<Position> set = [] {
    const auto& roots = position_set();
    std::vector<Position> out;
    for (size_t i = 0; i < roots.size(); i += 60) {
      std::memcpy(board, roots[i].board, sizeof board);
      add_leaves(out, roots[i].side, 3, 2, 0);
    }
    return out;
  }();
  return set;
}

// The side to move is asked for at an odd ply (or at its ply in the tree): the mover flag says
// who moves.
void put(const Position& p) {
  std::memcpy(board, p.board, sizeof board);
  refresh_board_sets();
  std::memcpy(piece_count, p.counts, sizeof piece_count);
  square_table_sum = p.square_sum;
  tempo_count = p.tempo;
  std::memcpy(zone_counts, p.zones, sizeof zone_counts);
  std::memcpy(centrality_sums, p.centrality, sizeof centrality_sums);
  search_ply = p.ply;
  last_to = p.last_to;
}

template <class F>
void run_over(benchmark::State& state, const std::vector<Position>& set, F call) {
  int64_t checksum = 0, calls = 0;
  for (auto _ : state) {
    for (const Position& p : set) {
      put(p);
      checksum += call(p.side);
    }
    calls += int64_t(set.size());
  }
  benchmark::DoNotOptimize(checksum);
  state.counters["calls/s"] = benchmark::Counter(double(calls), benchmark::Counter::kIsRate);
  state.counters["positions"] = double(set.size());
}

template <class F>
void run(benchmark::State& state, F call) {
  run_over(state, state.range(0) ? tree_set() : position_set(), call);
}

void BM_PositionCopyOnly(benchmark::State& state) {
  run(state, [](Side) { return int(board[18]); });
}
void BM_Evaluate(benchmark::State& state) {
  run(state, [](Side s) { return int(evaluate(s, -32000, 32000)); });
}
void BM_EvalStructure(benchmark::State& state) {
  run(state, [](Side s) { return int(eval_structure(s)); });
}
void BM_EvalMenPatterns(benchmark::State& state) {
  run(state, [](Side s) { return int(eval_men_patterns(s)); });
}
void BM_EvalPromotionThreats(benchmark::State& state) {
  run(state, [](Side s) { return int(eval_promotion_threats(s)); });
}
void BM_EvalFormations(benchmark::State& state) {
  run(state, [](Side s) { return int(eval_formations(s)); });
}
void BM_DiagonalBlockade(benchmark::State& state) {
  run(state, [](Side) { return int(recognise_diagonal_blockade(piece_count[BLACK_MAN], 0)); });
}

}  // namespace

#define EVAL_BENCHMARK(name) BENCHMARK(name)->ArgName("tree")->Arg(0)->Arg(1)
EVAL_BENCHMARK(BM_PositionCopyOnly);
EVAL_BENCHMARK(BM_Evaluate);
EVAL_BENCHMARK(BM_EvalStructure);
EVAL_BENCHMARK(BM_EvalMenPatterns);
EVAL_BENCHMARK(BM_EvalPromotionThreats);
EVAL_BENCHMARK(BM_EvalFormations);
EVAL_BENCHMARK(BM_DiagonalBlockade);
