// Perft: counts the moves of every line to a depth, as the generator lists them.
//   perft                      the fixed position set, with moves per second
//   perft "W:W21,22,K30:B1,2,K5" 7   counts for each depth up to 7
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench_support.h"
#include "perft.h"
#include "position_text.h"

namespace {

const BenchPosition kPositions[] = {
    {"start", "W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12", 11},
    {"middle game", "W:W17,21,22,23,24,26,27,28,30,31:B1,2,3,5,6,7,8,10,12,15", 10},
    {"exchanges", "B:W14,18,22,23,25,26,27,29,31:B3,5,6,7,8,9,11,13,16", 12},
    {"majority captures", "W:W15,21,22,23,26,27,30:B6,7,9,10,11,14,17,19", 13},
    {"kings and men", "W:WK29,22,23,27,31:BK4,5,9,10,12", 10},
    {"kings only", "W:WK1,K30,K32:BK4,K29", 7},
    {"king against men", "B:WK22:B2,3,9,10,11,13", 11},
};

// Counts each depth from 1 up, timed separately, and returns the exit status: 2 when the text does
// not parse or the depth is out of range. A depth that is not a number reaches here as 0 and is
// refused.
int run_one(const char* text, int depth) {
  Side side;
  if (!parse_position(text, board, &side) || depth < 1 || depth > kMaxPly - 2) {
    std::fprintf(stderr, "usage: perft [\"W:W21,22,K30:B1,2,K5\" depth]\n");
    return 2;
  }
  PieceCode start[33];
  std::memcpy(start, board, sizeof start);
  for (int d = 1; d <= depth; ++d) {
    // Each depth starts from the parsed position, whatever the previous count left on the board.
    std::memcpy(board, start, sizeof start);
    const auto t0 = std::chrono::steady_clock::now();
    const uint64_t n = perft(d, side, 2);
    const double s = seconds_since(t0);
    // A shallow count can finish within one clock tick, hence the guard against dividing by zero.
    std::printf("depth %2d  %15llu  %8.3f s  %7.1f M moves/s\n", d, (unsigned long long)n, s, s > 0 ? n / s / 1e6 : 0.0);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  alloc_move_lists();
  if (argc == 3) return run_one(argv[1], std::atoi(argv[2]));
  // Depth 0 is never accepted, so this prints the usage and returns 2.
  if (argc != 1) return run_one("", 0);

  uint64_t total = 0;
  double total_s = 0;
  std::printf("%-18s %5s %15s %9s %12s\n", "position", "depth", "moves", "seconds", "M moves/s");
  for (const BenchPosition& p : kPositions) {
    Side side;
    parse_position(p.text, board, &side);
    const auto t0 = std::chrono::steady_clock::now();
    const uint64_t n = perft(p.depth, side, 2);
    const double s = seconds_since(t0);
    total += n;
    total_s += s;
    std::printf("%-18s %5d %15llu %9.3f %12.1f\n", p.name, p.depth, (unsigned long long)n, s, n / s / 1e6);
  }
  // The overall rate is total moves over total time, not the mean of the rows: 10 M in 1 s and 90
  // M in 3 s give 25.0, not 20.0.
  std::printf("%-18s %5s %15llu %9.3f %12.1f\n", "total", "", (unsigned long long)total, total_s, total / total_s / 1e6);
  return 0;
}
