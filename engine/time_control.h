// Time: the program's time base, the clock budget of a think and the search's clock checks.
#pragma once
#include <cstdint>
#include <ctime>

#include "board.h"

// The time base in whole seconds: day of the month * 86400 + h * 3600 + m * 60 + s when first
// read, then running on the monotonic clock, so it never falls back at the turn of a month
// (or when the wall clock is set back) and every difference of two readings is sound.
int32_t clock_seconds();
// day * 86400 + h * 3600 + m * 60 + s of a local time.
int32_t time_base_of(const std::tm& local);
// The clocks that clock_seconds reads; tests replace them (null: the system's). Restarts the base.
void set_time_sources(void (*local_now)(std::tm*), int64_t (*monotonic_ms)());

// The time base the search reads: clock_seconds(), or the host's clock when it has one.
int32_t search_clock();

// The budget of the current think, in seconds on the search's clock.
extern int32_t target_time, max_time, abs_time_limit;
extern int32_t time_base, time_before_move, time_used;

// time_base and time_before_move for a think of side, from its game clock (not when pondering).
void start_think_clock(Side side);

// The clock budget: target_time, max_time and abs_time_limit from the level, the record's ply
// and time_before_move.
void set_clock_budget();

// The clock the forfeit test of a rated match holds each side's clock to.
int64_t forfeit_bound();

// Max-node visits between two clock checks.
constexpr int kClockCheckNodes = 5000;
// The clock limits (stop_search once passed), the thinking clock and the user's messages.
void check_clock();

// After an iteration: the think has used its target time.
bool past_target_time();
// Budgets 1 to 5 are fixed depths: the think ends after depth budget + 1.
bool fixed_depth_done(int depth);
