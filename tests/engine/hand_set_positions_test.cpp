// Positions set up by hand that the rules never reach: the engine answers each with a legal
// move or the end of the game, and the moves it plays keep the board a board.
#include <gtest/gtest.h>

#include "perft.h"
#include "search_fixture.h"

namespace search_test {
namespace {

struct HandSetCase {
  const char* name;
  const char* position;
};

constexpr HandSetCase kHandSet[] = {
    {"white men on their promotion row", "W:W1,2,3,4,22:B9,10,11"},
    {"black men on their promotion row", "B:W21,22,23:B29,30,31,32,10"},
    {"a man on its promotion row takes backwards", "W:W1,25:B6,14,15"},
    {"both sides' men on their promotion rows", "W:W1,2,25,26:B29,30,7,8"},
    {"thirteen men a side", "W:W20,21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12,13"},
    {"thirteen men a side, Black to move",
     "B:W20,21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12,13"},
    {"sixteen kings against one",
     "W:WK1,K2,K3,K4,K9,K10,K11,K12,K17,K18,K19,K20,K25,K26,K27,K28:BK32"},
    {"every square taken", "W:W17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16"},
    {"a lone man of each side on the wrong rows", "B:W4:B32"},
    {"kings and men on the promotion rows", "W:W1,K5,30:B29,K28,3"},
    {"an ending with a man on its promotion row", "W:W2,K20:BK10"},
    {"an ending with men on both promotion rows", "B:W3,K26:B30,K7"},
};

bool board_is_sane() {
  if (board[0] != OFF_BOARD) return false;
  for (int s = 1; s <= 32; ++s)
    if (board[s] > BLACK_KING) return false;
  return true;
}

int pieces_of(Side side) {
  int n = 0;
  for (int s = 1; s <= 32; ++s) n += board[s] != EMPTY && belongs_to(board[s], side);
  return n;
}

// Plays the engine's root move as the game does, then hands the turn over.
void play_root_move(uint8_t index) {
  play_on_board(move_list[1][index]);
  side_to_move = Side(1 - side_to_move);
  ++game_ply;
}

class HandSetPositions : public SearchTest, public ::testing::WithParamInterface<HandSetCase> {};

TEST_P(HandSetPositions, TheEngineAnswersWithALegalMoveOrTheEnd) {
  set_position(GetParam().position);
  for (int turn = 0; turn < 12; ++turn) {
    const uint8_t legal = generate_root_moves(side_to_move);
    PieceCode before[33];
    std::memcpy(before, board, sizeof before);
    const uint8_t r = think_to_depth(5);
    EXPECT_EQ(std::memcmp(before, board, sizeof before), 0) << "the search leaves the board as it found it";
    if (r == kThinkGameOver) {
      EXPECT_TRUE(legal == 0 || pieces_of(WHITE) == 0 || pieces_of(BLACK) == 0) << "turn " << turn;
      return;
    }
    ASSERT_GT(legal, 0) << "turn " << turn;
    const uint8_t index = r == kThinkSingleMove ? 0 : r;
    ASSERT_LT(index, move_count[1]) << "turn " << turn;
    const MoveRecord& m = move_list[1][index];
    ASSERT_TRUE(m.from >= 1 && m.from <= 32 && m.to >= 1 && m.to <= 32);
    ASSERT_TRUE(belongs_to(board[m.from], side_to_move));
    play_root_move(index);
    ASSERT_TRUE(board_is_sane()) << "turn " << turn;
  }
}

INSTANTIATE_TEST_SUITE_P(Engine, HandSetPositions, ::testing::ValuesIn(kHandSet),
                         [](const auto& info) {
                           std::string n;
                           for (const char* c = info.param.name; *c; ++c) n += std::isalnum(*c) ? *c : '_';
                           return n;
                         });

// A man placed on its own promotion row stays a man: it has no move forward, and the static
// evaluation and a search take it as it stands.
TEST_F(SearchTest, AManOnItsOwnPromotionRowHasNoForwardMove) {
  set_position("W:W2:B20");
  EXPECT_EQ(generate_root_moves(WHITE), 0);
  EXPECT_EQ(think(WHITE), kThinkGameOver);
  set_position("B:W13:B31");
  EXPECT_EQ(generate_root_moves(BLACK), 0);
  EXPECT_EQ(think(BLACK), kThinkGameOver);
}

}  // namespace
}  // namespace search_test
