// Search speed and the engine's choice, run in the program folder with its shipped files.
//   search_bench                         fixed-depth searches over the bench set, then the
//                                        depth each position reaches in 1 s under the clock
//   search_bench fixed                   the fixed-depth searches only
//   search_bench train                   the same three plies shallower: the profile-guided
//                                        build's training run
//   search_bench "W:W21,22:B5,K9" depth 10   think to depth 10 and show its choice
//   search_bench "W:W21,22:B5,K9" time 5     think for 5 seconds
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench_support.h"
#include "eval_params.h"
#include "game_record.h"
#include "host.h"
#include "learned_positions.h"
#include "movegen.h"
#include "ordering.h"
#include "position_text.h"
#include "search.h"
#include "think.h"
#include "transposition.h"

namespace {

const BenchPosition kPositions[] = {
    {"start", "W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12", 11},
    {"opening", "B:W17,21,22,23,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,14", 11},
    {"middle game", "W:W17,21,22,23,24,26,27,28,30,31:B1,2,3,5,6,7,8,10,12,15", 12},
    {"exchanges", "B:W14,18,22,23,25,26,27,29,31:B3,5,6,7,8,9,11,13,16", 13},
    {"late middle game", "W:W18,22,23,25,27,30:B2,6,9,11,12,16", 15},
    {"men ending", "W:W21,22,27,28:B5,6,10,12", 17},
    {"kings and men", "W:WK29,K32,21,22,23,25:BK1,K4,5,9,10,12", 11},
    {"two kings each", "W:WK30,K31,21,22,24:BK2,K3,9,11,12", 9},
    {"king against men", "B:WK22,25,26:B2,3,9,10,11,13", 13},
};

using Clock = std::chrono::steady_clock;
Clock::time_point think_start;

// The search's time base in whole seconds since the search began.
int32_t bench_clock() { return int32_t(seconds_since(think_start)); }

// Stops the search after the iteration of stop_depth, or after stop_seconds.
int stop_depth = 0;
double stop_seconds = 0;
int completed_depth = 0;
void bench_iteration_done() {
  if (stop_search) return;
  completed_depth = iter_depth;
  if (stop_depth > 0 && iter_depth >= stop_depth) stop_search = 1;
}
void bench_messages() {
  if (stop_seconds > 0 && seconds_since(think_start) >= stop_seconds) stop_search = 1;
}

std::vector<std::string> stats_lines;
void clear_stats() { stats_lines.clear(); }
void add_stats(const char* text) { stats_lines.push_back(text); }

bool set_position(const char* text) {
  Side side;
  if (!parse_position(text, board, &side)) return false;
  side_to_move = side;
  game_ply = side == WHITE ? 20 : 21;  // past the book's plies
  clock_white = clock_black = 0;
  return true;
}

struct Result {
  uint8_t index;
  int32_t nodes;
  double seconds;
};

Result run_think() {
  think_start = Clock::now();
  completed_depth = 0;
  const uint8_t index = think(side_to_move);
  return {index, node_count, seconds_since(think_start)};
}

void start_engine() {
  if (chdir(ARDENIX_DIR) != 0) {
    std::fprintf(stderr, "search_bench: no program folder %s\n", ARDENIX_DIR);
    std::exit(1);
  }
  tt_units = 100;
  tt_depth_offset = 2;
  init_hash_tables();
  load_learned_positions();
  clear_tt();
  load_eval_parameters("Parametres/defaut.par");
  engine_host.clock_seconds = bench_clock;
  engine_host.iteration_done = bench_iteration_done;
  engine_host.process_messages = bench_messages;
  use_book = 0;
  pondering = 0;
  game_analysis_mode = 0;
}

void print_choice(uint8_t index) {
  if (index == kThinkGameOver) {
    std::printf("no move: the game is over\n");
    return;
  }
  const MoveRecord& m = move_list[1][index == kThinkSingleMove ? 0 : index];
  std::printf("move %s%c%s%s\n", square_names[m.from], m.capture_count ? 'x' : '-', square_names[m.to],
              index == kThinkSingleMove ? " (the only legal move)" : "");
  std::printf("score %d\n", last_score / 2);
  for (const std::string& line : stats_lines) std::printf("  %s\n", line.c_str());
}

int run_one(const char* text, const char* mode, double amount) {
  if (!set_position(text) || amount <= 0 || (std::strcmp(mode, "depth") && std::strcmp(mode, "time"))) {
    std::fprintf(stderr, "usage: search_bench [\"W:W21,22,K30:B1,2,K5\" depth N | time S]\n");
    return 2;
  }
  engine_host.clear_search_info = clear_stats;
  engine_host.add_search_info_line = add_stats;
  time_budget = 32000;
  time_limit = 32000;
  if (mode[0] == 'd')
    stop_depth = int(amount);
  else
    stop_seconds = amount;
  const Result r = run_think();
  // The final lines as the window shows them after the last iteration.
  if (r.index != kThinkGameOver && r.index != kThinkSingleMove) show_search_stats(last_score);
  print_choice(r.index);
  std::printf("depth %d, %d nodes in %.3f s\n", completed_depth, r.nodes, r.seconds);
  return 0;
}

int run_bench(bool fixed_only, int shallower = 0) {
  std::printf("%-18s %5s %12s %9s %12s\n", "position", "depth", "nodes", "time s", "nodes/s");
  int64_t total_nodes = 0;
  double total_s = 0;
  time_budget = 32000;
  time_limit = 32000;
  for (const BenchPosition& p : kPositions) {
    set_position(p.text);
    clear_tt();
    stop_depth = p.depth - shallower;
    const Result r = run_think();
    total_nodes += r.nodes;
    total_s += r.seconds;
    std::printf("%-18s %5d %12d %9.3f %12.0f\n", p.name, completed_depth, r.nodes, r.seconds,
                r.seconds > 0 ? r.nodes / r.seconds : 0.0);
  }
  std::printf("%-18s %5s %12lld %9.3f %12.0f\n\n", "total", "", (long long)total_nodes, total_s,
              total_s > 0 ? total_nodes / total_s : 0.0);
  if (fixed_only) return 0;

  // Under the clock: a budget of 9 s gives a target of 0 and stops at the first node check
  // after one second.
  std::printf("%-18s %5s %12s %9s\n", "position", "depth", "nodes", "time s");
  stop_depth = 0;
  time_budget = 9;
  time_limit = 60;
  for (const BenchPosition& p : kPositions) {
    set_position(p.text);
    clear_tt();
    const Result r = run_think();
    std::printf("%-18s %5d %12d %9.3f\n", p.name, completed_depth, r.nodes, r.seconds);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  start_engine();
  if (argc == 4) return run_one(argv[1], argv[2], std::atof(argv[3]));
  if (argc == 2 && std::strcmp(argv[1], "fixed") == 0) return run_bench(true);
  if (argc == 2 && std::strcmp(argv[1], "train") == 0) return run_bench(true, 3);
  if (argc != 1) return run_one("", "", 0);
  return run_bench(false);
}
