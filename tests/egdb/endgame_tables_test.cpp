// The shipped tables, read from the program folder, against the rules of the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "endgame_db.h"
#include "movegen.h"
#include "perft.h"
#include "position_text.h"

namespace {

class ShippedTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(ENDGAME_TABLE_DIR), 0) << ENDGAME_TABLE_DIR;
    load_endgame_databases();
    ASSERT_EQ(chdir(here), 0);
    alloc_move_lists();
  }
  void SetUp() override {
    for (int t = 0; t < kEndgameTableCount; ++t)
      ASSERT_TRUE(endgame_table_usable(EndgameTableId(t))) << endgame_table_specs[t].file_name;
  }
};

int stored_value(const PieceCode* b, Side side) {
  const EndgameSlot slot = endgame_slot(b, side);
  EXPECT_NE(slot.table, DB_NONE) << format_position(b, side);
  if (slot.table == DB_NONE) return 0;
  return endgame_table(slot.table)[slot.index];
}

int value_of(const std::string& text) {
  PieceCode b[33];
  Side side;
  EXPECT_TRUE(parse_position(text, b, &side)) << text;
  return stored_value(b, side);
}

bool has_pieces(const PieceCode* b, Side side) {
  for (int s = 1; s <= 32; ++s)
    if (belongs_to(b[s], side)) return true;
  return false;
}

// Every legal position of table t with `side` to move, set up on `board`: the side to move's
// pieces first, squares ascending among pieces of one kind, men off their promotion row.
template <class F>
void each_position(EndgameTableId t, Side side, F&& f) {
  const EndgameTableSpec& spec = endgame_table_specs[t];
  const Side other = Side(1 - side);
  const PieceCode king[2] = {WHITE_KING, BLACK_KING}, man[2] = {WHITE_MAN, BLACK_MAN};
  std::vector<PieceCode> pieces;
  pieces.insert(pieces.end(), spec.own_kings, king[side]);
  pieces.insert(pieces.end(), spec.own_men, man[side]);
  pieces.insert(pieces.end(), spec.other_kings, king[other]);
  pieces.insert(pieces.end(), spec.other_men, man[other]);
  std::memset(board, EMPTY, 33);
  board[0] = OFF_BOARD;
  auto place = [&](auto&& self, size_t i, int from) -> void {
    if (i == pieces.size()) return f();
    const PieceCode p = pieces[i];
    for (int s = from; s <= 32; ++s) {
      if (board[s] != EMPTY || (p == WHITE_MAN && s <= 4) || (p == BLACK_MAN && s >= 29)) continue;
      board[s] = p;
      self(self, i + 1, i + 1 < pieces.size() && pieces[i + 1] == p ? s + 1 : 1);
      board[s] = EMPTY;
    }
  };
  place(place, 0, 1);
}

// The value that the position on `board` must have, from the values of its successors.
int value_from_successors(Side side, int ply) {
  search_ply = int8_t(ply);
  const int n = generate_moves(side);
  if (n == 0) return -1;
  int shortest_win = INT_MAX, longest_loss = 0;
  bool draw = false;
  PieceCode saved[33];
  std::memcpy(saved, board, sizeof saved);
  for (int i = 0; i < n; ++i) {
    play_on_board(move_list[ply][i]);
    if (!has_pieces(board, Side(1 - side))) {
      shortest_win = 1;
    } else {
      const int w = stored_value(board, Side(1 - side));
      if (w == 0)
        draw = true;
      else if (w < 0)
        shortest_win = std::min(shortest_win, w == -1 ? 1 : 1 - w);
      else
        longest_loss = std::max(longest_loss, w + 1);
    }
    std::memcpy(board, saved, sizeof saved);
  }
  if (shortest_win != INT_MAX) return shortest_win;
  return draw ? 0 : -longest_loss;
}

// Plain search over the move generator, without the tables: can the side to move end the
// game in its favour within d half-moves, or must it lose within d?
bool loses_within(Side side, int d, int ply);

bool wins_within(Side side, int d, int ply) {
  if (d < 1) return false;
  search_ply = int8_t(ply);
  const int n = generate_moves(side);
  PieceCode saved[33];
  std::memcpy(saved, board, sizeof saved);
  for (int i = 0; i < n; ++i) {
    play_on_board(move_list[ply][i]);
    const bool won = !has_pieces(board, Side(1 - side)) || loses_within(Side(1 - side), d - 1, ply + 1);
    std::memcpy(board, saved, sizeof saved);
    if (won) return true;
  }
  return false;
}

