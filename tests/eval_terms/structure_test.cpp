/*
 * Checks evaluation terms on hand-made positions, and the structure term also against a slow
 * reference that scores man by man. Each term reads the global board, counts and phase, so these
 * must be set before the call. The reference turns the board to score Black's men by White's
 * rules, then subtracts them.
 */
#include <algorithm>

#include "term_fixture.h"

namespace {

using term_test::set_board;

struct StructureCase {
  const char* name;
  const char* position;
  int phase;
  int for_white;
};

// Hand-worked sums; the Black value is always the negation.
const StructureCase kStructureCases[] = {
    {"start: Black's b6 free run has no White image on g3", "W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12", 0, -10},
    {"two hanging men cancel, holes and open fronts remain", "W:W10:B6", 0, -6},
    {"a king is no attacker: only White's holes and open front", "W:W10:BK6", 0, -12},
    {"a White man on row 7 is not examined", "W:W6:B", 0, 0},
    {"nor are kings, whatever surrounds the man", "W:W6:BK1,K2,K9,K10", 0, 0},
    {"unsupported triangle on d4 with its blocked base", "W:W14,15,18:B", 0, -18},
    {"the triangle costs 12 more in the last phase", "W:W14,15,18:B", 3, -30},
    {"lone man in the middle: holes -14, open front +4, free run +10", "W:W18:B", 0, 0},
    {"hanging twice on c3 is clamped to 60", "W:W22:B25,26", 0, -60},
};

TEST(EvalStructure, HandWorkedPositions) {
  for (const auto& c : kStructureCases) {
    SCOPED_TRACE(c.name);
    set_board(c.position);
    game_phase = int8_t(c.phase);
    EXPECT_EQ(eval_structure(WHITE), c.for_white);
    EXPECT_EQ(eval_structure(BLACK), -c.for_white);
  }
  // The phase is global, so a test run later would inherit the last case's value.
  game_phase = 0;
}

// The structure rules square by square, man by man, as the rules read: the term's set
// arithmetic must agree with it everywhere.
int man_structure(const PieceCode* b, int s, int free_run_last) {
  // A king is none of the three, so it fills a square without attacking. Square 0 holds OFF_BOARD
  // and fails them all too.
  const auto W = [b](int x) { return b[x] == WHITE_MAN; };
  const auto B = [b](int x) { return b[x] == BLACK_MAN; };
  const auto empty = [b](int x) { return b[x] == EMPTY; };
  const int ul = dir_tables[UP_LEFT][s], ur = dir_tables[UP_RIGHT][s];
  const int dl = dir_tables[DOWN_LEFT][s], dr = dir_tables[DOWN_RIGHT][s];
  const int beyond_ul = dir_tables[UP_LEFT][ul], beyond_ur = dir_tables[UP_RIGHT][ur];
  int v = 0;

  // Costs up to 7 for each back square: a lone man on 18 loses 14. Squares past the board's edge
  // are not empty, so a man on 27 with both back squares empty loses only 8.
  const auto hole_behind = [&](int back, int d, int other_back) {
    if (!empty(back)) return;
    v -= 2;
    if (empty(dir_tables[d][back])) v -= 3;
    if (empty(other_back)) v -= 2;
  };
  hole_behind(dl, DOWN_LEFT, dr);
  hole_behind(dr, DOWN_RIGHT, dl);

  // A Black man at one end of a diagonal and an empty square at the other cost 50. W22 against
  // B25,26 pays on both diagonals.
  if ((empty(ul) && B(dr)) || (B(ul) && empty(dr))) v -= 50;
  if ((empty(ur) && B(dl)) || (B(ur) && empty(dl))) v -= 50;

  const bool open_ul = empty(ul) && !B(dr);
  const bool open_ur = empty(ur) && !B(dl);
  v += 2 * open_ul + 2 * open_ur;

  const bool back_empty = empty(dl) && empty(dr);
  // With both back squares empty, open_ul fails only when ul is occupied. A Black man may fill ul
  // but not ur.
  if (!empty(ur) && !B(ur) && !open_ul && back_empty && s <= 19) v -= 10;

  const auto empty_or_off = [&](int x) { return x == 0 || empty(x); };
  // The bound on s keeps ul - 8 and ur - 8 on the board. For W14,15,18 the man on 18 loses 14 for
  // holes, 10 above and 12 here, while 14 and 15 gain 9 each: -18.
  if (s >= 13 && W(ul) && W(ur) && back_empty && empty_or_off(beyond_ul) && empty_or_off(beyond_ur) &&
      empty(s - 8)) {
    v -= 12;
    if (game_phase > 2) v -= 12;
    if (B(ul - 8) && B(ur - 8)) v -= 15;
  }

  if (open_ul && open_ur && s <= free_run_last) {
    const bool b_ul = B(beyond_ul), b_ur = B(beyond_ur);
    v += 5 * !b_ul + 5 * !b_ur;
    // With one far square taken, this cancels the 5 still earned; with both taken nothing was
    // earned and the run costs 20.
    if ((b_ul || b_ur) && B(s - 8) && back_empty) {
      v -= 5;
      if (b_ul && b_ur) v -= 15;
    }
  }
  return v;
}

int reference_structure() {
  PieceCode turned[33];
  turned[0] = OFF_BOARD;
  for (int x = 1; x <= 32; ++x) turned[x] = term_test::exchanged(board[33 - x]);
  int v = 0;
  for (int s = 2; s <= 31; ++s) {
    if (!interior_squares[s]) continue;
    // Both row limits match, since 33 - 24 is 9. The free-run limits do not: 25 on the turned
    // board admits Black men on 8 and 9, hence -10 at the start.
    if (board[s] == WHITE_MAN && s >= 9) v += man_structure(board, s, 23);
    else if (board[s] == BLACK_MAN && s <= 24) v -= man_structure(turned, 33 - s, 25);
  }
  // Clamping comes after both sides are summed: W10 against B6 gives -62 and -56, which leave -6.
  return std::clamp(v, -60, 60);
}

TEST(EvalStructure, AgreesWithTheRulesManByMan) {
  std::mt19937 rng(11);
  for (int i = 0; i < 200000; ++i) {
    term_test::random_board(rng, i % 2 == 0);
    game_phase = int8_t(i % 4);
    const int expected = reference_structure();
    ASSERT_EQ(eval_structure(WHITE), expected) << format_position(board, WHITE) << " phase " << i % 4;
    ASSERT_EQ(eval_structure(BLACK), -expected);
  }
  game_phase = 0;
}

// The bonus depends on king order. Turning sends 1, 11, 28 to 32, 22, 5, so the last king comes
// first and 120 becomes 100.
TEST(KingsBlockadeBonus, FilesOfTheKingsAgainstTheMan) {
  struct Case {
    const char* name;
    const char* position;
    PieceCode kings;
    int bonus;
  } cases[] = {
      {"first king on the man's file, another on the long diagonal", "W:WK1,K11,K28:B9,K20", WHITE_KING, 120},
      {"all three on the man's file, one on the long diagonal", "W:WK1,K9,K25:B17,K30", WHITE_KING, 330},
      {"first king one file beside the man", "W:WK1,K12,K32:B5,K29", WHITE_KING, 40},
      {"second king one file beside the man", "W:WK10,K4,K32:B6,K29", WHITE_KING, 35},
      {"kings are taken in square order: the turned first case", "B:W24,K13:BK5,K22,K32", BLACK_KING, 100},
      {"nothing in line", "W:WK4,K8,K12:B29,K20", WHITE_KING, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    set_board(c.position);
    EXPECT_EQ(kings_blockade_bonus(c.kings), c.bonus);
  }
}

TEST(DiagonalBlockade, Patterns) {
  struct Case {
    const char* name;
    const char* position;
    int side;  // whose kings
    int result;
  } cases[] = {
      {"b8 held, three men beyond the b8-h2 diagonal", "W:WK1:B7,12,16", 0, 30000},
      {"king on h2 with b8 empty counts too", "W:WK28:B7,12,16", 0, 30000},
      {"both ends taken: not held", "W:WK1,K28:B7,12,16", 0, 0},
      {"a fourth man skips pattern 1; no king for 2 or 3", "W:WK1:B3,7,12,16", 0, 0},
      {"a man touching a White king breaks it", "W:WK1,K11:B7,12,16", 0, 0},
      {"a man on the near side breaks it", "W:WK1:B7,12,15", 0, 0},
      {"White men on the near side are allowed", "W:WK1,29,25:B7,12,16", 0, 30000},
      {"a White man beyond the near side is not", "W:WK1,6:B7,12,16", 0, 0},
      {"h8 man with g7 empty and f6 taken escapes", "W:WK1:B4,11,20", 0, 0},
      {"h8 man with f6 empty stays shut in", "W:WK1:B4,12,20", 0, 30000},
      {"pattern 2: d8 held, four men on f8, g7, h6, h8", "W:WK2:B3,4,8,12", 0, 30000},
      {"pattern 3: a3 held against the b8 corner", "W:WK21:B1,5,9,13", 0, 30000},
      {"pattern 3 needs d8 empty with four men", "W:WK21:B2,5,9,13", 0, 0},
      {"but not with exactly three", "W:WK21:B2,5,13", 0, 30000},
      {"Black kings hold a7-g1", "B:W21,25,30:BK32", 1, -30000},
      {"Black: a1 man with b2 empty and c3 taken escapes", "B:W29,22:BK32", 1, 0},
      {"Black pattern 2: e1 held", "B:W21,25,29,30:BK31", 1, -30000},
      {"Black pattern 3: c1 held against the g1 corner", "B:W20,24,28,32:BK30", 1, -30000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    set_board(c.position);
    // The count is of the men facing the kings, and is current only after set_board has recounted.
    const int men = c.side == 0 ? piece_count[BLACK_MAN] : piece_count[WHITE_MAN];
    EXPECT_EQ(recognise_diagonal_blockade(men, c.side), c.result);
  }
}

}  // namespace
