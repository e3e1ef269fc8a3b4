// The men pattern tree: formations of the side to move that win material or break through,
// consulted when no king is on the board.
//
// Each group is a gate (tests that must all hold) and a decision list of leaves: the first
// leaf whose tests hold returns its value; when none does the group gives up and the next
// group is tried. The groups are written for White to move; Black to move uses their image
// (square s read at 33 - s, W and B exchanged, values negated), compiled from the same text.
//
// Most groups set up an exchange or a capture that leaves a White man on a square S: the
// leaves value what follows from S. A capture that continues from S over a Black man to an
// empty square wins a man: the highest value when the man cannot be taken where it lands, the
// middle one when it can; S out of reach of Black men (no Black man beside it with the square
// across empty) keeps material level and the tempo: the lowest value (in groups with a single
// continuation, the middle one); when S would be lost at once the group gives up. In an exchange the Black man that takes first
// must stop on the square it lands on: the leaves ask that no White man beside that square
// stands before an empty one ("c3 notW|d2 occ").
#include <array>
#include <bit>
#include <cassert>
#include <string_view>

#include "men_patterns.h"

#include "eval_terms.h"
#include "square_sets.h"

// clang-format off
constexpr std::array<MenPatternGroup, 55> men_pattern_groups = {{
    // 1: b6-c7, d8xb6, a5xc7: the man on c7 cannot be taken and crowns on d8.
    {"a5 W, b6 W, c7 empty, b8 occ, d8 B, d6 occ", {80, 120}, {{{"d6 B, e5 empty", 120}, {"", 80}}}},
    // 2: b4-c5, d6xb4, a3xc5.
    {"a3 W, b4 W, c5 empty, d6 B", {80, 120, 180},
     {{{"c3 notW|d2 occ, b6 B, a7 empty", 180},
       {"c3 notW|d2 occ, d4 B, e3 empty, f2 notB, f4 notB|d2 occ, d2 notB|f4 occ", 180},
       {"c3 notW|d2 occ, d4 B, e3 empty", 120},
       {"c3 notW|d2 occ, b6 notB|d4 occ, d4 notB|b6 occ", 80}}}},
    // 3: given in full.
    {"a1 W, b2 W, c3 empty, d4 B", {80, 120},
     {{{"b4 occ, d2 B, e1 empty", 80}, {"a5 empty, b4 B, d2 B, e1 occ", 120}, {"a5 empty, b4 B, d2 W", 120}}}},
    // 4: d6-e7, f8xd6, c5xe7: e7 is safe between d8 and f6 and crowns on f8.
    {"b4 W, c5 W, d6 W, e7 empty, d8 occ, f8 B, f6 occ", {80, 120}, {{{"f6 B, g5 empty", 120}, {"", 80}}}},
    // 5: d4-e5, f6xd4, c3xe5.
    {"b2 W, c3 W, d4 W, e5 empty, f6 B", {80, 120},
     {{{"c5 notW|b6 occ, e3 notW|f2 occ, d6 B, c7 empty", 120},
       {"c5 notW|b6 occ, e3 notW|f2 occ, f4 B, g3 empty", 120},
       {"c5 notW|b6 occ, e3 notW|f2 occ, d6 notB, f4 notB", 80}}}},
    // 6: d2-e3, f4xd2, c1xe3.
    {"c1 W, d2 W, e3 empty, f4 B", {80, 120},
     {{{"c3 notW|b4 occ, d4 B, c5 empty", 120},
       {"c3 notW|b4 occ, d4 notB, f2 notB", 80}}}},
    // 7: given in full.
    {"d4 W, e5 W, f6 W, g7 empty, f8 occ, h6 occ", {180}, {{{"g5 notW", 180}, {"g5 W, f4 W, h4 W", 180}}}},
    // 8: f4-g5, h6xf4, e3xg5.
    {"d2 W, e3 W, f4 W, g5 empty, h6 B", {80, 120},
     {{{"e5 notW|d6 occ, g3 notW|h2 occ, f6 B, e7 empty", 120},
       {"e5 notW|d6 occ, g3 notW|h2 occ, f6 notB, h4 notB", 80}}}},
    // 9: f2-g3, h4xf2 (f4 cannot take: h2 is taken), e1xg3xe5 takes two.
    {"e1 W, f2 W, g3 empty, h4 B, f4 B, h2 occ, e5 empty", {80, 120},
     {{{"d6 notB, f6 notB, d4 notB", 120}, {"", 80}}}},
    // 10: c5-d6, e7xc5, b4xd6.
    {"c5 W, b4 W, a3 W, d6 empty, e7 B", {80, 120, 180},
     {{{"b6 notW|a7 occ, d4 notW|e3 occ, c7 B, b8 empty", 180},
       {"b6 notW|a7 occ, d4 notW|e3 occ, e5 B, f4 empty, g3 notB, g5 notB|e3 occ, e3 notB|g5 occ", 180},
       {"b6 notW|a7 occ, d4 notW|e3 occ, e5 B, f4 empty", 120},
       {"b6 notW|a7 occ, d4 notW|e3 occ, c7 notB|e5 occ, e5 notB|c7 occ", 80}}}},
    // 11: c3-d4, e5xc3, b2xd4.
    {"c3 W, b2 W, a1 W, d4 empty, e5 B", {80, 120, 180},
     {{{"b4 notW|a5 occ, d2 notW|e1 occ, c5 B, b6 empty, a7 notB, c7 notB|a5 occ, a5 notB|c7 occ", 180},
       {"b4 notW|a5 occ, d2 notW|e1 occ, c5 B, b6 empty", 120},
       {"b4 notW|a5 occ, d2 notW|e1 occ, e3 B, f2 empty, g3 notB|e1 occ, e1 notB|g3 occ", 180},
       {"b4 notW|a5 occ, d2 notW|e1 occ, e3 B, f2 empty", 120},
       {"b4 notW|a5 occ, d2 notW|e1 occ, c5 notB|e3 occ, e3 notB|c5 occ", 80}}}},
    // 12: e5-f6, g7xe5, d4xf6.
    {"e5 W, d4 W, c3 W, f6 empty, g7 B", {120, 180},
     {{{"d6 notW|c7 occ, f4 notW|g3 occ, e7 B, d8 empty", 180},
       {"d6 notW|c7 occ, f4 notW|g3 occ, g5 B, h4 empty", 180},
       {"d6 notW|c7 occ, f4 notW|g3 occ, e7 notB|g5 occ, g5 notB|e7 occ", 120}}}},
    // 13: e3-f4, g5xe3, d2xf4.
    {"e3 W, d2 W, c1 W, f4 empty, g5 B", {80, 120, 180},
     {{{"d4 notW|c5 occ, f2 notW|g1 occ, e5 B, d6 empty, c7 notB, e7 notB|c5 occ, c5 notB|e7 occ", 180},
       {"d4 notW|c5 occ, f2 notW|g1 occ, e5 B, d6 empty", 120},
       {"d4 notW|c5 occ, f2 notW|g1 occ, g3 B, h2 empty", 180},
       {"d4 notW|c5 occ, f2 notW|g1 occ, e5 notB|g3 occ, g3 notB|e5 occ", 80}}}},
    // 14: given in full.
    {"f4 W, e5 W, d6 W, c7 empty, b6 B, b8 occ, d8 occ", {120}, {{{"c5 occ", 120}, {"c5 empty, b4 W, d4 W", 120}}}},
    // 15: d4-c5, b6xd4, e3xc5.
    {"f2 W, e3 W, d4 W, c5 empty, b6 B", {80, 120},
     {{{"e5 notW|f6 occ, c3 notW|b2 occ, d6 B, e7 empty", 120},
       {"e5 notW|f6 occ, c3 notW|b2 occ, b4 B, a3 empty", 120},
       {"e5 notW|f6 occ, c3 notW|b2 occ, d6 notB, b4 notB", 80}}}},
    // 16: d2-c3, b4xd2, e1xc3.
    {"e1 W, d2 W, c3 empty, b4 B", {80, 120},
     {{{"e3 notW|f4 occ, d4 B, e5 empty", 120},
       {"e3 notW|f4 occ, d4 notB, b2 notB", 80}}}},
    // 17: given in full.
    {"h4 W, g5 W, f6 W, e7 empty, d6 B, d8 occ, f8 occ", {120},
     {{{"e5 notW", 120}, {"e5 W, d4 W, f4 W", 120}}}},
    // 18: f4-e5, d6xf4, g3xe5.
    {"h2 W, g3 W, f4 W, e5 empty, d6 B", {80, 120},
     {{{"g5 notW|h6 occ, e3 notW|d2 occ, f6 B, g7 empty", 120},
       {"g5 notW|h6 occ, e3 notW|d2 occ, d4 B, c3 empty", 120},
       {"g5 notW|h6 occ, e3 notW|d2 occ, f6 notB, d4 notB", 80}}}},
    // 19: f2-e3, d4xf2, g1xe3.
    {"g1 W, f2 W, e3 empty, d4 B", {80, 120},
     {{{"g3 notW|h4 occ, f4 B, g5 empty", 120},
       {"g3 notW|h4 occ, f4 notB, d2 notB", 80}}}},
    // 20: given in full.
    {"e3 W, d4 W, c5 W, b6 empty, a7 B", {180},
     {{{"d8 empty, c7 B, a5 occ, b4 notW", 180}, {"d8 empty, c7 B, a5 occ, b4 W, a3 W, c3 W", 180}}}},
    // 21: c3-b4, a5xc3, d2xb4.
    {"e1 W, d2 W, c3 W, b4 empty, a5 B", {80, 120, 180},
     {{{"d4 notW|e5 occ, b2 notW|a1 occ, c5 B, d6 empty, e7 notB, c7 notB|e5 occ, e5 notB|c7 occ", 180},
       {"d4 notW|e5 occ, b2 notW|a1 occ, c5 B, d6 empty", 120},
       {"d4 notW|e5 occ, b2 notW|a1 occ, c5 notB|a3 occ, a3 notB|c5 occ", 80}}}},
    // 22: e5-d6, c7xe5, f4xd6.
    {"g3 W, f4 W, e5 W, d6 empty, c7 B", {80, 120, 180},
     {{{"f6 notW|g7 occ, d4 notW|c3 occ, e7 B, f8 empty", 180},
       {"f6 notW|g7 occ, d4 notW|c3 occ, c5 B, b4 empty, a3 notB, a5 notB|c3 occ, c3 notB|a5 occ", 180},
       {"f6 notW|g7 occ, d4 notW|c3 occ, c5 B, b4 empty", 120},
       {"f6 notW|g7 occ, d4 notW|c3 occ, e7 notB|c5 occ, c5 notB|e7 occ", 80}}}},
    // 23: e3-d4, c5xe3, f2xd4.
    {"g1 W, f2 W, e3 W, d4 empty, c5 B", {80, 120, 180},
     {{{"f4 notW|g5 occ, d2 notW|c1 occ, e5 B, f6 empty, g7 notB, e7 notB|g5 occ, g5 notB|e7 occ", 180},
       {"f4 notW|g5 occ, d2 notW|c1 occ, e5 B, f6 empty", 120},
       {"f4 notW|g5 occ, d2 notW|c1 occ, c3 B, b2 empty, a1 notB, a3 notB|c1 occ, c1 notB|a3 occ", 180},
       {"f4 notW|g5 occ, d2 notW|c1 occ, c3 B, b2 empty", 120},
       {"f4 notW|g5 occ, d2 notW|c1 occ, e5 notB|c3 occ, c3 notB|e5 occ", 80}}}},
    // 24: g5-f6, e7xg5, h4xf6.
    {"h4 W, g5 W, f6 empty, e7 B", {80, 120, 180},
     {{{"f4 notW|e3 occ, g7 B, h8 empty", 180},
       {"f4 notW|e3 occ, e5 B, d4 empty, c3 notB, c5 notB|e3 occ, e3 notB|c5 occ", 180},
       {"f4 notW|e3 occ, e5 B, d4 empty", 120},
       {"f4 notW|e3 occ, g7 notB|e5 occ, e5 notB|g7 occ", 80}}}},
    // 25: g3-f4, e5xg3, h2xf4.
    {"h2 W, g3 W, f4 empty, e5 B", {120, 180},
     {{{"f2 notW|e1 occ, g5 B, h6 empty", 180},
       {"f2 notW|e1 occ, e3 B, d2 empty, c3 notB|e1 occ, e1 notB|c3 occ", 180},
       {"f2 notW|e1 occ, e3 B, d2 empty", 120}}}},
    // 26: b4xd6 when c5 holds a Black man; with c5 empty, b4-c5 behind a d4 man.
    {"a3 W, b4 W, d6 empty", {80, 120, 180},
     {{{"c5 B, c7 notB, e7 notB, e5 notB", 180}, {"c5 B, e7 notB, c7 B, e5 occ", 120},
       {"c5 empty, d4 W, b6 notB", 80}}}},
    // 27: b2xd4 over c3; with c3 empty, b2-c3 out of b4's reach.
    {"a1 W, b2 W, d4 empty", {80, 120, 180},
     {{{"c3 B, c5 notB, e5 notB, e3 notB", 180},
       {"c3 B, e5 notB, c5 B, e3 occ", 120},
       {"c3 B, e5 notB, c5 B, e3 empty, f2 W", 80}}}},
    // 28: d4xf6 over e5.
    {"c3 W, d4 W, f6 empty", {120, 180},
     {{{"e5 B, e7 notB, g7 notB, g5 notB", 180}, {"e5 B, g7 notB, e7 B, g5 occ", 120},
       {"e5 B, g7 notB, g5 B, e7 occ", 120}}}},
    // 29: d2xf4 over e3; with e3 empty, d2-e3 out of d4's reach.
    {"c1 W, d2 W, f4 empty", {80, 120, 180},
     {{{"e3 B, e5 notB, g5 notB, g3 notB", 180},
       {"e3 B, g5 notB, e5 B, g3 occ", 120},
       {"e3 B, e5 notB, g3 notB, g5 B, f2 W, d4 empty", 80}}}},
    // 30: given in full.
    {"e3 W, f4 W, g5 W, h6 empty, e7 B, f6 empty, g7 B, f8 empty", {180},
     {{{"e5 W", 180}, {"e5 B, g3 W", 180}, {"d6 empty, e5 empty, g3 W", 180}}}},
    // 31: group 30 two rows lower: the same squares behind and beside decide.
    {"e1 W, f2 W, g3 W, h4 empty, e5 B, f4 empty, g5 B, f6 empty", {80, 180},
     {{{"e3 W", 180}, {"e3 B, g1 W", 180}, {"d4 empty, e3 empty, g1 W", 80}}}},
    // 32: c5xe7 over d6, one step from crowning.
    {"b4 W, c5 W, e7 empty", {80, 120},
     {{{"d6 B, d8 notB, f8 notB, f6 notB", 120}, {"d6 B, f8 notB, f6 B, d8 occ", 80},
       {"d6 B, f8 notB, d8 B, f6 occ", 80}}}},
    // 33: c3xe5 over d4.
    {"b2 W, c3 W, e5 empty", {80, 120},
     {{{"d4 B, d6 notB, f6 notB, f4 notB", 120}, {"d4 B, f6 notB, d6 B, f4 occ", 80},
       {"d4 B, f6 notB, f4 B, d6 occ", 80}}}},
    // 34: c1xe3 over a man on d2.
    {"c1 W, e3 empty", {80, 120},
     {{{"d2 B, d4 notB, f4 notB, f2 notB", 120}, {"d2 B, f4 notB, d4 B, f2 occ", 80}}}},
    // 35: f6-g7 and the man crowns: nobody can take it on g7, or it is taken back at once.
    {"d4 W, e5 W, g7 empty, f6 W", {180},
     {{{"f8 empty, h8 empty, h6 notB", 180}, {"h8 empty, f8 B, h6 occ", 180}, {"f8 empty, h8 B, h6 notB", 180}}}},
    // 36: f4-g5 with a free run to the corner, or h6xf4 taken back by e3xg5.
    {"d2 W, e3 W, g5 empty, f4 W", {180},
     {{{"h6 empty, g7 empty, h8 empty, f6 notB, h4 notB", 180},
       {"h6 B, f6 notB, h4 notB, g7 empty, f8 empty", 180}}}},
    // 37: f2-e3, d4xf2 (f4 cannot take back to d2), e1xg3xe5 takes two.
    {"e1 W, g3 empty, f2 W, d4 B, e3 empty, e5 empty, f4 B", {80, 120},
     {{{"d2 occ, d6 notB, f6 notB", 120}, {"d2 occ", 80}}}},
    // 38: d4xb6 over c5, one row from crowning.
    {"e3 W, d4 W, b6 empty", {180},
     {{{"c5 B, a7 notB, c7 notB, a5 notB", 180}, {"c5 B, a7 notB, a5 B, c7 occ", 180}}}},
    // 39: c3-b4 threatens b4xd6; the c5 man cannot step away, or d4 is taken by e3.
    {"e1 W, d2 W, c3 W, b4 empty", {80, 180},
     {{{"a5 empty, a3 occ, c5 B, d6 empty, d4 occ, c7 notB|e5 occ, e7 notB, e5 notB|c7 occ", 180},
       {"a5 empty, a3 occ, c5 B, d6 empty, e3 W, c7 notB|e5 occ, e7 notB, e5 notB|c7 occ", 180},
       {"a5 empty, a3 occ, c5 B, d6 empty, c7 notB|e5 occ, e7 notB, e5 notB|c7 occ", 80}}}},
    // 40: f4xd6 over e5; with e5 empty, f4-e5 out of reach.
    {"g3 W, f4 W, d6 empty", {80, 120, 180},
     {{{"e5 B, c7 notB, e7 notB, c5 notB", 180}, {"e5 B, c7 notB, e7 B, c5 occ", 120},
       {"e5 B, c7 notB, c5 B, e7 occ", 120}, {"e5 empty, f6 notB, d4 notB, g5 notB", 80}}}},
    // 41: f2xd4 over e3; with e3 empty, f2-e3 out of reach.
    {"g1 W, f2 W, d4 empty", {80, 120, 180},
     {{{"e3 B, c5 notB, e5 notB, c3 notB", 180},
       {"e3 B, c5 notB, e5 B, c3 occ", 120},
       {"e3 B, c5 notB, c3 B, e5 occ", 120},
       {"e3 B, e5 notB, c3 notB, c5 B, d2 W, f4 empty", 80}}}},
    // 42: given in full.
    {"d2 W, c3 W, b4 W, a5 empty, b6 B, c5 empty, d6 B, c7 empty, b8 empty, d8 empty", {120},
     {{{"d4 W", 120}, {"d4 B, b2 W", 120}, {"d4 empty, e5 empty, b2 W", 120}}}},
    // 43: b2-c3, d4xb2 (b4 cannot take back to d2), c1xa3xc5 takes two.
    {"c1 W, b2 W, a3 empty, b4 B, c3 empty, d4 B, c5 empty", {80, 120},
     {{{"d2 occ, b6 notB, d6 notB", 120}, {"d2 occ", 80}}}},
    // 44: e3xc5 over d4.
    {"f2 W, e3 W, c5 empty", {120}, {{{"d4 B, b6 notB, d6 notB, b4 notB", 120}}}},
    // 45: e1xc3 over d2.
    {"e1 W, c3 empty", {80, 120},
     {{{"d2 B, b4 notB, d4 notB, b2 notB", 120}, {"d2 B, b4 notB, d4 B, b2 occ", 80}}}},
    // 46: g3xe5 over f4.
    {"h2 W, g3 W, e5 empty", {80, 120},
     {{{"f4 B, d6 notB, f6 notB, d4 notB", 120}, {"f4 B, d6 notB, f6 B, d4 occ", 80}}}},
    // 47: g1xe3 over f2.
    {"g1 W, e3 empty", {80, 120},
     {{{"f2 B, d4 notB, f4 notB, d2 notB", 120}, {"f2 B, d4 notB, f4 B, d2 occ", 80}}}},
    // 48-55: a pair of Black men on one diagonal, the rear one shielding the front one from the
    // White man behind: a White man beside the front man takes it, and it cannot take back.
    {"a3 W, b4 B, c5 B", {120}, {{{"c3 W, a5 empty", 120}}}},
    {"c3 W, b2 W, d4 B, e5 B", {120}, {{{"e3 W, c5 empty, f2 occ", 120}}}},
    {"a3 W, b4 W, c5 B, d6 B", {180}, {{{"d4 W, b6 empty, e3 occ", 180}}}},
    {"c3 W, d4 W, e5 B, f6 B", {180}, {{{"f4 W, d6 empty, g3 occ", 180}}}},
    {"e3 W, f2 W, d4 B, c5 B", {120, 180},
     {{{"c3 W, e5 empty, b2 occ, d6 notB, f6 notB, f4 notB", 180}, {"c3 W, e5 empty, b2 occ", 120}}}},
    {"g3 W, h2 W, f4 B, e5 B", {120}, {{{"e3 W, g5 empty, d2 occ", 120}}}},
    {"f4 W, g3 W, e5 B, d6 B", {180}, {{{"d4 W, f6 empty, c3 occ", 180}}}},
    {"h4 W, g5 B, f6 B", {180}, {{{"f4 W, h6 empty, e3 occ", 180}}}},
}};
// clang-format on

