// The shipped lessons, exercises and problems: every file replayed through the move generator,
// every stated solution proved, and the source reader's errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "endgame_db.h"
#include "files.h"
#include "game_record.h"
#include "lesson_source.h"
#include "win_proof.h"

namespace fs = std::filesystem;

namespace {

constexpr int kProofDepth = 24;  // half-moves beyond the stated line's end that a proof may search

std::vector<Lesson> shipped_lessons() {
  std::vector<fs::path> sources;
  for (const auto& e : fs::directory_iterator(LESSON_SOURCE_DIR))
    if (e.path().extension() == ".txt") sources.push_back(e.path());
  std::sort(sources.begin(), sources.end());
  std::vector<Lesson> lessons;
  for (const fs::path& p : sources) {
    std::vector<std::string> lines;
    EXPECT_TRUE(read_text_lines(p.string(), lines)) << p;
    Lesson l;
    std::string error;
    EXPECT_TRUE(parse_lesson(p.stem().string(), lines, l, error)) << error;
    lessons.push_back(l);
  }
  return lessons;
}

std::string problem_file(const Lesson& l, const char* extension) {
  return std::string(ARDENIX_DIR) + "/Problemes/" + l.name + extension;
}

int count_of(const PieceCode* squares, PieceCode a, PieceCode b) {
  return int(std::count(squares, squares + 32, a) + std::count(squares, squares + 32, b));
}

// A position a game can reach: at most 12 pieces a side, no man on its own crowning row.
void expect_legal_position(const PieceCode* squares, const std::string& where) {
  EXPECT_LE(count_of(squares, WHITE_MAN, WHITE_KING), 12) << where;
  EXPECT_LE(count_of(squares, BLACK_MAN, BLACK_KING), 12) << where;
  for (int s = 1; s <= 4; ++s) EXPECT_NE(squares[s - 1], WHITE_MAN) << where << " square " << s;
  for (int s = 29; s <= 32; ++s) EXPECT_NE(squares[s - 1], BLACK_MAN) << where << " square " << s;
  for (int s = 0; s < 32; ++s) EXPECT_LE(squares[s], BLACK_KING) << where;
}

class ShippedLessons : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    old_dir_ = fs::current_path();
    fs::current_path(ARDENIX_DIR);
    load_endgame_databases();
    fs::current_path(old_dir_);
  }
  static inline fs::path old_dir_;
};

// Every entry of every shipped game file follows from the one before by a legal move: the
// move's squares and capture count as recorded, and the position after it.
TEST_F(ShippedLessons, EveryRecordedMoveIsLegal) {
  const auto lessons = shipped_lessons();
  ASSERT_FALSE(lessons.empty());
  for (const Lesson& l : lessons) {
    SCOPED_TRACE(l.name);
    std::memset(game_record, 0, sizeof game_record);
    game_record[0].lead = 99;
    load_game(problem_file(l, ".dam").c_str());
    ASSERT_NE(game_record[0].lead, 99) << "not loaded";
    const int len = game_record[0].lead;
    EXPECT_EQ(len, int(l.moves.size()));
    EXPECT_EQ(game_ply, 0);
    EXPECT_EQ(side_to_move, l.side);
    EXPECT_EQ(level_number, 5);
    EXPECT_EQ(ui_language, 0);
    EXPECT_EQ(0, std::memcmp(game_record[0].squares, l.start + 1, 32));

    Side side = side_to_move;
    for (int k = 1; k <= len; ++k) {
      const GameRecordEntry &before = game_record[k - 1], &after = game_record[k];
      const std::string where = "entry " + std::to_string(k - 1);
      expect_legal_position(before.squares, where);
      PieceCode b[33] = {OFF_BOARD};
      std::memcpy(b + 1, before.squares, 32);
      bool found = false;
      for (const MoveRecord& m : legal_moves(b, side)) {
        if (m.from != after.from || m.to != after.to || m.capture_count != after.captured) continue;
        PieceCode next[33];
        std::memcpy(next, b, sizeof next);
        play_on_board(m, next);
        found = found || std::memcmp(next + 1, after.squares, 32) == 0;
      }
      EXPECT_TRUE(found) << "move " << k << " " << square_names[after.from] << "-" << square_names[after.to];
      side = Side(1 - side);
    }
    expect_legal_position(game_record[len].squares, "end");
  }
}

TEST_F(ShippedLessons, CommentaryStartsWithTheTitleAndExplains) {
  for (const Lesson& l : shipped_lessons()) {
    SCOPED_TRACE(l.name);
    std::vector<std::string> lines;
    ASSERT_TRUE(read_text_lines(problem_file(l, ".damt"), lines));
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], l.title);
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines, commentary_lines(l));
    EXPECT_FALSE(l.commentary.empty());
  }
}

