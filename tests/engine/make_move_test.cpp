#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <random>
#include <string>

#include "movegen.h"
#include "ordering.h"
#include "position_key.h"
#include "position_text.h"
#include "search_state.h"

namespace {

// The incremental terms as make_move should leave them, computed from the board alone.
struct Terms {
  int32_t square_sum = 0, tempo = 0, material = 0;
  uint8_t zones[2][5] = {};
  int8_t centrality[2] = {};
  PositionKey key{0, 0};
  uint8_t counts[5] = {};
};

constexpr int file_centrality_of(int m) {
  constexpr int by_file[8] = {0, 2, 3, 5, 5, 3, 2, 0};
  return by_file[board_detail::file_of(m)];
}
constexpr int zone_of(int m) { return m >= 29 ? 0 : (m <= 16 ? 1 : 3) + ((m - 1) % 4 >= 2 ? 1 : 0); }

Terms full_terms(Side own) {
  Terms t;
  for (int s = 1; s <= 32; ++s) {
    const PieceCode p = board[s];
    if (p == EMPTY) continue;
    ++t.counts[p];
    t.key.key1 ^= key1_of(p, s);
    t.key.key2 ^= key2_of(p, s);
    const int sign = belongs_to(p, own) ? 1 : -1;
    const int who = sign > 0 ? 0 : 1;
    if (is_king(p)) {
      t.square_sum += sign * king_table[s];
      t.material += 3 * sign;
    } else {
      const int m = p == WHITE_MAN ? 33 - s : s;
      t.square_sum += sign * men_table[m];
      t.tempo += sign * ((m - 1) / 4);
      ++t.zones[who][zone_of(m)];
      t.centrality[who] = int8_t(t.centrality[who] + file_centrality_of(m));
      t.material += sign;
    }
  }
  return t;
}

uint32_t test_key1[kKeyTableSize], test_key2[kKeyTableSize];

class MakeMove : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_iter_depth = iter_depth;
    saved_ply = search_ply;
    std::memcpy(saved_men_table, men_table, sizeof men_table);
    alloc_move_lists();
    std::mt19937 rng(7);
    for (int i = 0; i < kKeyTableSize; ++i) test_key1[i] = rng(), test_key2[i] = rng();
    saved_keys[0] = key_tables[0];
    saved_keys[1] = key_tables[1];
    key_tables[0] = test_key1;
    key_tables[1] = test_key2;
    for (int s = 0; s <= 32; ++s) men_table[s] = uint8_t(s);
    search_ply = 2;
    iter_depth = 40;  // no promotion extension unless a case asks for it
    depth_adjust = 0;
    promo_ext = 0;
    std::memset(capture_ext, 0, sizeof capture_ext);
  }
  // Other tests generate with the ordering that iter_depth and search_ply select.
  void TearDown() override {
    key_tables[0] = saved_keys[0];
    key_tables[1] = saved_keys[1];
    iter_depth = saved_iter_depth;
    search_ply = saved_ply;
    std::memcpy(men_table, saved_men_table, sizeof men_table);
    std::memset(capture_ext, 0, sizeof capture_ext);
    promo_ext = 0;
  }

  // Sets up text as the root position for root, with every sum built from scratch.
  Side set_root(const std::string& text, Side root) {
    Side to_move;
    EXPECT_TRUE(parse_position(text, board, &to_move)) << text;
    root_side = root;
    opponent_side = Side(1 - root);
    count_pieces();
    square_table_sum = sum_square_tables(root);
    tempo_count = sum_tempo(root);
    count_zones(root);
    material_balance = 0;
    position_key = full_terms(root).key;
    return to_move;
  }

  // Generates for side and plays the move from -> to.
  bool play(Side side, int from, int to) {
    const int n = generate_moves(side);
    node_capture_len = max_capture_len;
    for (int i = 0; i < n; ++i)
      if (move_list[search_ply][i].from == from && move_list[search_ply][i].to == to) {
        make_move(i);
        return true;
      }
    return false;
  }

  uint32_t* saved_keys[2] = {};
  int8_t saved_iter_depth = 0, saved_ply = 0;
  uint8_t saved_men_table[33] = {};
};

struct MoveCase {
  const char* name;
  const char* position;
  Side root;
  int from, to;
  int square_delta, tempo_delta, material;
  uint8_t counts[5];    // piece_count after the move
  PieceCode landed;     // code on to after the move
};

