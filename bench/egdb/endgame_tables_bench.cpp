/*
 * Regenerates the endgame tables in each of three iterations and derives a rate from the position
 * counts in the returned stats, not from the table bytes.
 */
#include <benchmark/benchmark.h>

#include "endgame_generator.h"

static void BM_GenerateAllTables(benchmark::State& state) {
  uint64_t positions = 0;
  for (auto _ : state) {
    const EndgameTables tables = generate_endgame_tables();
    for (const EndgameTableStats& s : tables.stats) positions += s.positions;
    benchmark::DoNotOptimize(tables.bytes[0].data());
  }
  state.counters["positions/s"] = benchmark::Counter(double(positions), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GenerateAllTables)->Unit(benchmark::kMillisecond)->Iterations(3);
