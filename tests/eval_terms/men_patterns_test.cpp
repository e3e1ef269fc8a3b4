/*
 * Pins what the men pattern tree returns for hand-made positions. Each table row is read four
 * ways: from both sides with White to move, then from both sides on the turned board with Black to
 * move. One number per row is enough, because the other three results follow from it by sign. The
 * last test keeps the board fixed and changes only the mover.
 */
#include "term_fixture.h"

namespace {

using term_test::set_board;
using term_test::set_mover;
using term_test::turn_board;

struct PatternCase {
  const char* name;
  const char* position;
  // Zero means the whole tree finds nothing, not just that the named group fails. White men on 18,
  // 15, 11 and 16 against 3, 4 and 12 give 0, but without the man on 4 a later group still returns
  // 180.
  int white_to_move_value;  // for White, with White to move
};

// The groups given in full, leaf by leaf, and what follows when a group gives up.
const PatternCase kPatternCases[] = {
    {"start position", "W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12", 0},
    {"group 7: g5 not White", "W:W18,15,11:B3,4,12", 180},
    {"group 7: g5, f4 and h4 White", "W:W18,15,11,16,19,20:B3,4,12", 180},
    {"group 7 gives up, nothing after it holds", "W:W18,15,11,16:B3,4,12", 0},
    {"group 7 gives up, group 35 crowns on h8", "W:W18,15,11,16:B3,12", 180},
    {"group 3: b4 taken, d2 Black, e1 empty", "W:W29,25,17:B18,26", 80},
    {"group 3: a5 empty, b4 and d2 Black, e1 taken", "W:W29,25,31:B18,17,26", 120},
    {"group 3: a5 empty, b4 Black, d2 White", "W:W29,25,26:B18,17", 120},
    {"group 3 gives up", "W:W29,25:B18", 0},
    {"group 14: c5 taken", "W:W19,15,10,14:B9,1,2", 120},
    {"group 14: c5 empty, b4 and d4 White", "W:W19,15,10,17,18:B9,1,2", 120},
    {"group 14 gives up", "W:W19,15,10,17:B9,1,2", 0},
    {"group 17: e5 not White", "W:W20,16,11:B10,2,3", 120},
    {"group 17: e5, d4 and f4 White", "W:W20,16,11,15,18,19:B10,2,3", 120},
    {"group 17 gives up", "W:W20,16,11,15:B10,2,3", 0},
    {"group 20: b4 not White", "W:W23,18,14,13:B5,6", 180},
    {"group 20: b4, a3 and c3 White", "W:W23,18,14,13,17,21,22:B5,6", 180},
    {"group 20 gives up", "W:W23,18,14,13,17:B5,6", 0},
    {"group 30: e5 White", "W:W23,19,16,15:B7,8", 180},
    {"group 30: e5 Black, g3 White", "W:W23,19,16,24:B7,8,15", 180},
    {"group 30: d6 and e5 empty, g3 White", "W:W23,19,16,24:B7,8", 180},
    {"group 30 gives up", "W:W23,19,16:B7,8,15", 0},
    {"group 42: d4 White", "W:W26,22,17,18:B9,10", 120},
    {"group 42: d4 Black, b2 White", "W:W26,22,17,25:B9,10,18", 120},
    {"group 42: d4 and e5 empty, b2 White", "W:W26,22,17,25:B9,10", 120},
    {"group 42 gives up", "W:W26,22,17:B9,10", 0},
    // Groups 8 and 36 both hold; 8 comes first and returns its 80.
    {"the earlier group decides", "W:W26,23,19:B12", 80},
};

TEST(MenPatterns, GroupsGivenInFull) {
  for (const auto& c : kPatternCases) {
    SCOPED_TRACE(c.name);
    set_board(c.position);
    set_mover(WHITE, true);
    EXPECT_EQ(eval_men_patterns(WHITE), c.white_to_move_value);
    set_mover(BLACK, true);
    EXPECT_EQ(eval_men_patterns(BLACK), -c.white_to_move_value);
    // The same formation for Black, on the turned board with Black to move.
    turn_board();
    // Turning sends square s to 33 - s, so White 18, 15, 11 against Black 3, 12 becomes Black 15,
    // 18, 22 against White 30, 21. The next row's set_board replaces the turned board.
    set_mover(WHITE, false);
    EXPECT_EQ(eval_men_patterns(WHITE), -c.white_to_move_value);
    set_mover(BLACK, false);
    EXPECT_EQ(eval_men_patterns(BLACK), c.white_to_move_value);
  }
}

TEST(MenPatterns, OnlyTheSideToMoveIsCredited) {
  set_board("W:W18,15,11:B3,12");
  set_mover(WHITE, true);
  EXPECT_EQ(eval_men_patterns(WHITE), 180);
  set_mover(BLACK, true);
  EXPECT_EQ(eval_men_patterns(BLACK), -180);
  set_mover(WHITE, false);
  // White's formation still stands, but with Black to move only Black's formations count and this
  // board has none, so both views are 0.
  EXPECT_EQ(eval_men_patterns(WHITE), 0);
  set_mover(BLACK, false);
  EXPECT_EQ(eval_men_patterns(BLACK), 0);
}

}  // namespace
