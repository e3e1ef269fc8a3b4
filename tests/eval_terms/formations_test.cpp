#include "term_fixture.h"

namespace {

using term_test::set_board;
using term_test::set_mover;

constexpr const char* kStart = "W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12";

TEST(Formations, StartPositionInEveryPhase) {
  set_board(kStart);
  for (int phase = 0; phase <= 3; ++phase)
    for (bool white_to_move : {true, false}) {
      game_phase = int8_t(phase);
      set_mover(WHITE, white_to_move);
      EXPECT_EQ(eval_formations(WHITE), 0) << phase;
      EXPECT_EQ(eval_formations(BLACK), 0) << phase;
    }
  game_phase = 0;
}

TEST(Formations, Positions) {
  struct Case {
    const char* name;
    const char* position;
    int phase;
    bool white_to_move;
    int for_white;
  } cases[] = {
      // g1 and h2 empty -10, g3 taken -10, h4 Black -15, phase 0 -10.
      {"White's empty double corner, phase 0", "W:W24,31:B20,1,5,2", 0, true, -45},
      {"the same in phase 1", "W:W24,31:B20,1,5,2", 1, true, -35},
      {"the same in phase 2", "W:W24,31:B20,1,5,2", 2, true, -35},
      // Both double corners empty cancel; d6's formation counts 30, its image on e3 -40.
      {"d6 against its image on e3", "W:W10:B23", 2, true, -10},
      {"d6 alone", "W:W10:B", 2, true, 30},
      // a3, c3, d2 against b4 and c5 (60), h6 with f8 empty and h8 Black (25), f6 and h6 against d8, h8 (50).
      {"sums beyond 70 are clamped", "W:W11,12,21,22,26:B2,4,14,17", 2, true, 70},
      // Formation 15 without its last step: a5 is taken.
      {"a3 and d2 against b4 and c5, a5 taken", "W:W13,21,22,26:B14,17", 2, false, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    set_board(c.position);
    game_phase = int8_t(c.phase);
    set_mover(WHITE, c.white_to_move);
    EXPECT_EQ(eval_formations(WHITE), c.for_white);
    set_mover(BLACK, c.white_to_move);
    EXPECT_EQ(eval_formations(BLACK), -c.for_white);
  }
  game_phase = 0;
}

}  // namespace