bool loses_within(Side side, int d, int ply) {
  search_ply = int8_t(ply);
  const int n = generate_moves(side);
  if (n == 0) return true;
  if (d < 2) return false;
  PieceCode saved[33];
  std::memcpy(saved, board, sizeof saved);
  for (int i = 0; i < n; ++i) {
    play_on_board(move_list[ply][i]);
    const bool lost = has_pieces(board, Side(1 - side)) && wins_within(Side(1 - side), d - 1, ply + 1);
    std::memcpy(board, saved, sizeof saved);
    if (!lost) return false;
  }
  return true;
}

constexpr Square long_diagonal[8] = {29, 25, 22, 18, 15, 11, 8, 4};  // a1 .. h8

bool holds_long_diagonal(const PieceCode* b, Side side) {
  for (Square s : long_diagonal)
    if (belongs_to(b[s], side)) return true;
  return false;
}

struct TableAndSide {
  EndgameTableId table;
  Side side;
};

void PrintTo(const TableAndSide& c, std::ostream* os) {
  *os << endgame_table_specs[c.table].file_name << (c.side == WHITE ? ", White to move" : ", Black to move");
}

std::string case_name(const ::testing::TestParamInfo<TableAndSide>& info) {
  std::string name = endgame_table_specs[info.param.table].file_name;
  name = name.substr(0, name.find('.'));
  return name + (info.param.side == WHITE ? "_white" : "_black");
}

std::vector<TableAndSide> every_table_and_side() {
  std::vector<TableAndSide> all;
  for (int t = 0; t < kEndgameTableCount; ++t)
    for (Side s : {WHITE, BLACK}) all.push_back({EndgameTableId(t), s});
  return all;
}

class EveryTable : public ShippedTables, public ::testing::WithParamInterface<TableAndSide> {};

}  // namespace

