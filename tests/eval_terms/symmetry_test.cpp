// Each term of a position against the same term of its image (turned by 180 degrees, colours
// exchanged) asked for the other side, over many random positions. The terms are meant to agree
// except where their rules say otherwise; those exceptions are listed with each term and the
// positions where they can act are left out of the comparison.
#include "term_fixture.h"

namespace {

using term_test::random_board;
using term_test::turn_board;

constexpr int kPositions = 200000;

struct Snapshot {
  PieceCode b[33];
  void take() { std::memcpy(b, board, sizeof b); }
  void put() const {
    std::memcpy(board, b, sizeof b);
    term_test::recount();
  }
};

// Compares term(side) on the position with term(other side) on its image, for both sides,
// with the mover flag at both plies; returns how many positions were compared.
template <class Term, class Excepted>
int compare_on_images(uint32_t seed, bool kings, Term term, Excepted excepted) {
  std::mt19937 rng(seed);
  int compared = 0;
  Snapshot pos;
  for (int i = 0; i < kPositions; ++i) {
    random_board(rng, kings);
    game_phase = int8_t(i % 4);
    if (excepted()) continue;
    pos.take();
    for (int ply = 1; ply <= 2; ++ply) {
      search_ply = int8_t(ply);
      for (Side side : {WHITE, BLACK}) {
        pos.put();
        const int here = term(side);
        turn_board();
        const int there = term(Side(1 - side));
        if (here != there) {
          ADD_FAILURE() << format_position(pos.b, side) << " ply " << ply << ": " << here << " vs " << there;
          return compared;
        }
      }
    }
    ++compared;
  }
  return compared;
}

bool holds(int s, PieceCode p) { return board[s] == p; }

TEST(TermSymmetry, Structure) {
  // Exception: Black men on g7 (8) and b6 (9) earn the free run, their images on b2 (25) and g3 (24) do not.
  const auto excepted = [] {
    return holds(8, BLACK_MAN) || holds(9, BLACK_MAN) || holds(24, WHITE_MAN) || holds(25, WHITE_MAN);
  };
  const int compared = compare_on_images(1, true, [](Side s) { return int(eval_structure(s)); }, excepted);
  EXPECT_GT(compared, kPositions / 3);
}

TEST(TermSymmetry, PromotionThreats) {
  // Exceptions, three of Black's rules:
  //  - the rule for b2 (25) looks at g5 (16) where White's g7 (8) rule looks at e5 (15);
  //  - the rule for a3 (21) looks at b2 (25) where White's h6 (12) rule looks at e7 (7);
  //  - the second a1-corner rule wants d4 (18) free of Black men where White's wants e5 (15) free of Black men.
  const auto excepted = [] {
    return holds(8, WHITE_MAN) || holds(25, BLACK_MAN) || holds(12, WHITE_MAN) || holds(21, BLACK_MAN) ||
           holds(3, BLACK_MAN) || holds(4, BLACK_MAN) || holds(29, WHITE_MAN) || holds(30, WHITE_MAN);
  };
  const int compared =
      compare_on_images(2, true, [](Side s) { return int(eval_promotion_threats(s)); }, excepted);
  EXPECT_GT(compared, kPositions / 20);
}

TEST(TermSymmetry, Formations) {
  // Exceptions:
  //  - the White man on d6 (10) counts 30, its image on e3 (23) 40;
  //  - the formation of White men on h6 (12), g5, h4 and its image on a3 (21), b4, a5 both count
  //    White's men, and the image's -20 also wants h4 (20) empty.
  const auto excepted = [] {
    return holds(10, WHITE_MAN) || holds(23, BLACK_MAN) || holds(12, WHITE_MAN) || holds(21, BLACK_MAN);
  };
  const int compared = compare_on_images(3, true, [](Side s) { return int(eval_formations(s)); }, excepted);
  EXPECT_GT(compared, kPositions / 5);
}

TEST(TermSymmetry, MenPatterns) {
  // No exception: the Black-to-move half is compiled as the image of the White-to-move half.
  int found = 0;
  const int compared = compare_on_images(4, false, [&](Side s) {
    const int v = eval_men_patterns(s);
    found += v != 0;
    return v;
  }, [] { return false; });
  EXPECT_EQ(compared, kPositions);
  EXPECT_GT(found, 1000);
}

TEST(TermSymmetry, DiagonalBlockade) {
  // Few pieces: kings of one side, a handful of men of each, so that the patterns do occur.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> square(1, 32), count(1, 4);
  int held = 0;
  for (int i = 0; i < kPositions; ++i) {
    std::memset(board + 1, EMPTY, 32);
    const int kings = count(rng) / 2 + 1, enemy = count(rng), own = count(rng) - 1;
    for (int k = 0; k < kings; ++k) board[square(rng)] = WHITE_KING;
    for (int k = 0; k < enemy; ++k) {
      const int s = square(rng);
      if (s <= 28) board[s] = BLACK_MAN;
    }
    for (int k = 0; k < own; ++k) {
      const int s = square(rng);
      if (s >= 5) board[s] = WHITE_MAN;
    }
    term_test::recount();
    const int men = piece_count[BLACK_MAN];
    const int here = recognise_diagonal_blockade(men, 0);
    turn_board();
    const int there = recognise_diagonal_blockade(men, 1);
    ASSERT_EQ(here, -there);
    held += here != 0;
  }
  EXPECT_GT(held, 100);
}

}  // namespace
