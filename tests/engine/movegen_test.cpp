/*
 * Checks the move generator against three kinds of evidence: known perft counts, hand-written
 * lists in exact order, and a second generator working on (row, file) coordinates. A position goes
 * into the global board, the generator fills move_list and move_count for the current ply, and the
 * moves are turned into text so that actual and expected lists compare as strings. The lists must
 * be allocated before generating, and max_capture_len is read right after the run that set it.
 * Comparisons with the second generator sort both lists, because the two scan the squares in
 * different orders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "generation_order.h"
#include "movegen.h"
#include "perft.h"
#include "position_text.h"

namespace {

// "22x15(18)" for a capture, "22-17" for a quiet move.
std::string move_text(const MoveRecord& m) {
  std::string t = std::to_string(m.from) + (m.capture_count ? "x" : "-") + std::to_string(m.to);
  if (m.capture_count) {
    t += "(";
    for (int i = 0; i < m.capture_count; ++i) {
      if (i) t += ',';
      t += std::to_string(m.captured[i]);
    }
    t += ")";
  }
  return t;
}

// search_ply selects which list the generator fills, so the loop has to read the count and entries
// of that same ply, 2. The parse check is an EXPECT because a fatal ASSERT cannot be used in a
// function that returns a value.
std::vector<std::string> generated(const std::string& position) {
  Side side;
  EXPECT_TRUE(parse_position(position, board, &side)) << position;
  alloc_move_lists();
  switch_off_move_ordering();
  search_ply = 2;  // the root list is reordered by the previous search's scores
  generate_moves(side);
  std::vector<std::string> moves;
  for (int i = 0; i < move_count[2]; ++i) moves.push_back(move_text(move_list[2][i]));
  return moves;
}

// An independent generator over (row, file) coordinates, for comparison.
struct Reference {
  // Squares are numbered 1 to 32 over the dark squares, four to a row, and 0 means off the board
  // or a light square. Row 5, file 2 gives 5 * 4 + 2 / 2 + 1 = 22; row and file undo this, with
  // even rows starting at file 1 and odd rows at file 0.
  static int square(int r, int f) {
    if (r < 0 || r > 7 || f < 0 || f > 7 || (r + f) % 2 == 0) return 0;
    return r * 4 + f / 2 + 1;
  }
  static int row(int s) { return (s - 1) / 4; }
  static int file(int s) { return 2 * ((s - 1) % 4) + (row(s) % 2 == 0 ? 1 : 0); }
  // The order makes 3 - d the opposite of d: 0 is (-1, -1) and 3 is (1, 1). capture relies on this
  // pairing.
  static constexpr int dr[4] = {-1, -1, 1, 1}, df[4] = {-1, 1, -1, 1};

  PieceCode b[33];
  Side side;
  std::vector<std::string> out;
  std::vector<int> taken;

  bool enemy(int s) const { return s && (side == WHITE ? is_black(b[s]) : is_white(b[s])); }
  // Passes 0 through, so a walk that has left the board stays off it and the loops below end.
  int step(int s, int d) const { return s ? square(row(s) + dr[d], file(s) + df[d]) : 0; }
  bool empty(int s) const { return s && b[s] == EMPTY; }

  void emit(int from, int to) {
    std::string t = std::to_string(from) + "x" + std::to_string(to) + "(";
    for (size_t i = 0; i < taken.size(); ++i) {
      if (i) t += ',';
      t += std::to_string(taken[i]);
    }
    out.push_back(t + ")");
  }

  // A king continuing along the line it landed on only takes a piece right beside it, so that
  // one jump is not counted once per landing square.
  void capture(int from, int at, bool king, int came) {
    // Depth-first search over jumps. A route is emitted only where no further jump exists, so the
    // beginnings of a longer route are not listed as moves of their own.
    bool more = false;
    for (int d = 0; d < 4; ++d) {
      // Turning straight back is refused; came is -1 before the first jump, which leaves the four
      // directions open.
      if (came >= 0 && d == 3 - came) continue;
      int n = step(at, d);
      // With a king on 29 and enemies on 18 and 8, landing on 15 and landing on 11 could both go
      // on to 29x4(18,8). Only 11, right beside 8, may extend along the line, so the move comes
      // out once.
      if (king && d != came)
        while (empty(n)) n = step(n, d);
      if (!enemy(n) || std::find(taken.begin(), taken.end(), n) != taken.end()) continue;
      for (int land = step(n, d); empty(land); land = step(land, d)) {
        more = true;
        const PieceCode keep = b[n];
        // The jumped piece keeps its square occupied under another code until the recursion
        // returns, so it blocks later slides, and the lookup in taken prevents a second jump over
        // it.
        b[n] = JUMPED;
        taken.push_back(n);
        capture(from, land, king, d);
        taken.pop_back();
        b[n] = keep;
        if (!king) break;
      }
    }
    if (!more && !taken.empty()) emit(from, at);
  }

  // Captures are obligatory: quiet moves are produced only when no capture was found. Of the
  // captures, those taking fewer pieces than the longest are dropped.
  std::vector<std::string> moves() {
    out.clear();
    for (int s = 1; s <= 32; ++s) {
      if (!belongs_to(b[s], side)) continue;
      const PieceCode piece = b[s];
      // The moving piece is lifted off first, so a king can slide across or land on the square it
      // started from. Whether it is a king is fixed here, so a man that touches the far row during
      // a capture goes on as a man.
      b[s] = EMPTY;
      capture(s, s, is_king(piece), -1);
      b[s] = piece;
    }
    if (!out.empty()) {
      // Captured squares are separated by commas, so 22x8(18,11) has one comma and counts as two
      // pieces.
      auto count = [](const std::string& m) { return std::count(m.begin(), m.end(), ',') + 1; };
      size_t longest = 0;
      for (auto& m : out) longest = std::max<size_t>(longest, count(m));
      std::erase_if(out, [&](const std::string& m) { return size_t(count(m)) < longest; });
      return out;
    }
    for (int s = 1; s <= 32; ++s) {
      if (!belongs_to(b[s], side)) continue;
      for (int d = 0; d < 4; ++d) {
        // White men step only in directions 0 and 1, toward row 0, and Black men only in 2 and 3;
        // kings use the four.
        if (!is_king(b[s]) && (side == WHITE) != (d < 2)) continue;
        for (int to = step(s, d); empty(to); to = step(to, d)) {
          out.push_back(std::to_string(s) + "-" + std::to_string(to));
          if (!is_king(b[s])) break;
        }
      }
    }
    return out;
  }
};

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace

// The board is set up once before the loop, so perft has to leave it as it found it for the next
// depth to start from the same position.
TEST(Perft, StartPosition) {
  alloc_move_lists();
  switch_off_move_ordering();
  set_initial_position(board);
  const uint64_t expected[] = {7, 49, 302, 1469, 7473, 37628, 187302};
  for (int depth = 1; depth <= 7; ++depth) EXPECT_EQ(perft(depth, WHITE), expected[depth - 1]) << depth;
}

// Index 0 maps to 0 in the four tables, so stepping on from off the board stays there. Each
// existing neighbour must lead back through the opposite direction.
TEST(Geometry, NeighboursAndNames) {
  EXPECT_EQ(dir_tables[UP_LEFT][6], 1);
  EXPECT_EQ(dir_tables[UP_RIGHT][5], 1);
  EXPECT_EQ(dir_tables[DOWN_LEFT][1], 5);
  EXPECT_EQ(dir_tables[DOWN_RIGHT][1], 6);
  EXPECT_EQ(dir_tables[UP_LEFT][5], 0);
  for (int d = 0; d < 4; ++d) {
    EXPECT_EQ(dir_tables[d][0], 0);
    for (int s = 1; s <= 32; ++s)
      if (dir_tables[d][s]) {
        EXPECT_EQ(dir_tables[opposite(d)][dir_tables[d][s]], s);
      }
  }
  EXPECT_STREQ(square_names[1], "b8");
  EXPECT_STREQ(square_names[29], "a1");
  EXPECT_STREQ(square_names[32], "g1");
  EXPECT_STREQ(square_names_upper[22], "C3");
  // The digit names count files from the right-hand edge: b8 is file 2, so its first digit is 9 -
  // 2 = 7, followed by its row 8.
  EXPECT_STREQ(square_names_digits[1], "78");
  EXPECT_STREQ(square_names_digits[2], "58");
  EXPECT_STREQ(square_names_digits[5], "87");
  EXPECT_STREQ(square_names_digits[32], "21");
  EXPECT_EQ(scan_order[1], 32);
  EXPECT_EQ(scan_order[32], 1);
}

struct GenCase {
  const char* name;
  const char* position;
  std::vector<std::string> moves;  // in generation order
  int max_capture;
};

TEST(Generate, ExactMoveLists) {
  const GenCase cases[] = {
      {"start, White", "W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12",
       {"24-19", "24-20", "23-18", "23-19", "22-17", "22-18", "21-17"}, 0},
      {"start, Black", "B:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12",
       {"9-13", "9-14", "10-14", "10-15", "11-15", "11-16", "12-16"}, 0},
      {"capture is obligatory", "W:W22,30:B18", {"22x15(18)"}, 1},
      {"majority: two beat one", "W:W22,30:B18,11,25", {"22x8(18,11)"}, 2},
      {"man crosses the far row mid-capture and goes on as a man", "W:W11:B7,6", {"11x9(7,6)"}, 2},
      {"king lands on several squares behind one piece", "W:WK29:B18",
       {"29x15(18)", "29x11(18)", "29x8(18)", "29x4(18)"}, 1},
      {"a continuation leaves only the longer capture", "W:WK29:B18,7", {"29x2(18,7)"}, 2},
      {"king passes over its own square", "W:WK22:B18,19,27,17", {"22x13(18,19,27,17)"}, 4},
      {"king lands on its own square", "W:WK22:B18,19,27,26",
       {"22x22(18,19,27,26)", "22x17(18,19,27,26)", "22x13(18,19,27,26)", "22x22(26,27,19,18)",
        "22x25(26,27,19,18)", "22x29(26,27,19,18)"},
       4},
      {"same pieces in two orders are two moves", "W:W15:B18,19,26,27",
       {"15x15(18,26,27,19)", "15x15(19,27,26,18)"}, 4},
      {"Black man captures backwards", "B:W14:B18", {"18x9(14)"}, 1},
      {"king quiet moves, nearest first", "W:WK1:B",  {"1-5", "1-6", "1-10", "1-15", "1-19", "1-24", "1-28"}, 0},
      {"blocked side has no move", "W:W29:B25,22", {}, 0},
      {"no pieces", "W:W:B1", {}, 0},
  };
  for (const GenCase& c : cases) {
    // Vector equality also checks the order of generation. In the majority case 30x21(25) is
    // possible but takes one piece, so 22x8(18,11) with two must stand alone.
    EXPECT_EQ(generated(c.position), c.moves) << c.name;
    EXPECT_EQ(max_capture_len, c.max_capture) << c.name;
  }
}

// Random positions with men and kings: the generator lists exactly the moves of the reference,
// and the quick capture test agrees with it.
TEST(Generate, AgreesWithReferenceOnRandomPositions) {
  std::mt19937 rng(12345);
  alloc_move_lists();
  for (int trial = 0; trial < 20000; ++trial) {
    Reference ref;
    std::fill(std::begin(ref.b), std::end(ref.b), EMPTY);
    ref.b[0] = OFF_BOARD;
    // Between 2 and 15 draws; a later draw may hit an occupied square and replace the piece, so
    // the board can hold fewer.
    const int pieces = 2 + int(rng() % 14);
    for (int i = 0; i < pieces; ++i) {
      const int s = 1 + int(rng() % 32);
      const int kind = int(rng() % 8);
      PieceCode p = kind < 3 ? WHITE_MAN : kind < 6 ? BLACK_MAN : kind == 6 ? WHITE_KING : BLACK_KING;
      // A man cannot stand on the row where it promotes, so one drawn there becomes a king of its
      // colour.
      if ((p == WHITE_MAN && s <= 4) || (p == BLACK_MAN && s >= 29)) p = p == WHITE_MAN ? WHITE_KING : BLACK_KING;
      ref.b[s] = p;
    }
    ref.side = Side(rng() % 2);
    std::copy(std::begin(ref.b), std::end(ref.b), board);
    // Asked before generating, on the same board, so that the answer does not depend on anything
    // the generator leaves behind.
    const bool capture = has_capture(ref.side);
    generate_root_moves(ref.side);
    ASSERT_EQ(capture, max_capture_len > 0) << format_position(ref.b, ref.side);
    std::vector<std::string> ours;
    for (int i = 0; i < move_count[1]; ++i) ours.push_back(move_text(move_list[1][i]));
    for (int s = 0; s <= 32; ++s) ASSERT_EQ(board[s], ref.b[s]) << "board restored";
    const std::string where = format_position(ref.b, ref.side);
    ASSERT_EQ(sorted(ours), sorted(ref.moves())) << where;
    for (int i = 0; i < move_count[1]; ++i) ASSERT_EQ(move_list[1][i].capture_count, max_capture_len) << where;
  }
}

// A set-up position with many kings: every move is listed (67, near a search list's 70).
TEST(Generate, ManyKingsAllListed) {
  // The single enemy stands on square 5 at the board's edge, where it cannot be jumped, so the
  // kings' quiet moves remain legal.
  Reference ref;
  Side side;
  ASSERT_TRUE(parse_position("W:WK1,K2,K3,K4,K9,K12,K17,K20,K28,K29,K30,K31,K32:B5", ref.b, &side));
  ref.side = side;
  std::copy(std::begin(ref.b), std::end(ref.b), board);
  const int n = generate_root_moves(side);
  EXPECT_EQ(n, 67);
  std::vector<std::string> ours;
  for (int i = 0; i < n; ++i) ours.push_back(move_text(move_list[1][i]));
  EXPECT_EQ(sorted(ours), sorted(ref.moves()));
}
