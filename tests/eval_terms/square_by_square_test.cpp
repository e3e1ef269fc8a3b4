// The engine's terms against their square-by-square versions on many positions, in every
// phase, for both sides and both movers. Random boards seldom hold the larger formations, so
// half the positions come from random games, some with a few squares changed, and some are
// random boards around the largest formations.
#include <vector>

#include "movegen.h"
#include "perft.h"
#include "square_by_square.h"
#include "square_sets.h"
#include "term_fixture.h"

namespace {

constexpr int kPositions = 200000;

struct Stored {
  PieceCode b[33];
};

// Positions met in random games from the start.
const std::vector<Stored>& game_positions() {
  static const std::vector<Stored> positions = [] {
    alloc_move_lists();
    std::vector<Stored> out;
    std::mt19937 rng(20);
    while (out.size() < 20000) {
      set_initial_position(board);
      Side side = WHITE;
      for (int ply = 0; ply < 100; ++ply) {
        search_ply = 2;
        const int n = generate_moves(side);
        if (n == 0) break;
        Stored p;
        std::memcpy(p.b, board, sizeof p.b);
        out.push_back(p);
        play_on_board(move_list[2][std::uniform_int_distribution<int>(0, n - 1)(rng)]);
        side = Side(1 - side);
      }
    }
    return out;
  }();
  return positions;
}

// White men, Black men and empty squares of formations that random boards seldom hold.
struct Fragment {
  std::vector<int> white, black, empty;
};
const Fragment kFragments[] = {
    {{20, 24, 28}, {11, 15, 16, 19}, {27}},
    {{22, 23, 25, 27}, {14, 15, 18}, {17, 19}},
    {{18, 19, 22, 24}, {10, 11, 15}, {14, 16, 17, 20}},
    {{14, 15, 17, 19}, {6, 7, 10}, {9, 11, 13, 16}},
    {{15, 16, 18, 20}, {3, 7, 8, 11}, {10, 12, 14}},
    {{17, 20, 21, 23}, {10, 11, 14, 16}, {9, 12, 13, 15, 18, 19}},
    {{13, 17, 21}, {10, 14}, {9, 5, 6, 1, 15, 22}},
    {{16, 19}, {7, 12}, {15, 10, 11, 4, 8, 23, 27, 26}},
    {{13, 18, 23}, {6, 9, 14}, {17, 15}},
    {{12, 16, 20}, {7}, {3, 4, 8, 18, 19}},
    {{18, 19, 23}, {10, 11}, {14, 15, 16, 7, 26, 27, 20}},
    {{22, 23, 26}, {14, 15}, {17, 18, 19, 10, 30, 31, 24}},
};

// A random board with a fragment on it, turned by 180 degrees half of the time.
void fragment_board(std::mt19937& rng, int i) {
  term_test::random_board(rng, i % 3 == 0);
  const Fragment& f = kFragments[size_t(i) % std::size(kFragments)];
  for (int s : f.white) board[s] = WHITE_MAN;
  for (int s : f.black) board[s] = BLACK_MAN;
  for (int s : f.empty) board[s] = EMPTY;
  term_test::recount();
  if (rng() % 2) term_test::turn_board();
}

// Position i of the test: a random board, one around a formation, a game position, or a game
// position with one to three squares given a random piece code.
void make_position(std::mt19937& rng, int i) {
  if (i % 2 == 0) {
    if (i % 8 == 0) fragment_board(rng, i / 8);
    else term_test::random_board(rng, i % 6 == 0);
    return;
  }
  const auto& games = game_positions();
  std::memcpy(board, games[std::uniform_int_distribution<size_t>(0, games.size() - 1)(rng)].b, sizeof board);
  if (i % 4 == 3) {
    std::uniform_int_distribution<int> square(1, 32), code(EMPTY, BLACK_KING);
    for (int k = std::uniform_int_distribution<int>(1, 3)(rng); k > 0; --k) board[square(rng)] = PieceCode(code(rng));
  }
  term_test::recount();
}

// Fails at the first disagreement; returns on how many positions the term was not zero.
template <class Term, class Reference>
int agree_on_positions(uint32_t seed, Term term, Reference reference) {
  std::mt19937 rng(seed);
  int nonzero = 0;
  for (int i = 0; i < kPositions; ++i) {
    make_position(rng, i);
    game_phase = int8_t(rng() % 4);
    for (int ply = 1; ply <= 2; ++ply) {
      search_ply = int8_t(ply);
      for (Side side : {WHITE, BLACK}) {
        const int expected = reference(side);
        EXPECT_EQ(term(side), expected) << format_position(board, side) << " phase " << int(game_phase) << " ply " << ply;
        if (::testing::Test::HasFailure()) return nonzero;
        nonzero += expected != 0;
      }
    }
  }
  game_phase = 0;
  return nonzero;
}

TEST(SquareBySquare, Formations) {
  EXPECT_GT(agree_on_positions(21, [](Side s) { return int(eval_formations(s)); }, square_by_square::formations),
            kPositions);
}

TEST(SquareBySquare, PromotionThreats) {
  EXPECT_GT(agree_on_positions(22, [](Side s) { return int(eval_promotion_threats(s)); },
                               square_by_square::promotion_threats),
            kPositions);
}

TEST(SquareBySquare, MenPatterns) {
  EXPECT_GT(agree_on_positions(24, [](Side s) { return int(eval_men_patterns(s)); }, square_by_square::men_patterns),
            kPositions / 10);
}

TEST(SquareBySquare, LastSquareCapture) {
  std::mt19937 rng(25);
  int found = 0;
  for (int i = 0; i < kPositions; ++i) {
    make_position(rng, i);
    // Mostly an occupied square, as after a move; sometimes any square, or none.
    last_to = Square(rng() % 33);
    for (int tries = 0; tries < 8 && i % 8 != 0 && board[last_to] == EMPTY; ++tries) last_to = Square(1 + rng() % 32);
    search_ply = int8_t(1 + rng() % 4);
    const int expected = square_by_square::last_square_capture();
    ASSERT_EQ(last_square_capture_test(square_sets(board)), expected) << format_position(board, WHITE) << " last " << int(last_to);
    found += expected != 0;
  }
  last_to = 0;
  EXPECT_GT(found, kPositions / 10);
}

TEST(SquareBySquare, DiagonalBlockade) {
  // Kings of one side against a few men, where the patterns occur, and random boards.
  std::mt19937 rng(23);
  std::uniform_int_distribution<int> square(1, 32), count(1, 4);
  int held = 0;
  for (int i = 0; i < kPositions; ++i) {
    if (i % 4 == 0) {
      make_position(rng, i / 4);
    } else {
      std::memset(board + 1, EMPTY, 32);
      const bool white = i % 2 == 0;
      const int kings = count(rng) / 2 + 1, enemy = count(rng), own = count(rng) - 1;
      for (int k = 0; k < kings; ++k) board[square(rng)] = white ? WHITE_KING : BLACK_KING;
      for (int k = 0; k < enemy; ++k) board[square(rng)] = white ? BLACK_MAN : WHITE_MAN;
      for (int k = 0; k < own; ++k) board[square(rng)] = white ? WHITE_MAN : BLACK_MAN;
      term_test::recount();
    }
    for (int side = 0; side <= 1; ++side) {
      const int men = piece_count[side == 0 ? BLACK_MAN : WHITE_MAN];
      const int expected = square_by_square::diagonal_blockade(men, side);
      ASSERT_EQ(recognise_diagonal_blockade(men, side), expected) << format_position(board, WHITE) << " side " << side;
      held += expected != 0;
    }
  }
  EXPECT_GT(held, 1000);
}

}  // namespace
