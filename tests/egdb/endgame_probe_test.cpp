#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "endgame_db.h"
#include "position_text.h"

namespace fs = std::filesystem;

namespace {

EndgameSlot slot_of(const std::string& text) {
  PieceCode b[33];
  Side side;
  EXPECT_TRUE(parse_position(text, b, &side)) << text;
  return endgame_slot(b, side);
}

void set_board(const std::string& text) {
  Side side;
  ASSERT_TRUE(parse_position(text, board, &side)) << text;
}

// A folder of the 22 files, each zero but for one marked byte, made current while it lives.
class TableFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("egdb_probe_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    old_ = fs::current_path();
    for (int t = 0; t < kEndgameTableCount; ++t) write_table(EndgameTableId(t), {});
    fs::current_path(dir_);
    unload_endgame_databases();
  }
  void TearDown() override {
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  void write_table(EndgameTableId t, std::vector<std::pair<uint32_t, int8_t>> marks, long size = -1) {
    std::vector<char> bytes(size < 0 ? endgame_table_specs[t].size : size_t(size), 0);
    for (auto [i, v] : marks) bytes[i] = char(v);
    std::ofstream(dir_ / endgame_table_specs[t].file_name, std::ios::binary).write(bytes.data(), bytes.size());
  }
  fs::path dir_, old_;
};

}  // namespace

TEST(EndgameIndex, ExamplesOfTheFormulas) {
  EXPECT_EQ(slot_of("W:WK1:BK2").table, DB_K_K);
  EXPECT_EQ(slot_of("W:WK1:BK2").index, 34u);
  EXPECT_EQ(slot_of("B:WK1:BK2").index, 65u);  // Black's king is K
  // Black man 25 and king 9 against a White king on 30, turned to 8, 24 and 3
  const EndgameSlot mk = slot_of("B:WK30:B25,K9");
  EXPECT_EQ(mk.table, DB_MK_K);
  EXPECT_EQ(mk.index, 7906u);
  EXPECT_EQ(pair_index(5, 12), 60);
  EXPECT_EQ(slot_of("W:WK5,K12:BK1").index, 60u - 1);
  EXPECT_EQ(slot_of("W:WK5,K12:BK2").index, 60u + 496 - 1);
}

TEST(EndgameIndex, MaterialChoosesTheTable) {
  const struct { const char* position; EndgameTableId table; } cases[] = {
      {"W:W22:B5", DB_M_M},         {"B:W22:BK5", DB_K_M},         {"W:W22:BK5", DB_M_K},
      {"W:WK1,K9:BK2", DB_KK_K},    {"B:WK1,K9:BK2", DB_K_KK},     {"W:WK1,K9:B10", DB_KK_M},
      {"B:WK1,K9:B10", DB_M_KK},    {"W:W22,K1:BK2", DB_MK_K},     {"B:W22,K1:BK2", DB_K_MK},
      {"W:W22,K1:B2", DB_MK_M},     {"B:W22,K1:B2", DB_M_MK},      {"W:W22,23:BK2", DB_MM_K},
      {"B:W22,23:BK2", DB_K_MM},    {"B:W22,23:B2", DB_M_MM},      {"W:W22,23:B2", DB_MM_M},
      {"W:WK1,K2,K3:BK4", DB_KKK_K}, {"B:WK1,K2,K3:BK4", DB_K_KKK}, {"W:W22,K2,K3:BK4", DB_MKK_K},
      {"B:W22,K2,K3:BK4", DB_K_MKK}, {"W:W22,23,K3:BK4", DB_MMK_K}, {"B:W22,23,K3:BK4", DB_K_MMK},
      {"W:W22,23,24:BK4", DB_NONE},  {"W:WK1,K2:BK3,K4", DB_NONE},  {"W:WK1,K2,K3,K5:BK4", DB_NONE},
  };
  for (const auto& c : cases) EXPECT_EQ(slot_of(c.position).table, c.table) << c.position;
}

TEST(EndgameIndex, TurningKeepsTheOrderOfPairs) {
  // Black men on 5 and 12 turn to 28 and 21, read as pair(21, 28); the king on 30 turns to 3
  const uint32_t expected = uint32_t(pair_index(21, 28) + 2 * 496 - 1);
  EXPECT_EQ(slot_of("B:WK30:B5,12").table, DB_MM_K);
  EXPECT_EQ(slot_of("B:WK30:B5,12").index, expected);
  // the same position seen with White to move and colours swapped, untouched
  EXPECT_EQ(slot_of("W:W21,28:BK3").index, expected);
}

TEST(EndgameIndex, ScoreAtAPly) {
  EXPECT_EQ(endgame_score(5, 1), 32000 - 5 - 1);
  EXPECT_EQ(endgame_score(-4, 3), -32000 + 4 + 3);
  EXPECT_EQ(endgame_score(0, 7), 0);
}

