#include "term_fixture.h"

namespace {

using term_test::set_board;
using term_test::set_mover;

struct ThreatCase {
  const char* name;
  const char* position;
  bool white_to_move;
  int for_white, for_black;
};

const ThreatCase kThreatCases[] = {
    // 75 doubled to 150 and clamped to 125, then half as much again for the side to move.
    {"a7 alone, White to move", "W:W5:B", true, 187, -187},
    {"a7 alone, Black to move", "W:W5:B", false, 125, -125},
    {"h2 alone, Black to move", "B:W:B28", false, -187, 187},
    {"h2 alone, White to move", "B:W:B28", true, -125, 125},
    {"c7 watched from b6 counts only with White to move", "W:W6:B9", true, 187, -187},
    {"c7 watched from b6, Black to move", "W:W6:B9", false, 0, 0},
    {"c5 with the squares ahead open", "W:W14:B", false, 125, -125},
    {"c5 needs Black without kings", "W:W14:BK32", false, 0, 0},
    // b6 with a7, c7, b8 open and nothing Black behind it: 35 + 25. Black's rules read "nothing
    // White" for White's "nothing Black", so a lone g3 man is worth the same to Black.
    {"b6 alone, Black to move", "W:W9:B", false, 120, -120},
    {"its image g3 alone, White to move", "B:W:B24", true, -120, 120},
    {"start position", "W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12", true, 0, 0},
    // g5 towards the open corner: 25 + 35, corner 5 + 10 + 12 + 15, Black's corner -5: 97, doubled 194.
    {"g5 towards an open corner", "W:W16:B", false, 125, -125},
    // f6 and h6 against f8 with h8 empty: the second corner rule 60, Black's corner -5.
    {"second corner rule", "W:W11,12:B3", false, 110, -110},
    {"second corner rule, White to move", "W:W11,12:B3", true, 165, -165},
    // A White man on c1 keeps Black's corner rule from counting: 60 alone.
    {"corner rules of both sides", "W:W11,12,30:B3", false, 120, -120},
};

TEST(PromotionThreats, Positions) {
  for (const auto& c : kThreatCases) {
    SCOPED_TRACE(c.name);
    set_board(c.position);
    set_mover(WHITE, c.white_to_move);
    EXPECT_EQ(eval_promotion_threats(WHITE), c.for_white);
    set_mover(BLACK, c.white_to_move);
    EXPECT_EQ(eval_promotion_threats(BLACK), c.for_black);
  }
}

}  // namespace