// men_table[s] = s, king_table 1 everywhere but the double corners (0).
const MoveCase kMoveCases[] = {
    // White man 22-18 reads 11 then 15.
    {"quiet man, White root", "W:W22:B5", WHITE, 22, 18, +4, +1, 0, {0, 1, 0, 1, 0}, WHITE_MAN},
    {"quiet man, Black root", "W:W22:B5", BLACK, 22, 18, -4, -1, 0, {0, 1, 0, 1, 0}, WHITE_MAN},
    {"Black man 6-10", "B:W30:B6", BLACK, 6, 10, +4, +1, 0, {0, 1, 0, 1, 0}, BLACK_MAN},
    // 22x15 over a king on 18: the man goes 11 -> 18 (+7, two rows), the king's 1 leaves.
    {"White man takes a king", "W:W22:BK18", WHITE, 22, 15, +8, +2, +3, {0, 1, 0, 0, 0}, WHITE_MAN},
    // The Black man goes 18 -> 27 (-9), White's king on e3 takes its 1 with it.
    {"Black man takes a king", "B:WK23:B18", WHITE, 18, 27, -9 - 1, -2, -3, {0, 0, 0, 1, 0}, BLACK_MAN},
    {"flying king takes a king", "W:WK29:BK22,5", WHITE, 29, 15, +1, 0, +3, {0, 0, 1, 1, 0}, WHITE_KING},
    {"king moves off a double corner", "W:WK32:B1", WHITE, 32, 27, +1, 0, 0, {0, 0, 1, 1, 0}, WHITE_KING},
    // 9x2 over 6: man 24 leaves, king 1 on d8, Black's 6 leaves; tempo keeps row 7 of the man.
    {"promotion by capture", "W:W9:B6,12", WHITE, 9, 2, -24 + 1 + 6, +2 + 1, +1 + 2, {0, 0, 1, 1, 0}, WHITE_KING},
    {"promotion by capture, Black root", "W:W9:B6,12", BLACK, 9, 2, 24 - 1 - 6, -3, -3, {0, 0, 1, 1, 0}, WHITE_KING},
    // 9x2x11 crosses the far row and ends on f6 a man.
    {"far row passed during a capture", "W:W9:B6,7,12", WHITE, 9, 11, (22 - 24) + 6 + 7, 0 + 1 + 1, 2,
     {0, 1, 0, 1, 0}, WHITE_MAN},
    {"Black promotes by a quiet move", "B:W5:B25", BLACK, 25, 30, -25 + 1, +1, +2, {0, 1, 0, 0, 1}, BLACK_KING},
};

TEST_F(MakeMove, SumsAfterOneMove) {
  for (const MoveCase& c : kMoveCases) {
    SCOPED_TRACE(c.name);
    const Side mover = set_root(c.position, c.root);
    const int32_t square0 = square_table_sum, tempo0 = tempo_count;
    ASSERT_TRUE(play(mover, c.from, c.to));
    EXPECT_EQ(square_table_sum - square0, c.square_delta);
    EXPECT_EQ(tempo_count - tempo0, c.tempo_delta);
    EXPECT_EQ(material_balance, c.material);
    EXPECT_EQ(0, std::memcmp(piece_count, c.counts, 5));
    EXPECT_EQ(board[c.to], c.landed);
    EXPECT_EQ(board[c.from], EMPTY);
    EXPECT_EQ(board[0], OFF_BOARD);
    EXPECT_EQ(last_to, c.to);
    EXPECT_TRUE(board_sets_match());
    const PositionKey key = full_terms(c.root).key;
    EXPECT_EQ(position_key.key1, key.key1);
    EXPECT_EQ(position_key.key2, key.key2);
  }
}

// A king's capture round a loop of four ends on the square it left.
TEST_F(MakeMove, KingCaptureBackOnItsStartSquare) {
  set_root("W:WK3:B5,8,10,19,22", WHITE);
  ASSERT_TRUE(play(WHITE, 3, 3));
  EXPECT_EQ(board[3], WHITE_KING);
  EXPECT_EQ(piece_count[BLACK_MAN], 1);
  EXPECT_TRUE(board_sets_match());
}