TEST_F(TableFolder, ProbesAtOddAndEvenPlies) {
  write_table(DB_K_K, {{34, 3}, {65, -2}});
  load_endgame_databases();
  set_board("W:WK1:BK2");
  EXPECT_EQ(probe_k_k(WHITE, 1), Score(32000 - 3 - 1));  // White to move wins in 3
  EXPECT_EQ(probe_k_k(WHITE, 2), Score(-(-32000 + 2 + 2)));  // Black to move loses in 2: good for White
  EXPECT_EQ(probe_k_k(BLACK, 1), Score(-32000 + 2 + 1));
  EXPECT_EQ(probe_endgame(WHITE, 1), probe_k_k(WHITE, 1));
  set_board("W:WK1:BK3");
  EXPECT_EQ(probe_k_k(WHITE, 1), Score(0));
  EXPECT_EQ(probe_k_k(WHITE, 4), Score(0));
}

TEST_F(TableFolder, TurnedProbeReadsTheTurnedIndex) {
  write_table(DB_MK_K, {{7906, 9}});
  load_endgame_databases();
  set_board("B:WK30:B25,K9");
  EXPECT_EQ(probe_mk_k(BLACK, 1), Score(32000 - 9 - 1));
  EXPECT_EQ(probe_mk_k(WHITE, 2), Score(-(32000 - 9 - 2)));
}

TEST_F(TableFolder, MissingOrWrongSizedTableGivesNoResult) {
  write_table(DB_KK_K, {{59, 7}}, 15840);  // one byte short
  write_table(DB_K_KK, {}, 15842);         // one byte long
  write_table(DB_K_K, {{34, 3}});
  fs::remove(endgame_table_specs[DB_M_M].file_name);
  load_endgame_databases();
  EXPECT_FALSE(endgame_table_usable(DB_KK_K));
  EXPECT_FALSE(endgame_table_usable(DB_K_KK));
  EXPECT_FALSE(endgame_table_usable(DB_M_M));
  EXPECT_TRUE(endgame_table_usable(DB_K_K));
  set_board("W:WK5,K12:BK1");
  EXPECT_FALSE(probe_kk_k(WHITE, 1).has_value());
  EXPECT_FALSE(probe_endgame(WHITE, 1).has_value());
  set_board("W:W22:B5");
  EXPECT_FALSE(probe_m_m(WHITE, 1).has_value());
  set_board("W:WK1:BK2");
  EXPECT_EQ(probe_k_k(WHITE, 1), Score(32000 - 3 - 1));
  // a later load with the file whole again uses it
  write_table(DB_KK_K, {{59, 7}});
  load_endgame_databases();
  set_board("W:WK5,K12:BK1");
  EXPECT_EQ(probe_kk_k(WHITE, 1), Score(32000 - 7 - 1));
}

// After a good load, a damaged file (short, long, gone) keeps the table it would replace.
TEST_F(TableFolder, RefusedFileKeepsTheTableAsItWas) {
  write_table(DB_KK_K, {{59, 7}});
  write_table(DB_K_K, {{34, 3}});
  load_endgame_databases();
  write_table(DB_KK_K, {{59, -4}}, 15840);  // one byte short, other contents
  write_table(DB_K_K, std::vector<std::pair<uint32_t, int8_t>>{{34, -9}}, 1057);
  load_endgame_databases();
  fs::remove(endgame_table_specs[DB_KK_K].file_name);
  load_endgame_databases();
  EXPECT_TRUE(endgame_table_usable(DB_KK_K));
  EXPECT_TRUE(endgame_table_usable(DB_K_K));
  set_board("W:WK5,K12:BK1");
  EXPECT_EQ(probe_kk_k(WHITE, 1), Score(32000 - 7 - 1));
  set_board("W:WK1:BK2");
  EXPECT_EQ(probe_k_k(WHITE, 1), Score(32000 - 3 - 1));
}

TEST(EndgameIndex, MoreThanFourPiecesHaveNoTable) {
  EXPECT_EQ(slot_of("W:W21,22,23:B1,2").table, DB_NONE);
}

// The search reads the slot from its kept square sets; every material of up to five pieces,
// men on any square, either side to move, gives the slot that the board gives.
TEST(EndgameIndex, SquareSetsGiveTheBoardsSlot) {
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> square(1, 32), code(WHITE_MAN, BLACK_KING), count(1, 5);
  int with_table = 0;
  for (int i = 0; i < 20000; ++i) {
    PieceCode b[33];
    std::fill(b, b + 33, EMPTY);
    b[0] = OFF_BOARD;
    for (int n = count(rng), k = 0; k < n; ++k) b[square(rng)] = PieceCode(code(rng));
    for (Side side : {WHITE, BLACK}) {
      const EndgameSlot from_board = endgame_slot(b, side), from_sets = endgame_slot(square_sets(b), side);
      ASSERT_EQ(from_sets.table, from_board.table) << i;
      ASSERT_EQ(from_sets.index, from_board.index) << i;
      with_table += from_board.table != DB_NONE;
    }
  }
  EXPECT_GT(with_table, 10000);
}
