#include "time_control.h"

#include <algorithm>
#include <chrono>

#include "game_record.h"
#include "host.h"
#include "search.h"
#include "think.h"

// The time base is read from the local clock once; after that it runs on the monotonic clock,
// which never falls back (turn of a month, clock changes), so every difference stays sound.
namespace {

void system_local_now(std::tm* out) {
  const std::time_t now = std::time(nullptr);
  localtime_r(&now, out);
}

int64_t system_monotonic_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void (*local_now)(std::tm*) = system_local_now;
int64_t (*monotonic_ms)() = system_monotonic_ms;
bool anchored = false;
int32_t anchor_base = 0;
int64_t anchor_ms = 0;

}  // namespace

int32_t time_base_of(const std::tm& t) { return t.tm_mday * 86400 + t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec; }

void set_time_sources(void (*local)(std::tm*), int64_t (*mono)()) {
  local_now = local ? local : system_local_now;
  monotonic_ms = mono ? mono : system_monotonic_ms;
  anchored = false;
}

int32_t clock_seconds() {
  const int64_t now = monotonic_ms();
  if (!anchored) {
    std::tm t{};
    local_now(&t);
    anchor_base = time_base_of(t);
    anchor_ms = now;
    anchored = true;
  }
  return anchor_base + int32_t((now - anchor_ms) / 1000);
}

int32_t search_clock() { return engine_host.clock_seconds ? engine_host.clock_seconds() : clock_seconds(); }

int32_t target_time = 0, max_time = 0, abs_time_limit = 0;
int32_t time_base = 0, time_before_move = 0, time_used = 0;

constexpr int32_t kUnlimitedBudget = 32000;
constexpr int32_t kNoTimeLimit = 3200000;

namespace {

int32_t to_int32(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

}  // namespace

void start_think_clock(Side side) {
  const int32_t k = std::clamp(side == WHITE ? clock_white : clock_black, -kClockBound, kClockBound);
  time_base = search_clock() - k;
  time_before_move = k;
}

// In 64 bits: a budget, limit or clock of any 32-bit value gives no overflow, and every result
// stays a 32-bit number. For the levels' values the results are those of 32-bit arithmetic.
void set_clock_budget() {
  const int64_t b = time_budget, u = time_before_move, g = game_ply, limit = time_limit;
  int64_t target;
  if (game_analysis_mode) {
    target = b / 30;
  } else {
    const int64_t q = g / 30;
    target = g < 60 ? (b - u) / (60 - g) : ((q + 1) * b / 2 - u) / (30 * q + 30 - g);
    target = target * 9 / 10;
    if (target < 1 && b != 30) target = 1;
    if (b / 90 > target && b / 90 + u < limit) target = b / 90;
  }
  if (target > b / 10) target = b / 10;
  target_time = to_int32(target);
  max_time = to_int32(5 * target);
  abs_time_limit = to_int32(g < 60 ? limit : (g + 1) * limit / 60);
  if (b == kUnlimitedBudget || pondering) target_time = max_time = kNoTimeLimit;
}

int64_t forfeit_bound() {
  const int64_t limit = time_limit;
  return game_ply < 100 ? limit + 2 : (game_ply / 100) * limit * 100;
}

// Every kClockCheckNodes + 1 max-node visits.
void check_clock() {
  nodes_since_check = 0;
  if (!pondering) {
    time_used = search_clock() - time_base;
    if (int64_t(time_used) - time_before_move > max_time || time_used > abs_time_limit) stop_search = 1;
    host_set_thinking_clock(time_used);
  }
  host_process_messages();
}

bool past_target_time() { return int64_t(time_used) - time_before_move > target_time; }

bool fixed_depth_done(int depth) { return time_budget >= 1 && time_budget <= 5 && depth == time_budget + 1; }
