/*
 * Runs import_text_games on small game files written to the test's own folder and checks what it
 * leaves in the import globals: the two names, the half-moves as from/to squares, and
 * import_choice. The chooser dialog is replaced by hooks in engine_host that record into one
 * file-wide object, and the wait hook answers for the user. A file with one game goes straight to
 * its moves; with several, the games are listed, the chooser is shown, the wait sets
 * import_choice, and that game is read. The globals outlive a test, so the fixture sets known old
 * values before the import.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "game_record.h"
#include "host.h"
#include "test_files.h"
#include "text_import.h"

using namespace test_files;

namespace {

// The chooser as the host shows it: its lines, whether it is up, and the answer a user gives.
struct FakeChooser {
  std::vector<std::string> lines;
  bool shown = false;
  int times_shown = 0;
  int answer = 0;  // what ListeOK or ListeCancel sets
};
FakeChooser chooser;

using Moves = std::vector<std::pair<int, int>>;

// Reads just the first import_count entries, so leftovers of a longer earlier import beyond that
// count don't matter.
Moves imported_moves() {
  Moves m;
  for (int i = 0; i < import_count; ++i) m.emplace_back(import_from[i], import_to[i]);
  return m;
}

class TextImport : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    // The hooks below capture nothing and write to this shared object, so the lines, counts and
    // answer of an earlier test have to go first.
    chooser = {};
    engine_host.clear_import_list = [] { chooser.lines.clear(); };
    engine_host.add_import_line = [](const char* t) { chooser.lines.emplace_back(t); };
    engine_host.show_import_chooser = [](bool shown) {
      chooser.shown = shown;
      // Adds 1 when shown and 0 when hidden, so hiding the chooser does not count as a showing.
      chooser.times_shown += shown;
    };
    engine_host.wait_messages = [] {
      // A failed assertion returns from the hook before the answer is set: waiting with the
      // chooser down would leave the user nothing to answer.
      ASSERT_TRUE(chooser.shown);
      import_choice = chooser.answer;
    };
    import_count = 0;
    // Recognisable old names let a test tell an import that left them alone from one that
    // overwrote or emptied them.
    std::strcpy(white_name, "old white");
    std::strcpy(black_name, "old black");
  }
  void TearDown() override {
    engine_host.clear_import_list = nullptr;
    engine_host.add_import_line = nullptr;
    engine_host.show_import_chooser = nullptr;
    engine_host.wait_messages = nullptr;
    FileTest::TearDown();
  }
  bool import(const std::string& content) {
    const auto path = dir / "game.txt";
    // Written as bytes, so line ends and zero bytes in the content reach the file unchanged.
    write_bytes(path, std::vector<uint8_t>(content.begin(), content.end()));
    return import_text_games(path.c_str());
  }
};

const char* const kTwoGames =
    "Anne-Bruno  2-0\r\nArdenix144\r\n 1.c3-d4 f6-g5   2.b2-c3 g7-f6  \r\n"
    "\r\n"
    "Chloe-Denis \r\nArdenix144\r\n 1.e3-f4 b6-a5  \r\n";

TEST_F(TextImport, OneGameIsReadWithoutTheChooser) {
  ASSERT_TRUE(import("Anne-Bruno  2-0\r\nArdenix144\r\n 1.c3-d4 f6-g5   2.b2-c3 g7-f6  \r\n"));
  EXPECT_EQ(chooser.times_shown, 0);
  EXPECT_FALSE(chooser.shown);
  EXPECT_EQ(import_choice, 0);
  EXPECT_STREQ(white_name, "Anne");
  EXPECT_STREQ(black_name, "Bruno");
  // Squares are numbered 1 to 32 from the eighth rank down, four to a rank: c3 is the second dark
  // square of the sixth row, 5 * 4 + 2 = 22.
  EXPECT_EQ(imported_moves(), (Moves{{22, 18}, {11, 16}, {25, 22}, {8, 11}}));
}

TEST_F(TextImport, TwoGamesAreOfferedAndTheChosenOneIsRead) {
  // The answer counts from 0 while the listed lines count from 1, so 1 picks the line " 2:Chloe".
  chooser.answer = 1;
  ASSERT_TRUE(import(kTwoGames));
  EXPECT_EQ(chooser.times_shown, 1);
  EXPECT_FALSE(chooser.shown);
  ASSERT_EQ(chooser.lines.size(), 2u);
  EXPECT_EQ(chooser.lines[0], " 1:Anne                Bruno               ");
  EXPECT_EQ(chooser.lines[1], " 2:Chloe               Denis               ");
  EXPECT_STREQ(white_name, "Chloe");
  EXPECT_STREQ(black_name, "Denis");  // no result: the export's blank after the name is dropped
  EXPECT_EQ(imported_moves(), (Moves{{23, 19}, {9, 13}}));
}

TEST_F(TextImport, CancelOrNoLineKeepsThePreviousResults) {
  chooser.answer = 0;
  // A first successful import gives the cancelled ones something to preserve: Anne's game must
  // survive both refusals.
  ASSERT_TRUE(import(kTwoGames));
  const Moves before = imported_moves();
  for (int answer : {kImportCancelled, kImportNoLine}) {
    SCOPED_TRACE(answer);
    chooser.answer = answer;
    EXPECT_FALSE(import(kTwoGames));
    EXPECT_EQ(import_choice, answer);
    EXPECT_FALSE(chooser.shown);
    EXPECT_EQ(imported_moves(), before);
    EXPECT_STREQ(white_name, "Anne");
    EXPECT_STREQ(black_name, "Bruno");
  }
}

TEST_F(TextImport, ACommandLeavingTheWaitHidesTheChooser) {
  struct Restart {};
  // The hook throws before setting any answer, so the cancelled value and the hidden chooser must
  // both come from the import itself as the exception passes through.
  engine_host.wait_messages = [] { throw Restart{}; };
  EXPECT_THROW(import(kTwoGames), Restart);
  EXPECT_FALSE(chooser.shown);
  EXPECT_EQ(import_choice, kImportCancelled);
  EXPECT_STREQ(white_name, "old white");
}

TEST_F(TextImport, AFileThatCannotBeOpenedGivesTheBoxAndChangesNothing) {
  import_from[0] = 22, import_to[0] = 18, import_count = 2;
  // Called directly, because the import helper would create the file first.
  EXPECT_FALSE(import_text_games((dir / "missing.txt").c_str()));
  EXPECT_EQ(boxes, (std::vector<std::string>{"Erreur: Impossible d'ouvrir ce fichier"}));
  // SetUp does not reset import_choice. After the preceding test in the same process it still
  // holds kImportCancelled, so the import has to set 0 even when the file does not open.
  EXPECT_EQ(import_choice, 0);
  EXPECT_EQ(import_count, 2);
  EXPECT_STREQ(white_name, "old white");
}

// Moves are read as text, not played on a board: numbering may start at 7, and one case moves
// c3-d4 twice. A capture keeps its start and last landing, so C3-E5-G3 gives 22 to 24.
TEST_F(TextImport, MovePairsInTheirWrittenForms) {
  struct Case {
    const char* pairs;
    Moves moves;
  } cases[] = {
      {" 7.c3-d4 f6-e5", {{22, 18}, {11, 15}}},
      {" 7.c3xe5 f6-g5", {{22, 15}, {11, 16}}},
      {" 7. c3-d4 f6-e5", {{22, 18}, {11, 15}}},        // a blank after the point
      {" 7.C3-E5-G3 F6-G5", {{22, 24}, {11, 16}}},      // every landing written
      {" 7.C3-D4 f6-e5", {{22, 18}, {11, 15}}},         // each half-move in its own case
      {" 7.c3-d4", {{22, 18}, {0, 0}}},                 // ends with White's move
      {" 7.c3-d4 f6-e5   8.c3-d4\r\n", {{22, 18}, {11, 15}, {22, 18}, {0, 0}}},
      {" 7.z9-d4 f6-e5", {{0, 0}, {11, 15}}},           // not a square
      {" 1.c3-d4 f6-e5  2.b2-c3 g7-f6  3.a3-b4 h6-g5  4.c1-b2 d6-c5\r\n 5.d4xb6 a7xc5",
       {{22, 18}, {11, 15}, {25, 22}, {8, 11}, {21, 17}, {12, 16}, {30, 25}, {10, 14}, {18, 9}, {5, 14}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pairs);
    ASSERT_TRUE(import(std::string("A-B \r\nArdenix144\r\n") + c.pairs));
    EXPECT_EQ(imported_moves(), c.moves);
    // A missing Black move is stored as {0, 0}, so White's half-moves stay at even indexes.
    EXPECT_EQ(import_count % 2, 0);
  }
}

// Names hold at most 19 bytes. A cut that ends on a blank drops it, so "Anne Marie Charlot "
// becomes 18 bytes; ten two-byte letters make 20, and the cut falls back to nine rather than split
// one.
TEST_F(TextImport, HeaderForms) {
  struct Case {
    const char* header;
    const char* white;
    const char* black;
  } cases[] = {
      {"Anne-Bruno  2-0", "Anne", "Bruno"},
      {"Anne-Bruno  1-1", "Anne", "Bruno"},
      {"Anne-Bruno ", "Anne", "Bruno"},  // the export's header without a result
      {"Anne - Bruno  0-2", "Anne", "Bruno"},
      {" Anne Marie-Bruno Roy ", "Anne Marie", "Bruno Roy"},  // blanks inside a name stay
      {"Anne Marie Charlot Dupont-Bruno", "Anne Marie Charlot", "Bruno"},  // cut at a blank
      {"Anne-Bruno", "Anne", "Bruno"},
      {"Anne Marie Charlotte Dupont-Bruno", "Anne Marie Charlott", "Bruno"},  // 25: cut to 19
      {"[Anne]-[Bruno]", "[Anne]", "[Bruno]"},
      {"Anne", "Anne", ""},  // no Black name on the line
      {"Jérôme Éluard-Zoë", "Jérôme Éluard", "Zoë"},
      {"ÉÉÉÉÉÉÉÉÉÉ-Bruno", "ÉÉÉÉÉÉÉÉÉ", "Bruno"},  // 20 bytes of names: cut at a character
      {"\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80-B",
       "\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80\x80", "B"},  // no UTF-8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    ASSERT_TRUE(import(std::string(c.header) + "\r\nArdenix144\r\n 1.c3-d4 f6-e5  \r\n"));
    EXPECT_STREQ(white_name, c.white);
    EXPECT_STREQ(black_name, c.black);
    // The same moves are expected under every header, so an odd name line must not disturb the
    // reading of the lines after it.
    EXPECT_EQ(imported_moves(), (Moves{{22, 18}, {11, 15}}));
  }
}

TEST_F(TextImport, EveryLineEndAndAMissingHeaderReadTheSameMoves) {
  const Moves expected{{22, 18}, {11, 15}, {25, 22}, {8, 11}};
  for (const char* eol : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(testing::PrintToString(eol));
    const std::string e = eol;
    ASSERT_TRUE(import("Anne-Bruno " + e + "Ardenix144" + e + " 1.c3-d4 f6-e5   2.b2-c3 g7-f6  " + e));
    EXPECT_EQ(imported_moves(), expected);
    EXPECT_STREQ(black_name, "Bruno");

    chooser.answer = 1;
    // Two line ends in a row stand between the games, while a single one inside a game must not
    // split it, whichever form of line end is used.
    ASSERT_TRUE(import("Anne-Bruno" + e + " 1.e3-f4" + e + e + "Chloe-Denis" + e + " 1.c3-d4 f6-e5" + e));
    EXPECT_EQ(chooser.lines.size(), 2u);
    EXPECT_STREQ(white_name, "Chloe");
    EXPECT_EQ(imported_moves(), (Moves{{22, 18}, {11, 15}}));

    ASSERT_TRUE(import(" 1.c3-d4 f6-e5" + e + " 2.b2-c3 g7-f6" + e));
    // Without a header the names become empty instead of keeping Chloe and Denis from the import
    // before.
    EXPECT_STREQ(white_name, "");
    EXPECT_STREQ(black_name, "");
    EXPECT_EQ(imported_moves(), expected);
  }
}

TEST_F(TextImport, LongFilesAreCut) {
  std::string many;
  for (int g = 0; g < 60; ++g) {
    const std::string n = std::to_string(g);
    many += "W" + n + "-B" + n + " \r\n 1.c3-d4 f6-e5\r\n\r\n";
  }
  // Sixty games are written and fifty are listed; 49 is the last valid choice, the game W49.
  chooser.answer = 49;
  ASSERT_TRUE(import(many));
  EXPECT_EQ(chooser.lines.size(), size_t(kImportMaxGames));
  EXPECT_EQ(chooser.lines.back().substr(0, 6), "50:W49");
  EXPECT_STREQ(white_name, "W49");

  std::string long_game = "A-B \r\n";
  // 200 pairs make 400 half-moves, more than the arrays take. The last one kept starts on 11,
  // Black's f6, so the cut falls after a whole pair.
  for (int pair = 1; pair <= 200; ++pair) long_game += std::to_string(pair) + ".c3-d4 f6-e5  ";
  ASSERT_TRUE(import(long_game));
  EXPECT_EQ(import_count, kImportMaxHalfMoves);
  EXPECT_EQ(import_from[kImportMaxHalfMoves - 1], 11);

  // Past the first 64000 bytes nothing is read: the move there is lost.
  std::string padded = "A-B \r\n 1.c3-d4 f6-e5";
  padded.append(64000, ' ');
  padded += " 2.b2-c3 g7-f6\r\n";
  ASSERT_TRUE(import(padded));
  EXPECT_EQ(imported_moves(), (Moves{{22, 18}, {11, 15}}));
}

TEST_F(TextImport, ForeignBytesNeverReadPastTheText) {
  std::string binary;
  // A fixed formula gives the same bytes on every run, and 70000 of them exceed the 64000 that are
  // read.
  for (int i = 0; i < 70000; ++i) binary += char((i * 7919 + i / 13) & 0xFF);
  chooser.answer = 0;
  import(binary);
  EXPECT_LE(import_count, kImportMaxHalfMoves);
  for (int i = 0; i < import_count; ++i) {
    // 0 stands for a square that could not be read, and 32 is the highest real one.
    EXPECT_LE(import_from[i], 32);
    EXPECT_LE(import_to[i], 32);
  }
  EXPECT_LT(std::strlen(white_name), size_t(kNameSize));
  EXPECT_TRUE(import(""));
  EXPECT_EQ(import_count, 0);
  // The explicit length keeps the zero byte after Anne, and also takes in the literal's closing
  // zero. The inner one is read as "?" and does not end the text, so the move after it is still
  // found.
  EXPECT_TRUE(import(std::string("Anne\0-Bruno \r\n 1.c3-d4", 23)));
  EXPECT_STREQ(white_name, "Anne?");
  EXPECT_EQ(imported_moves(), (Moves{{22, 18}, {0, 0}}));
}

}  // namespace