TEST_F(MakeMove, PromotedManLeavesItsRowZoneAndCentrality) {
  set_root("W:W9:B6,12", WHITE);
  ASSERT_TRUE(play(WHITE, 9, 2));
  // The king on d8 (read as 31, e1) still counts as a man on row 7 in zone 0 of file e;
  // Black's man on h6 is on row 2.
  EXPECT_EQ(tempo_count, 7 - 2);
  EXPECT_EQ(zone_counts[0][0], 1);
  EXPECT_EQ(centrality_sums[0], 5);
}

struct PromoCase {
  const char* name;
  const char* position;
  int from, to;
  int32_t balance_before;
  int ply, capture_ext_next, iter;
  int16_t expected;
};

const PromoCase kPromoCases[] = {
    {"level material, deep enough", "W:W5:B12", 5, 1, 0, 9, 0, 10, 2},
    {"White ahead by 4", "W:W5:B12", 5, 1, 4, 9, 0, 10, 2},
    {"White ahead by 5", "W:W5:B12", 5, 1, 5, 9, 0, 10, 0},
    {"White behind", "W:W5:B12", 5, 1, -1, 9, 0, 10, 0},
    {"White already has a king", "W:W5,K30:B12", 5, 1, 0, 9, 0, 10, 0},
    {"too shallow: 8 - 0 > 10 - 2 fails", "W:W5:B12", 5, 1, 0, 8, 0, 10, 0},
    {"captures above do not count", "W:W5:B12", 5, 1, 0, 9, 1, 10, 0},
    {"Black behind by 4", "B:W5:B25", 25, 30, -4, 9, 0, 10, 2},
    {"Black ahead", "B:W5:B25", 25, 30, 1, 9, 0, 10, 0},
};

TEST_F(MakeMove, PromotionExtension) {
  for (const PromoCase& c : kPromoCases) {
    SCOPED_TRACE(c.name);
    // The rule reads the balance by colour, whatever the root side is.
    for (Side root : {WHITE, BLACK}) {
      const Side mover = set_root(c.position, root);
      material_balance = c.balance_before;
      search_ply = int8_t(c.ply);
      capture_ext[c.ply + 1] = uint8_t(c.capture_ext_next);
      iter_depth = int8_t(c.iter);
      promo_ext = 0;
      ASSERT_TRUE(play(mover, c.from, c.to));
      EXPECT_EQ(promo_ext, c.expected);
      capture_ext[c.ply + 1] = 0;
    }
  }
}

