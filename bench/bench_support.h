// What the benchmarks share: a named position with the depth it is searched to, and a stopwatch.
#pragma once
#include <chrono>

struct BenchPosition {
  const char* name;
  const char* text;  // "W:W21,22:B5,K9"
  int depth;
};

inline double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}
