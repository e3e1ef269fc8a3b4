// The level settings each item of the level menu gives, and which settings a game file may carry.
#pragma once
#include <cstdint>
#include <optional>

struct LevelSettings {
  uint8_t level_number;
  int32_t time_budget, time_limit, minutes;
};

// The nine levels (0..8) and the seven time controls (11..17).
inline constexpr LevelSettings kLevels[] = {
    {0, 5, 58, 1},          {1, 2, 58, 1},          {2, 5, 158, 1},         {3, 6, 358, 1},
    {4, 10, 600, 1},        {5, 160, 178, 3},       {6, 270, 298, 5},       {7, 540, 598, 10},
    {8, 1680, 1798, 30},    {11, 160, 178, 3},      {12, 270, 298, 5},      {13, 540, 598, 10},
    {14, 1680, 1798, 30},   {15, 3360, 3598, 60},   {16, 6700, 7198, 120},  {17, 320000, 319998, 500},
};
constexpr uint8_t kOtherLevel = 18;  // "Autre": m minutes typed in the panel

// The largest m for which "Autre"'s limit, 60 m - 2, is still a signed 32-bit number.
constexpr int64_t kMaxOtherMinutes = (int64_t(INT32_MAX) + 2) / 60;

// "Autre" with m minutes typed: budget 55 m, limit 60 m - 2; nothing for m outside 1..kMaxOtherMinutes.
constexpr std::optional<LevelSettings> other_level(int64_t m) {
  if (m < 1 || m > kMaxOtherMinutes) return std::nullopt;
  return LevelSettings{kOtherLevel, int32_t(55 * m), int32_t(60 * m - 2), int32_t(m)};
}

// The budget a learning run raises every lower one to, and keeps.
constexpr int32_t kLearningBudget = 500;

// Whether level_number with this budget and limit is what a level item or "Autre" gives,
// the budget possibly raised by learning.
constexpr bool level_settings_possible(uint8_t level_number, int32_t budget, int32_t limit) {
  std::optional<LevelSettings> l;
  if (level_number == kOtherLevel) {
    if (limit % 60 == 58) l = other_level((int64_t(limit) + 2) / 60);
  } else {
    for (const LevelSettings& row : kLevels)
      if (row.level_number == level_number) l = row;
  }
  if (!l || l->time_limit != limit) return false;
  return budget == l->time_budget || (l->time_budget < kLearningBudget && budget == kLearningBudget);
}
static_assert(level_settings_possible(5, 160, 178) && level_settings_possible(18, 165, 178));
static_assert(!level_settings_possible(9, 160, 178) && !level_settings_possible(5, 160, 2147483647));
static_assert(level_settings_possible(18, 55 * kMaxOtherMinutes, int32_t(60 * kMaxOtherMinutes - 2)));