TEST_F(MakeMove, KingTableChoice) {
  struct Case {
    const char* position;
    uint8_t expect[33];
  } cases[] = {
      // Four kings against one, no men: b8 and a7 become 40, d6 and c5 10; h2 and g1 stay 0.
      {"W:WK18,K19,K20,K21:BK12", {0, 40, 1, 1, 1, 40, 1, 1, 1, 1, 10, 1, 1, 1, 10, 1, 1,
                                1,  1,  1, 1, 1, 1,  1, 1, 1, 1, 1,  0, 1, 1, 1, 0}},
      {"W:WK18:BK9,K10,K11,K12", {0, 40, 1, 1, 1, 40, 1, 1, 1, 1, 10, 1, 1, 1, 10, 1, 1,
                               1,  1,  1, 1, 1, 1,  1, 1, 1, 1, 1,  0, 1, 1, 1, 0}},
      // A man on the board keeps the plain table.
      {"W:WK18,K19,K20,K21:BK12,1", {0, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                  1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0}},
      // White 2..4 men and 2+ kings against at most 4 men and a king: the long diagonal.
      {"W:W21,24,K18,K19:B5,K1", {0, 0, 0, 0, 10, 0, 1, 1, 10, 0, 2, 10, 0, 0, 2, 10, 0,
                                  0, 10, 2, 0, 0, 10, 2, 0, 10, 5, 1, 0, 10, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    set_root(c.position, WHITE);
    EXPECT_EQ(0, std::memcmp(king_table, c.expect, 33));
  }
}

TEST_F(MakeMove, FullSumsFromEitherSide) {
  set_root("W:W21,22,K30:B1,2,K5", WHITE);
  const int32_t white_sum = sum_square_tables(WHITE), white_tempo = sum_tempo(WHITE);
  EXPECT_EQ(sum_square_tables(BLACK), -white_sum);
  EXPECT_EQ(sum_tempo(BLACK), -white_tempo);
  // White men on 21, 22 read 12 and 11 (rows 2, 2); Black men read 1 and 2 (row 0).
  EXPECT_EQ(white_sum, 12 + 11 + 1 - 1 - 2 - 0);
  EXPECT_EQ(white_tempo, 4);
  count_zones(BLACK);
  EXPECT_EQ(zone_counts[0][1], 2);  // b8, d8
  EXPECT_EQ(zone_counts[1][2], 2);  // a3, c3 read as h6, f6: the right wing of White's own half
  EXPECT_EQ(centrality_sums[0], 2 + 5);
  EXPECT_EQ(centrality_sums[1], 0 + 3);
}

// Random legal games: after every move the incremental terms equal the full computation,
// plus what promoted men leave in the sums on purpose (row 7, zone 0, their centrality).
class IncrementalTerms : public MakeMove {
 protected:
  std::mt19937 rng{2024};
  int plies_played = 0, promotions = 0, captures = 0;

  std::string random_king_position() {
    PieceCode b[33] = {OFF_BOARD};
    auto place = [&](PieceCode p, int count) {
      for (int placed = 0; placed < count;) {
        const int s = int(rng() % 32) + 1;
        if (b[s] != EMPTY || (p == WHITE_MAN && s <= 4) || (p == BLACK_MAN && s >= 29)) continue;
        b[s] = p;
        ++placed;
      }
    };
    place(WHITE_KING, 1 + int(rng() % 4));
    place(BLACK_KING, 1 + int(rng() % 4));
    place(WHITE_MAN, int(rng() % 5));
    place(BLACK_MAN, int(rng() % 5));
    return format_position(b, Side(rng() % 2));
  }

  void play_random_game(const std::string& text, int max_plies) {
    const Side root = Side(rng() % 2);
    Side mover = set_root(text, root);
    const int32_t root_material = full_terms(root).material;
    Terms ghost;
    for (int ply = 0; ply < max_plies; ++ply) {
      const int n = generate_moves(mover);
      if (n == 0) return;
      node_capture_len = max_capture_len;
      const int index = int(rng() % n);
      const MoveRecord m = move_list[search_ply][index];
      const PieceCode piece = board[m.from];
      make_move(index);
      ASSERT_TRUE(board_sets_match()) << text << " ply " << ply;
      ++plies_played;
      captures += m.capture_count > 0;
      if (!is_king(piece) && is_king(board[m.to])) {
        ++promotions;
        const int who = belongs_to(piece, root) ? 0 : 1;
        ghost.tempo += who == 0 ? 7 : -7;
        ++ghost.zones[who][0];
        ghost.centrality[who] = int8_t(ghost.centrality[who] + file_centrality_of(piece == WHITE_MAN ? 33 - m.to : m.to));
      }
      const Terms t = full_terms(root);
      const std::string where = text + " root " + std::to_string(root) + " ply " + std::to_string(ply);
      ASSERT_EQ(square_table_sum, t.square_sum) << where;
      ASSERT_EQ(tempo_count, t.tempo + ghost.tempo) << where;
      ASSERT_EQ(material_balance, t.material - root_material) << where;
      for (int w = 0; w < 2; ++w) {
        for (int z = 0; z < 5; ++z) ASSERT_EQ(zone_counts[w][z], t.zones[w][z] + ghost.zones[w][z]) << where;
        ASSERT_EQ(centrality_sums[w], t.centrality[w] + ghost.centrality[w]) << where;
      }
      ASSERT_EQ(0, std::memcmp(piece_count + 1, t.counts + 1, 4)) << where;
      ASSERT_EQ(position_key.key1, t.key.key1) << where;
      ASSERT_EQ(position_key.key2, t.key.key2) << where;
      ASSERT_EQ(last_to, m.to) << where;
      mover = Side(1 - mover);
    }
  }
};

TEST_F(IncrementalTerms, RandomGamesFromTheStart) {
  for (int s = 0; s <= 32; ++s) men_table[s] = uint8_t(rng() % 256);  // unsigned reads matter
  for (int g = 0; g < 300; ++g) {
    play_random_game("W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12", 200);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(plies_played, 10000);
  EXPECT_GT(promotions, 300);
}

TEST_F(IncrementalTerms, RandomGamesFromKingPositions) {
  for (int s = 0; s <= 32; ++s) men_table[s] = uint8_t(rng() % 256);
  for (int g = 0; g < 500; ++g) {
    play_random_game(random_king_position(), 80);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(captures, 1000);
}

}  // namespace
