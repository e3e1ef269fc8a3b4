// The book lookup's reading rules against the game record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game_record.h"
#include "host.h"
#include "opening_book.h"

namespace {

// The record of a game whose moves are given as from, to pairs.
void set_record(const std::vector<OpeningMove>& moves) {
  std::memset(game_record, 0, sizeof game_record);
  for (size_t i = 0; i < moves.size(); ++i) {
    game_record[i + 1].from = Square(moves[i].from);
    game_record[i + 1].to = Square(moves[i].to);
  }
  game_ply = uint8_t(moves.size());
}

std::vector<std::pair<int, int>> candidates() {
  std::vector<std::pair<int, int>> c;
  for (int i = 0; i < book_count; ++i) c.emplace_back(book_from[i], book_to[i]);
  return c;
}

using Moves = std::vector<std::pair<int, int>>;

TEST(OpeningLookup, AtTheStartEveryFirstMoveIsACandidateOnceInListOrder) {
  set_record({});
  const std::vector<std::string> lines = {"21-17  9-13 ", "22-18 11-15 ", "22-18 12-16 ", "24-19 10-14 "};
  lookup_book_moves(lines, WHITE, 0);
  EXPECT_EQ(candidates(), (Moves{{21, 17}, {22, 18}, {24, 19}}));
}

TEST(OpeningLookup, KeepsTheFirstTwentyDistinctMovesInSortedOrder) {
  set_record({});
  std::vector<std::string> lines;
  for (int from = 1; from <= 25; ++from) lines.push_back(format_opening_move(from, 32) + "12-16 ");
  std::sort(lines.begin(), lines.end());
  lookup_book_moves(lines, WHITE, 0);
  ASSERT_EQ(book_count, kMaxBookMoves);
  for (int i = 0; i < kMaxBookMoves; ++i) EXPECT_EQ(format_opening_move(book_from[i], 32) + "12-16 ", lines[size_t(i)]);
}

TEST(OpeningLookup, FollowsOnlyLinesThatMatchTheGameSoFar) {
  set_record({{22, 18}, {11, 15}});
  const std::vector<std::string> lines = {
      "22-18 11-15 18-11 ",  // the next move
      "22-18 11-15 ",        // too short: no third move
      "22-18 11-16 23-19 ",  // differs at move 2
      "21-17 11-15 24-19 ",  // differs at move 1
      "22-18 11-15 25-22 ",  // a second candidate
  };
  lookup_book_moves(lines, WHITE, 2);
  EXPECT_EQ(candidates(), (Moves{{18, 11}, {25, 22}}));
}

TEST(OpeningLookup, ReadsUnpaddedSquaresCapturesAndALastMoveWithoutBlank) {
  struct Case {
    const char* line;
    std::pair<int, int> next;
  };
  const Case cases[] = {
      {"22-18 9-13 18x9", {18, 9}},   // "x", a one-digit to-square at the end of the text
      {"22-18 9-13 18-9", {18, 9}},   // the same with "-"
      {"22-18  9-13 26-22", {26, 22}},  // padded squares, no trailing blank
      {"22-18  9-13  6-1 ", {6, 1}},    // padded one-digit squares
      {"22-18 9-13 7-3", {7, 3}},       // one-digit from and to at the end
  };
  set_record({{22, 18}, {9, 13}});
  for (const Case& c : cases) {
    lookup_book_moves({c.line}, WHITE, 2);
    EXPECT_EQ(candidates(), (Moves{c.next})) << c.line;
  }
}

TEST(OpeningLookup, SquaresWithoutANumberReadAsZeroAndNeverTakeWhitePlace) {
  set_record({});
  lookup_book_moves({"ab-cd ", "22-18 "}, WHITE, 0);
  EXPECT_EQ(candidates(), (Moves{{22, 18}}));
}

TEST(OpeningLookup, ABlackCandidateOutsideTheBoardTakesAPlace) {
  set_record({{22, 18}});
  std::vector<std::string> lines = {"22-18 45-50 ", "22-18 46-10 "};
  for (int to = 13; to <= 31; ++to) lines.push_back("22-18 " + format_opening_move(9, to));
  std::sort(lines.begin(), lines.end());
  lookup_book_moves(lines, BLACK, 1);
  ASSERT_EQ(book_count, kMaxBookMoves);
  EXPECT_EQ(book_from[kMaxBookMoves - 1], 45);  // the twentieth place; 46-10 finds none left
  EXPECT_EQ(book_to[kMaxBookMoves - 1], 50);
  lookup_book_moves(lines, WHITE, 1);  // for White it takes no place: 46-10 is not a square either
  EXPECT_EQ(book_count, 19);
}

TEST(OpeningLookup, AnEmptyListGivesNoCandidate) {
  set_record({{22, 18}});
  book_count = 7;
  lookup_book_moves({}, BLACK, 1);
  EXPECT_EQ(book_count, 0);
}

TEST(OpeningLookup, TheGameLineStopsAtAnEmptyEntryAndAfterFortyTwoMoves) {
  std::vector<OpeningMove> moves;
  for (int i = 0; i < 50; ++i) moves.push_back({i % 2 ? 9 : 22, i % 2 ? 13 : 18});
  set_record(moves);
  EXPECT_EQ(opening_line_of_game().size(), 42u * 6);
  EXPECT_EQ(opening_line_of_game().substr(0, 12), "22-18  9-13 ");
  game_record[3].from = 0;
  EXPECT_EQ(opening_line_of_game(), "22-18  9-13 ");
}

TEST(OpeningLookup, ReadsALineIntoItsMoves) {
  const std::vector<OpeningMove> moves = read_opening_line("22-18  9-13 18x9");
  ASSERT_EQ(moves.size(), 3u);
  EXPECT_EQ(moves[2].from, 18);
  EXPECT_EQ(moves[2].to, 9);
}

}  // namespace