// An exercise or a problem states a winning line: after each of the winner's moves in it, the
// win is forced against every defence, and the line itself ends in a won position.
TEST_F(ShippedLessons, EveryStatedWinIsProved) {
  for (const Lesson& l : shipped_lessons()) {
    SCOPED_TRACE(l.name);
    if (l.kind != "leçon") {
      EXPECT_EQ(l.aim, Lesson::WIN) << "an exercise or problem states a win";
    }
    if (l.aim != Lesson::WIN) continue;
    const Side winner = l.side;
    PieceCode b[33];
    std::memcpy(b, l.start, sizeof b);
    Side side = l.side;
    WinProof proof;
    for (size_t i = 0; i < l.moves.size(); ++i) {
      play_on_board(l.moves[i], b);
      side = Side(1 - side);
      if (side == winner) continue;
      const int depth = int(l.moves.size() - i) + kProofDepth;
      EXPECT_TRUE(proof.wins(b, side, winner, depth)) << "after move " << i + 1 << " " << move_text(l.moves[i]);
    }
    EXPECT_TRUE(proof.wins(b, side, winner, kProofDepth)) << "the line's end";
  }
}

TEST_F(ShippedLessons, StatedDrawsEndInADrawnTablePosition) {
  for (const Lesson& l : shipped_lessons()) {
    if (l.aim != Lesson::DRAW) continue;
    SCOPED_TRACE(l.name);
    PieceCode b[33];
    std::memcpy(b, l.start, sizeof b);
    Side side = l.side;
    for (const MoveRecord& m : l.moves) {
      play_on_board(m, b);
      side = Side(1 - side);
    }
    const EndgameSlot slot = endgame_slot(b, side);
    ASSERT_NE(slot.table, DB_NONE);
    ASSERT_TRUE(endgame_table_usable(slot.table));
    EXPECT_EQ(endgame_table(slot.table)[slot.index], 0);
  }
}

// The prover itself, on positions whose verdict is known.
TEST(WinProofTest, KnownVerdicts) {
  const struct {
    const char *white, *black;
    bool white_wins;
  } cases[] = {
      {"c3", "", true},             // no black piece
      {"a1 c1", "b2", true},        // Black to move: blocked, the man on b2 cannot move
      {"b4 d4", "c5", false},       // Black to move captures
      {"c3", "f6", false},          // one man each, far apart: nothing forced in the depth
  };
  for (const auto& c : cases) {
    Lesson l;
    std::string error;
    const std::vector<std::string> lines = {"titre: t", "genre: leçon", std::string("blancs: ") + c.white,
                                            std::string("noirs: ") + c.black, "trait: noirs"};
    ASSERT_TRUE(parse_lesson("case", lines, l, error)) << error;
    WinProof proof;
    EXPECT_EQ(proof.wins(l.start, BLACK, WHITE, 4), c.white_wins) << c.white << " / " << c.black;
  }
}

TEST(LessonSource, ReadsAPositionALineAndTheCommentary) {
  const std::vector<std::string> lines = {
      "# a comment", "titre: Essai", "genre: exercice", "blancs: Da1", "noirs: e5 g5",
      "coups: a1xf6xh4", "but: gain", "commentaire:", "Première ligne", "", "Dernière ligne", "", ""};
  Lesson l;
  std::string error;
  ASSERT_TRUE(parse_lesson("essai", lines, l, error)) << error;
  EXPECT_EQ(l.title, "Essai");
  EXPECT_EQ(l.kind, "exercice");
  EXPECT_EQ(l.aim, Lesson::WIN);
  EXPECT_EQ(l.start[29], WHITE_KING);
  EXPECT_EQ(l.start[15], BLACK_MAN);
  ASSERT_EQ(l.moves.size(), 1u);
  EXPECT_EQ(move_text(l.moves[0]), "a1xh4");
  EXPECT_EQ(l.moves[0].capture_count, 2);
  EXPECT_EQ(l.commentary, (std::vector<std::string>{"Première ligne", "", "Dernière ligne"}));
}

TEST(LessonSource, RefusesFaultySources) {
  const std::vector<std::string> head = {"titre: t", "genre: leçon", "blancs: Da1 c1", "noirs: e5 g5"};
  const struct {
    std::vector<std::string> extra;
    const char* message;
  } cases[] = {
      {{"coups: c1-d2"}, "not legal"},        // the capture is due
      {{"coups: a1xg7"}, "not legal"},        // only the longer capture is allowed
      {{"coups: a1xg7xh4"}, "not legal"},     // g7 is not behind e5 on the way to g5
      {{"coups: a1-z9"}, "no square"},
      {{"auteur: x"}, "unknown key"},
      {{"but: perte"}, "unknown aim"},
      {{"trait: rouges"}, "side to move"},
      {{"noirs: e5"}, "doubled"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = head;
    lines.insert(lines.end(), c.extra.begin(), c.extra.end());
    Lesson l;
    std::string error;
    EXPECT_FALSE(parse_lesson("faulty", lines, l, error)) << c.extra[0];
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  Lesson l;
  std::string error;
  EXPECT_FALSE(parse_lesson("faulty", {"titre: t", "genre: leçon"}, l, error));
  EXPECT_FALSE(parse_lesson("faulty", {"titre: t", "genre: roman", "position: départ"}, l, error));
}

}  // namespace