namespace {

// A conjunction of tests as square sets (bit s - 1 for square s): the White men, Black men and
// empty squares it asks for, and the squares that must not be empty, White men or Black men.
struct Masks {
  uint32_t white = 0, black = 0, empty = 0, occupied = 0, not_white = 0, not_black = 0;
};
// The same conjunction as the squares it reads in each set and what they must hold there: a
// test is a compare of the sets of a board, cared-for bits against wanted bits.
struct SetTest {
  uint64_t care_men = 0, want_men = 0;  // White men in bits 0..31, Black men in bits 32..63
  uint32_t care_empty = 0, want_empty = 0;
};

constexpr SetTest set_test(const Masks& m) {
  return {(m.white | m.not_white) | uint64_t(m.black | m.not_black) << 32, m.white | uint64_t(m.black) << 32,
          m.empty | m.occupied, m.empty};
}

// A leaf holds when its common tests hold and, if its items have alternatives, one of its
// choices does: the conjunctions of one part of each such item.
struct CompiledLeaf {
  SetTest common;
  uint16_t first_choice = 0, choice_count = 0;
  int16_t value = 0;
};
struct CompiledGroup {
  Masks gate;
  Masks filter;  // the gate and the tests every leaf makes: the group needs them all
  uint16_t first_leaf = 0, leaf_count = 0;
};

constexpr int kMaxLeaves = 200;
constexpr int kMaxChoices = 800;

struct Half {
  std::array<CompiledLeaf, kMaxLeaves> leaves{};
  std::array<SetTest, kMaxChoices> choices{};
  std::array<CompiledGroup, 55> groups{};
  int leaf_count = 0, choice_count = 0;
};

constexpr std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

constexpr uint32_t squares_of(const Masks& m) {
  return m.white | m.black | m.empty | m.occupied | m.not_white | m.not_black;
}

// Adds one test to m; the image reads square s at 33 - s with the colours exchanged.
constexpr void add_test(Masks& m, std::string_view item, bool image, bool may_repeat) {
  item = trim(item);
  if (item.size() < 4 || item[0] < 'a' || item[0] > 'h' || item[1] < '1' || item[1] > '8' || item[2] != ' ')
    throw "malformed test";
  const int s = board_detail::square_at(8 - (item[1] - '0'), item[0] - 'a');
  if (s == 0) throw "not a playing square";
  const uint32_t bit = 1u << ((image ? 33 - s : s) - 1);
  const std::string_view what = item.substr(3);
  uint32_t Masks::*field = nullptr;
  if (what == "W") field = image ? &Masks::black : &Masks::white;
  if (what == "B") field = image ? &Masks::white : &Masks::black;
  if (what == "empty") field = &Masks::empty;
  if (what == "occ") field = &Masks::occupied;
  if (what == "notW") field = image ? &Masks::not_black : &Masks::not_white;
  if (what == "notB") field = image ? &Masks::not_white : &Masks::not_black;
  if (field == nullptr) throw "unknown test";
  if (!may_repeat && (squares_of(m) & bit)) throw "square tested twice";
  m.*field |= bit;
}

// The tests of a and those of b; the tests that a and b both make.
constexpr Masks tests_of_each(const Masks& a, const Masks& b) {
  return {a.white | b.white, a.black | b.black, a.empty | b.empty, a.occupied | b.occupied,
          a.not_white | b.not_white, a.not_black | b.not_black};
}
constexpr Masks tests_in_both(const Masks& a, const Masks& b) {
  return {a.white & b.white, a.black & b.black, a.empty & b.empty, a.occupied & b.occupied,
          a.not_white & b.not_white, a.not_black & b.not_black};
}

constexpr bool satisfiable(const Masks& m) {
  return !(m.white & (m.black | m.empty | m.not_white)) && !(m.black & (m.empty | m.not_black)) &&
         !(m.empty & m.occupied);
}

// The items of a test list, split at commas; an item "c3 notW|d2 occ" holds when either part does.
struct Items {
  std::array<std::string_view, 16> item{};
  int count = 0;
};

constexpr Items split_items(const char* text) {
  Items items;
  std::string_view rest = text;
  while (!trim(rest).empty()) {
    const size_t comma = rest.find(',');
    if (items.count == 16) throw "too many tests";
    items.item[items.count++] = trim(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
  }
  return items;
}

constexpr int alternative_count(std::string_view item) {
  int n = 1;
  for (char c : item) n += c == '|';
  return n;
}

constexpr std::string_view alternative(std::string_view item, int k) {
  for (; k > 0; --k) item = item.substr(item.find('|') + 1);
  return item.substr(0, item.find('|'));
}

constexpr Masks parse_gate(const char* text, bool image) {
  const Items items = split_items(text);
  if (items.count < 2 || items.count > 10) throw "a gate has 2 to 10 tests";
  Masks m;
  for (int i = 0; i < items.count; ++i) {
    if (alternative_count(items.item[i]) != 1) throw "a gate is one conjunction";
    add_test(m, items.item[i], image, false);
  }
  return m;
}

// A leaf with alternatives becomes one conjunction for each choice of one part per item; add
// gets each satisfiable one whole, and split into the items without alternatives and the rest.
template <class Add>
constexpr void expand_leaf(const char* text, bool image, Add add) {
  const Items items = split_items(text);
  int choices = 1;
  for (int i = 0; i < items.count; ++i) choices *= alternative_count(items.item[i]);
  for (int c = 0; c < choices; ++c) {
    Masks m, common, choice;
    for (int i = 0, rest = c; i < items.count; ++i) {
      const int n = alternative_count(items.item[i]);
      add_test(m, alternative(items.item[i], rest % n), image, n > 1);
      add_test(n > 1 ? choice : common, alternative(items.item[i], rest % n), image, true);
      rest /= n;
    }
    if (satisfiable(m)) add(m, common, choice, choices > 1);
  }
}

constexpr Half compile(bool image) {
  Half h;
  for (size_t g = 0; g < men_pattern_groups.size(); ++g) {
    const MenPatternGroup& text = men_pattern_groups[g];
    CompiledGroup& group = h.groups[g];
    group.gate = parse_gate(text.gate, image);
    group.first_leaf = uint16_t(h.leaf_count);
    std::array<bool, 3> used{};
    Masks in_every_leaf{~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
    for (const MenPatternLeaf& leaf : text.leaves) {
      if (leaf.tests == nullptr) break;
      int listed = -1;
      for (int i = 0; i < 3; ++i)
        if (text.values[i] == leaf.value && leaf.value != 0) listed = i;
      if (listed < 0) throw "a leaf returns a value its group does not list";
      used[listed] = true;
      CompiledLeaf compiled;
      Masks leaf_common;
      compiled.first_choice = uint16_t(h.choice_count);
      compiled.value = int16_t(image ? -leaf.value : leaf.value);
      bool holds_somewhere = false;
      expand_leaf(leaf.tests, image, [&](const Masks& tests, const Masks& common, const Masks& choice, bool chosen) {
        // A leaf may only say which colour a square of the gate that is occupied holds.
        const uint32_t again = squares_of(tests) & squares_of(group.gate);
        if (again & ~(group.gate.occupied & (tests.white | tests.black))) throw "a leaf tests its gate again";
        holds_somewhere = true;
        compiled.common = set_test(common);
        leaf_common = common;
        if (!chosen) return;
        if (h.choice_count == kMaxChoices) throw "too many choices";
        h.choices[h.choice_count++] = set_test(choice);
        ++compiled.choice_count;
      });
      if (!holds_somewhere) continue;
      in_every_leaf = tests_in_both(in_every_leaf, leaf_common);
      if (h.leaf_count == kMaxLeaves) throw "too many leaves";
      h.leaves[h.leaf_count++] = compiled;
      ++group.leaf_count;
    }
    for (int i = 0; i < 3; ++i)
      if (text.values[i] != 0 && !used[i]) throw "a listed value is never returned";
    // Without a leaf that can hold, every test is in every leaf: the filter accepts no board.
    group.filter = tests_of_each(group.gate, in_every_leaf);
  }
  return h;
}

constexpr Half kWhiteHalf = compile(false);
constexpr Half kBlackHalf = compile(true);

struct BoardSets {
  uint64_t men;  // White men in bits 0..31, Black men in bits 32..63
  uint32_t empty;
};

bool holds(const SetTest& t, const BoardSets& b) {
  return (((b.men & t.care_men) ^ t.want_men) | ((b.empty & t.care_empty) ^ t.want_empty)) == 0;
}

// gates_accepting[s][code]: the groups (bit g) whose filter accepts code on square s; the groups
// to try are those accepted on all 32 squares.
using GateTable = std::array<std::array<uint64_t, 5>, 33>;

constexpr GateTable gates_accepting(const Half& h) {
  GateTable t{};
  for (int s = 1; s <= 32; ++s)
    for (int code = EMPTY; code <= BLACK_KING; ++code)
      for (size_t g = 0; g < h.groups.size(); ++g) {
        const Masks& m = h.groups[g].filter;
        const uint32_t bit = 1u << (s - 1);
        const bool accepted = !((m.white & bit) && code != WHITE_MAN) && !((m.black & bit) && code != BLACK_MAN) &&
                              !((m.empty & bit) && code != EMPTY) && !((m.occupied & bit) && code == EMPTY) &&
                              !((m.not_white & bit) && code == WHITE_MAN) &&
                              !((m.not_black & bit) && code == BLACK_MAN);
        if (accepted) t[s][code] |= uint64_t(1) << g;
      }
  return t;
}

constexpr GateTable kWhiteGates = gates_accepting(kWhiteHalf);
constexpr GateTable kBlackGates = gates_accepting(kBlackHalf);

bool leaf_holds(const Half& h, const CompiledLeaf& leaf, const BoardSets& b) {
  if (!holds(leaf.common, b)) return false;
  if (leaf.choice_count == 0) return true;
  for (int i = leaf.first_choice; i < leaf.first_choice + leaf.choice_count; ++i)
    if (holds(h.choices[i], b)) return true;
  return false;
}

// The gates read the board itself; sets() gives its square sets, wanted only when a gate holds.
template <class Sets>
int run_groups(const Half& h, const GateTable& gates, Sets sets) {
  uint64_t open = (uint64_t(1) << h.groups.size()) - 1;
#pragma GCC unroll 32
  for (int s = 1; s <= 32; ++s) {
    assert(board[s] <= BLACK_KING);
    open &= gates[s][board[s]];
  }
  if (open == 0) return 0;
  const SquareSets& board_sets = sets();
  const BoardSets b = {board_sets.white_men | uint64_t(board_sets.black_men) << 32, board_sets.empty};
  for (; open; open &= open - 1) {
    const CompiledGroup& group = h.groups[std::countr_zero(open)];
    for (int i = group.first_leaf; i < group.first_leaf + group.leaf_count; ++i)
      if (leaf_holds(h, h.leaves[i], b)) return h.leaves[i].value;
  }
  return 0;
}

template <class Sets>
int16_t men_patterns(Side side, Sets sets) {
  const int v =
      mover_flag(side) ? run_groups(kWhiteHalf, kWhiteGates, sets) : run_groups(kBlackHalf, kBlackGates, sets);
  return int16_t(side == WHITE ? v : -v);
}

}  // namespace

int16_t eval_men_patterns(Side side, const SquareSets& sets) {
  return men_patterns(side, [&]() -> const SquareSets& { return sets; });
}

int16_t eval_men_patterns(Side side) {
  return men_patterns(side, [] { return square_sets(board); });
}