// Each legal position's value follows from its successors' values (the winner's shortest
// way, the loser's longest, a draw where neither wins), and no other byte is set.
TEST_P(EveryTable, ValuesFollowFromTheSuccessors) {
  const EndgameTableId t = GetParam().table;  // not structured bindings: the lambdas capture them
  const Side side = GetParam().side;
  const EndgameTableSpec& spec = endgame_table_specs[t];
  const int8_t* bytes = endgame_table(t);
  std::vector<uint8_t> indexed(spec.size, 0);
  long positions = 0, wrong = 0;
  each_position(t, side, [&] {
    ++positions;
    const EndgameSlot slot = endgame_slot(board, side);
    ASSERT_EQ(slot.table, t);
    ASSERT_LT(slot.index, spec.size);
    indexed[slot.index] = 1;
    const int expected = value_from_successors(side, 2);
    if (bytes[slot.index] != expected && ++wrong <= 5) {
      ADD_FAILURE() << format_position(board, side) << " holds " << int(bytes[slot.index]) << ", successors give "
                    << expected;
    }
  });
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(positions, 0);
  for (uint32_t i = 0; i < spec.size; ++i)
    if (!indexed[i]) {
      ASSERT_EQ(bytes[i], 0) << "index " << i << " names no legal position";
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, EveryTable, ::testing::ValuesIn(every_table_and_side()), case_name);

// A search that knows nothing of the tables agrees with them as deep as it can look.
TEST_P(EveryTable, AgreesWithPlainSearch) {
  const EndgameTableId t = GetParam().table;
  const Side side = GetParam().side;
  const EndgameTableSpec& spec = endgame_table_specs[t];
  const int pieces = spec.own_kings + spec.own_men + spec.other_kings + spec.other_men;
  const int depth = pieces == 2 ? 9 : pieces == 3 ? 7 : 5;
  std::vector<std::array<PieceCode, 33>> all;
  each_position(t, side, [&] {
    std::array<PieceCode, 33> b;
    std::memcpy(b.data(), board, 33);
    all.push_back(b);
  });
  // a fixed sample: evenly spread positions, and the positions decided within the depth
  std::vector<size_t> sample;
  for (size_t i = 0; i < all.size(); i += std::max<size_t>(1, all.size() / 60)) sample.push_back(i);
  uint32_t lcg = 12345;
  std::vector<size_t> short_ones;
  for (size_t i = 0; i < all.size(); ++i) {
    const int v = stored_value(all[i].data(), side);
    if (v != 0 && (v > 0 ? v : v == -1 ? 0 : -v) <= depth) short_ones.push_back(i);
  }
  for (int k = 0; k < 60 && !short_ones.empty(); ++k) {
    lcg = lcg * 1103515245u + 12345u;
    sample.push_back(short_ones[(lcg >> 8) % short_ones.size()]);
  }
  const int odd = depth % 2 ? depth : depth - 1, even = depth % 2 ? depth - 1 : depth;
  for (size_t i : sample) {
    std::memcpy(board, all[i].data(), 33);
    const int v = stored_value(board, side);
    const std::string where = format_position(board, side) + " holds " + std::to_string(v);
    if (v > 0 && v <= depth) {
      EXPECT_TRUE(wins_within(side, v, 2)) << where;
      EXPECT_FALSE(wins_within(side, v - 2, 2)) << where;
    } else if (v < 0 && (v == -1 ? 0 : -v) <= depth) {
      const int d = v == -1 ? 0 : -v;
      EXPECT_TRUE(loses_within(side, d, 2)) << where;
      if (d >= 2) {
        EXPECT_FALSE(loses_within(side, d - 2, 2)) << where;
      }
    } else {
      EXPECT_FALSE(wins_within(side, odd, 2)) << where;
      EXPECT_FALSE(loses_within(side, even, 2)) << where;
    }
  }
}

TEST_F(ShippedTables, KingAgainstKingIsDrawnButForShortTactics) {
  int decided = 0, positions = 0;
  each_position(DB_K_K, WHITE, [&] {
    ++positions;
    const int v = stored_value(board, WHITE);
    if (v != 0) ++decided;
    EXPECT_LE(std::abs(v), 3) << format_position(board, WHITE);
  });
  EXPECT_LT(decided * 4, positions);
  EXPECT_EQ(value_of("W:WK29:BK22"), 1);   // a1 takes c3
  EXPECT_EQ(value_of("W:WK1:BK32"), 0);
  EXPECT_EQ(value_of("B:WK18:BK29"), 1);   // a1 takes d4 from afar, kings use one table for both sides
  // the king in the corner a1 can only step along the long diagonal: c3-d4 and it is taken
  EXPECT_EQ(value_of("B:WK29:BK22"), 3);
}

TEST_F(ShippedTables, TwoKingsAgainstOneWinOnlyByShortTactics) {
  int longest = 0;
  each_position(DB_KK_K, WHITE, [&] { longest = std::max(longest, stored_value(board, WHITE)); });
  EXPECT_EQ(longest, 7);
  int longest_loss = 0;
  each_position(DB_K_KK, BLACK, [&] { longest_loss = std::max(longest_loss, -stored_value(board, BLACK)); });
  EXPECT_EQ(longest_loss, 8);
  Side side;
  ASSERT_TRUE(parse_position("W:WK1,K2:BK28", board, &side));  // one of the longest wins
  EXPECT_EQ(probe_kk_k(WHITE, 1), Score(32000 - 7 - 1));
  EXPECT_EQ(probe_endgame(BLACK, 2), Score(-32000 + 7 + 2));
  // the lone king on the long diagonal, the two kings far from it
  EXPECT_EQ(value_of("W:WK1,K2:BK29"), 0);
  EXPECT_EQ(value_of("B:WK1,K2:BK15"), 0);
}

TEST_F(ShippedTables, ThreeKingsWinWhenTheyHoldTheLongDiagonal) {
  int longest = 0, held = 0, held_won = 0;
  each_position(DB_KKK_K, WHITE, [&] {
    const int v = stored_value(board, WHITE);
    longest = std::max(longest, v);
    EXPECT_GE(v, 0) << format_position(board, WHITE);  // three kings never lose with the move
    if (holds_long_diagonal(board, WHITE) && !holds_long_diagonal(board, BLACK)) {
      ++held;
      held_won += v > 0;
    }
  });
  EXPECT_EQ(longest, 25);
  Side side;
  ASSERT_TRUE(parse_position("W:WK2,K7,K13:BK3", board, &side));  // one of the longest wins
  EXPECT_EQ(probe_kkk_k(WHITE, 3), Score(32000 - 25 - 3));
  EXPECT_EQ(probe_kkk_k(BLACK, 2), Score(-32000 + 25 + 2));
  EXPECT_GT(held_won * 100, held * 99) << held_won << " of " << held;  // all but double attacks
  // White king on a1 holds the diagonal; the lone king on b6 cannot stop the triangle
  EXPECT_GT(value_of("W:WK29,K30,K31:BK9"), 0);
}

TEST_F(ShippedTables, ALoneKingHoldingTheLongDiagonalDrawsMostPositions) {
  int held = 0, drawn = 0;
  each_position(DB_K_KKK, BLACK, [&] {
    if (!holds_long_diagonal(board, BLACK) || holds_long_diagonal(board, WHITE)) return;
    ++held;
    drawn += stored_value(board, BLACK) == 0;
  });
  EXPECT_GT(drawn * 100, held * 95) << drawn << " of " << held;
  EXPECT_EQ(value_of("B:WK1,K2,K3:BK29"), 0);
  EXPECT_EQ(value_of("W:WK30,K31,K32:BK4"), 0);
}
