// The text of the men pattern tree, written for White to move; men_patterns.cpp compiles it.
#pragma once
#include <array>
#include <cstdint>

// Tests: "c5 W" White man, "c5 B" Black man, "c5 empty", "c5 occ" any piece, "c5 notW",
// "c5 notB"; in a leaf, "c3 notW|d2 occ" holds when either part does. A leaf with no tests
// always holds.
struct MenPatternLeaf {
  const char* tests;
  int16_t value;
};
struct MenPatternGroup {
  const char* gate;
  std::array<int16_t, 3> values;  // what the group may return
  std::array<MenPatternLeaf, 6> leaves;
};

extern const std::array<MenPatternGroup, 55> men_pattern_groups;
