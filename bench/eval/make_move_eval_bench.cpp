// Tree walks to a fixed depth over a few positions: board moves alone (the baseline),
// make_move with every incremental term and key, and make_move with an evaluation per leaf.
#include <benchmark/benchmark.h>

#include <cstring>

#include "eval_params.h"
#include "movegen.h"
#include "perft.h"  // play_on_board
#include "position_key.h"
#include "position_text.h"
#include "search_state.h"

namespace {

const char* const kPositions[] = {
    "W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12",
    "W:W17,21,22,23,25,26,27,29,30,31:B2,3,4,6,7,8,10,11,12,14",
    "B:W18,22,24,27,K30:B5,9,13,K3",
};

// What walk puts back after each move. A global that make_move changes and a sibling move depends
// on has to be in this struct, in save and in restore, or its value leaks from one move into the
// next.
struct Saved {
  PieceCode board[33];
  uint8_t counts[5];
  int32_t square_sum, tempo, material;
  uint8_t zones[2][5];
  int8_t centrality[2];
  PositionKey key;
  SquareSets sets;
};

Saved save() {
  Saved s;
  std::memcpy(s.board, board, sizeof s.board);
  std::memcpy(s.counts, piece_count, sizeof s.counts);
  s.square_sum = square_table_sum, s.tempo = tempo_count, s.material = material_balance;
  std::memcpy(s.zones, zone_counts, sizeof s.zones);
  std::memcpy(s.centrality, centrality_sums, sizeof s.centrality);
  s.key = position_key;
  s.sets = board_sets;
  return s;
}

void restore(const Saved& s) {
  std::memcpy(board, s.board, sizeof s.board);
  std::memcpy(piece_count, s.counts, sizeof s.counts);
  square_table_sum = s.square_sum, tempo_count = s.tempo, material_balance = s.material;
  std::memcpy(zone_counts, s.zones, sizeof s.zones);
  std::memcpy(centrality_sums, s.centrality, sizeof s.centrality);
  position_key = s.key;
  board_sets = s.sets;
}

enum class Mode { kBoardOnly, kTerms, kTermsAndEvaluation };

// Makes every move of the tree, the last ply included, and restores by copying.
template <Mode kMode>
uint64_t walk(int depth, Side side, int ply, int64_t& checksum) {
  // A leaf counts 1 and a node adds up its children, so a line that runs out of moves before the
  // full depth adds 0.
  if (depth == 0) {
    if (kMode == Mode::kTermsAndEvaluation) checksum += evaluate(root_side, -32000, 32000);
    return 1;
  }
  search_ply = int8_t(ply);
  const int n = generate_moves(side);
  const Saved saved = save();
  uint64_t nodes = 0;
  // Children generate into the list of ply + 1, so this node's list stays intact during the loop.
  for (int i = 0; i < n; ++i) {
    if (kMode == Mode::kBoardOnly) {
      play_on_board(move_list[ply][i]);
    } else {
      // The recursion sets search_ply to deeper plies and restore does not cover it, so it is set
      // again for every move.
      search_ply = int8_t(ply);
      node_capture_len = move_list[ply][i].capture_count;
      make_move(i);
    }
    nodes += walk<kMode>(depth - 1, Side(1 - side), ply + 1, checksum);
    restore(saved);
  }
  return nodes;
}

Side set_up(const char* text) {
  alloc_move_lists();
  Side side;
  parse_position(text, board, &side);
  // Made-up weights from 0 to 22, the same in each table: square 4 gets 28 % 23 = 5.
  for (int k = 0; k < kMenTables; ++k)
    for (int s = 1; s <= 32; ++s) men_tables[k][s] = uint8_t((s * 7) % 23);
  const int8_t thresholds[3] = {18, 12, 6};
  std::memcpy(phase_thresholds, thresholds, 3);
  std::memcpy(men_table, men_tables[1], 33);
  root_side = side, opponent_side = Side(1 - side);
  count_pieces();
  square_table_sum = sum_square_tables(side);
  tempo_count = sum_tempo(side);
  count_zones(side);
  material_balance = 0;
  return side;
}

constexpr int kDepth = 6;

template <Mode kMode>
void BM_Walk(benchmark::State& state) {
  uint64_t nodes = 0;
  int64_t checksum = 0;
  // The set-up of each position is timed along with its walk. Plies start at 2, so a depth of 6
  // uses move lists 2 to 7.
  for (auto _ : state)
    for (const char* p : kPositions) nodes += walk<kMode>(kDepth, set_up(p), 2, checksum);
  benchmark::DoNotOptimize(checksum);
  state.counters["moves/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
}

}  // namespace

// The three modes walk from the same positions to the same depth, so the gaps between their times
// show what the incremental terms and the evaluation cost.
BENCHMARK(BM_Walk<Mode::kBoardOnly>)->Name("BM_BoardMovesOnly")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk<Mode::kTerms>)->Name("BM_MakeMoveWithTerms")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk<Mode::kTermsAndEvaluation>)->Name("BM_MakeMoveAndEvaluate")->Unit(benchmark::kMillisecond);
