/*
 * Tests the moves of a single piece, as listed by moves_of_piece, and the choice of a capture
 * route by match_capture_path. Both work on the global board; the moves land in move_list[1],
 * while ui_alt_captured and ui_alt_landing hold the captured and landing squares in matching rows.
 * Fixed positions pin down exact rows, and random ones compare each piece with the full generator.
 * The position and the move lists must be set up before either call.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "generation_order.h"
#include "movegen.h"
#include "piece_moves.h"
#include "position_text.h"

namespace {

void set_position(const char* text) {
  Side side;
  ASSERT_TRUE(parse_position(text, board, &side)) << text;
  alloc_move_lists();
}

// Row entries count from 1, so index 0 is skipped and n entries are taken after it.
std::vector<int> row_of(const uint8_t (&rows)[kMoveListCapacity][kMaxCaptured + 1], int r, int n) {
  return std::vector<int>(rows[r] + 1, rows[r] + 1 + n);
}

// True when from -> landing[0] -> landing[1] ... jumps exactly captured[i] on each leg.
bool legs_are_consistent(int from, const std::vector<int>& captured, const std::vector<int>& landing) {
  int at = from;
  for (size_t i = 0; i < captured.size(); ++i) {
    bool found = false;
    for (int d = 0; d < 4 && !found; ++d) {
      // Walks each direction until it meets the captured square, then looks for the landing square
      // farther along the same line. From 29 with 18 captured and 11 as landing, the walk is 25,
      // 22, 18, then 15, 11. Both loops end at 0, the value past the edge; squares in between are
      // not tested for being empty.
      int s = dir_tables[d][at];
      while (s && s != captured[i]) s = dir_tables[d][s];
      if (!s) continue;
      for (int l = dir_tables[d][s]; l; l = dir_tables[d][l])
        if (l == landing[i]) found = true;
    }
    if (!found) return false;
    at = landing[i];
  }
  return true;
}

}  // namespace

TEST(PieceMoves, ManCaptureWithItsLandingSquares) {
  set_position("W:W22:B18,11");
  ASSERT_EQ(moves_of_piece(22, WHITE), 1);
  const MoveRecord& m = move_list[1][0];
  EXPECT_EQ(m.from, 22);
  EXPECT_EQ(m.to, 8);
  EXPECT_EQ(m.capture_count, 2);
  EXPECT_EQ(row_of(ui_alt_captured, 0, 2), (std::vector<int>{18, 11}));
  EXPECT_EQ(row_of(ui_alt_landing, 0, 2), (std::vector<int>{15, 8}));
  EXPECT_EQ(max_capture_len, 2);
  EXPECT_EQ(board[22], WHITE_MAN) << "the piece is put back";
}

TEST(PieceMoves, KingWithThreeLandingSquares) {
  set_position("W:WK29:B18,4");
  ASSERT_EQ(moves_of_piece(29, WHITE), 3);
  // Beyond 18 the line runs 15, 11, 8, 4. The piece on 4 ends the slide and, standing in the
  // corner, cannot be jumped itself.
  const int landings[] = {15, 11, 8};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(move_list[1][i].to, landings[i]);
    EXPECT_EQ(ui_alt_captured[i][1], 18);
    EXPECT_EQ(ui_alt_landing[i][1], landings[i]);
  }
}

TEST(PieceMoves, QuietMovesOnlyForTheSide) {
  set_position("W:W22:B1");
  ASSERT_EQ(moves_of_piece(22, WHITE), 2);
  // A quiet move also fills its landing row, with the target at index 1.
  EXPECT_EQ(ui_alt_landing[0][1], 17);
  EXPECT_EQ(ui_alt_landing[1][1], 18);
  EXPECT_EQ(max_capture_len, 0);
  EXPECT_EQ(moves_of_piece(22, BLACK), 0);
  EXPECT_EQ(moves_of_piece(13, WHITE), 0) << "an empty square has no moves";
}

TEST(PieceMoves, MatchCapturePathTakesTheMatchingRow) {
  set_position("W:W15:B18,19,26,27");
  // Captured squares start at index 1. This is the route that begins over 19; its landing squares
  // 24, 31, 22, 15 have to end up in row 0, whichever row they were generated in.
  const uint8_t second[16] = {0, 19, 27, 26, 18};
  EXPECT_EQ(match_capture_path(15, 15, second, 1), 1);
  EXPECT_EQ(capture_alt_count, 2);
  EXPECT_EQ(row_of(ui_alt_landing, 0, 4), (std::vector<int>{24, 31, 22, 15}));
  EXPECT_EQ(board[15], EMPTY) << "the moving piece stays off its square";

  // The position is set up again because the previous call left the man off square 15.
  set_position("W:W15:B18,19,26,27");
  const uint8_t first[16] = {0, 18, 26, 27, 19};
  match_capture_path(15, 15, first, 1);
  EXPECT_EQ(row_of(ui_alt_landing, 0, 4), (std::vector<int>{22, 31, 24, 15}));
}

// On random positions each piece's moves are the generator's moves from that square, in the
// generator's order, and every row's landing squares trace the capture.
TEST(PieceMoves, AgreeWithTheGenerator) {
  std::mt19937 rng(777);
  for (int trial = 0; trial < 5000; ++trial) {
    // The remaining 32 entries are zero-initialised, so zero has to be the code of an empty
    // square.
    PieceCode start[33] = {OFF_BOARD};
    for (int i = 0, n = 2 + int(rng() % 12); i < n; ++i) {
      const int s = 1 + int(rng() % 32);
      const PieceCode kinds[] = {WHITE_MAN, WHITE_MAN, BLACK_MAN, BLACK_MAN, WHITE_KING, BLACK_KING};
      PieceCode p = kinds[rng() % 6];
      if (p == WHITE_MAN && s <= 4) p = WHITE_KING;
      if (p == BLACK_MAN && s >= 29) p = BLACK_KING;
      start[s] = p;
    }
    const Side side = Side(rng() % 2);
    std::copy(start, start + 33, board);
    alloc_move_lists();
    switch_off_move_ordering();
    search_ply = 2;  // a ply whose list no ordering hook sorts
    generate_moves(side);
    // The full list and its capture length are copied before the loop, since moves_of_piece sets
    // max_capture_len anew for its own piece.
    std::vector<MoveRecord> all(move_list[2], move_list[2] + move_count[2]);
    const int majority = max_capture_len;

    for (int s = 1; s <= 32; ++s) {
      if (!belongs_to(start[s], side)) continue;
      std::vector<MoveRecord> expected;
      for (const MoveRecord& m : all)
        if (m.from == s) expected.push_back(m);
      const int n = moves_of_piece(Square(s), side);
      // The next square is tried on the same board, so each call must put back whatever it lifted
      // or marked.
      for (int i = 0; i <= 32; ++i) ASSERT_EQ(board[i], start[i]);
      if (max_capture_len != majority) continue;  // the piece's own longest capture is shorter
      ASSERT_EQ(n, int(expected.size())) << format_position(start, side) << " square " << s;
      for (int i = 0; i < n; ++i) {
        const MoveRecord& m = move_list[1][i];
        ASSERT_EQ(m.to, expected[i].to) << format_position(start, side) << " square " << s;
        // Checked before the captured squares, because std::equal reads as many entries from the
        // expected move as this one has.
        ASSERT_EQ(m.capture_count, expected[i].capture_count);
        ASSERT_TRUE(std::equal(m.captured, m.captured + m.capture_count, expected[i].captured));
        if (m.capture_count) {
          const auto captured = row_of(ui_alt_captured, i, m.capture_count);
          const auto landing = row_of(ui_alt_landing, i, m.capture_count);
          // The last landing square is where the move ends, so the row and the move must agree on
          // it.
          ASSERT_EQ(landing.back(), m.to);
          ASSERT_TRUE(legs_are_consistent(s, captured, landing)) << format_position(start, side);
        } else {
          ASSERT_EQ(ui_alt_landing[i][1], m.to);
        }
      }
    }
  }
}
