// The shipped opening lists: every line legal move by move as the lookup reads it, within the
// book's depth, and not losing material by the search; the build keeps a player's lists.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "book_search.h"
#include "book_source.h"
#include "opening_book.h"
#include "perft.h"
#include "position_text.h"

namespace fs = std::filesystem;

namespace {

// Strips the carriage return but keeps trailing blanks, which belong to the line's text. A file
// that cannot be opened gives an empty list, so callers that need lines must check for that.
std::vector<std::string> lines_of(const fs::path& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  return lines;
}

const char* const kLists[] = {"ouvert_b.ouv",          "ouvert_n.ouv",          "Parametres/Ardenix_b.ouv",
                              "Parametres/Ardenix_n.ouv", "Parametres/Solide_b.ouv", "Parametres/Solide_n.ouv",
                              "Parametres/Vif_b.ouv",     "Parametres/Vif_n.ouv"};

// Why the line is not a legal game from the start, or empty.
std::string replay_fault(const std::string& line, std::vector<MoveRecord>* played) {
  alloc_move_lists();
  set_initial_position(board);
  Side side = WHITE;
  for (const OpeningMove& m : read_opening_line(line)) {
    // The moves are read from row 2 of move_list below, so this ply and that row must change
    // together.
    search_ply = 2;
    const int n = generate_moves(side);
    const MoveRecord* found = nullptr;
    // The loop does not stop at a match: if several moves share both squares, the last one listed
    // is played.
    for (int i = 0; i < n; ++i)
      if (move_list[2][i].from == m.from && move_list[2][i].to == m.to) found = &move_list[2][i];
    if (!found) return "illegal move " + format_opening_move(m.from, m.to) + "after " + std::to_string(played->size());
    played->push_back(*found);
    play_on_board(*found);
    side = Side(1 - side);
  }
  return {};
}

TEST(ShippedBook, EveryLineIsLegalMoveByMoveAndWithinTheBooksDepth) {
  for (const char* name : kLists) {
    const std::vector<std::string> lines = lines_of(fs::path(OPENINGS_DIR) / name);
    EXPECT_FALSE(lines.empty()) << name;
    for (const std::string& line : lines) {
      std::vector<MoveRecord> played;
      EXPECT_EQ(replay_fault(line, &played), "") << name << ": " << line;
      // Counted in half-moves, so a line holds four to eight moves a side.
      EXPECT_GE(played.size(), 8u) << name << ": " << line;
      EXPECT_LE(played.size(), 16u) << name << ": " << line;
    }
  }
}

TEST(ShippedBook, TheSourceHasNoErrorAndTheLibrariesShareTheWholeBook) {
  for (const char* colour : {"b", "n"}) {
    const BookSource source = read_book_source(std::string(OPENINGS_SOURCE) + (colour[0] == 'b' ? "/blancs.txt" : "/noirs.txt"));
    EXPECT_TRUE(source.errors.empty()) << (source.errors.empty() ? "" : source.errors[0]);
    const fs::path dir = fs::path(OPENINGS_DIR);
    // Sets, so neither the order of lines nor a repeated line matters. A line may be in both
    // styles, but one found in neither, or in a style and not in the whole book, fails.
    std::set<std::string> whole, styles;
    for (const std::string& l : lines_of(dir / (std::string("ouvert_") + colour + ".ouv"))) whole.insert(l);
    for (const char* lib : {"Solide", "Vif"})
      for (const std::string& l : lines_of(dir / "Parametres" / (std::string(lib) + "_" + colour + ".ouv"))) styles.insert(l);
    EXPECT_EQ(whole, styles) << colour;
    std::set<std::string> library;
    for (const std::string& l : lines_of(dir / "Parametres" / (std::string("Ardenix_") + colour + ".ouv"))) library.insert(l);
    EXPECT_EQ(whole, library) << colour;
  }
}

// The score for the book's side after each of its moves and at the end of every line.
TEST(ShippedBook, NoLineLosesMaterialWithinTheSearchsReach) {
  ASSERT_TRUE(start_book_search(ARDENIX_DIR));
  for (const char* colour : {"b", "n"}) {
    const Side book_side = colour[0] == 'b' ? WHITE : BLACK;
    // Lines with the same opening moves reach the same positions; the key holds the side to move
    // as well, and each position is searched once for a colour.
    std::set<std::string> checked;  // positions already found sound
    for (const std::string& line : lines_of(fs::path(OPENINGS_DIR) / (std::string("ouvert_") + colour + ".ouv"))) {
      std::vector<MoveRecord> played;
      ASSERT_EQ(replay_fault(line, &played), "");
      for (size_t ply = 1; ply <= played.size(); ++ply) {
        // Half-move 1 is White's, so White's book is scored after 1, 3, 5 and so on, Black's after
        // 2, 4, 6. The last half-move is scored whoever made it: a White line of 8 is scored after
        // 1, 3, 5, 7 and 8.
        if (Side((ply - 1) % 2) != book_side && ply != played.size()) continue;
        // This puts the position on the global board, so it must come before the key is formatted
        // from that board.
        const Side to_move = play_line_prefix(played, ply);
        if (!checked.insert(format_position(board, to_move)).second) continue;
        // The bound is strict: a score of exactly -kMaterialLoss already fails.
        EXPECT_GT(book_side_score(to_move, book_side, 7), -kMaterialLoss) << colour << ": " << line << " after move " << ply;
      }
    }
  }
}

TEST(ShippedBook, TheBuildKeepsTheListsAPlayerHasAndRestoresMissingOnes) {
  // The process number keeps two runs at the same time out of each other's directory.
  const fs::path program = fs::temp_directory_path() / ("ardenix_book_" + std::to_string(::getpid()));
  fs::create_directories(program);
  { std::ofstream(program / "ouvert_b.ouv") << "22-18 \r\n"; }
  // The block above closes its file, so the one-line list is on disk before the command runs. The
  // output directory lies inside the program directory, and one removal at the end clears both.
  const std::string cmd = std::string(MAKE_OPENINGS) + " " + OPENINGS_SOURCE + " " + (program / "out").string() + " " + program.string();
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  // The player's single line must survive instead of the shipped list; its carriage return is gone
  // because lines_of strips it.
  EXPECT_EQ(lines_of(program / "ouvert_b.ouv"), std::vector<std::string>{"22-18 "});
  EXPECT_EQ(lines_of(program / "ouvert_n.ouv"), lines_of(fs::path(OPENINGS_DIR) / "ouvert_n.ouv"));
  // The test never made the Parametres directory, so the build has to create it as well as the
  // file.
  EXPECT_TRUE(fs::exists(program / "Parametres" / "Vif.ovv"));
  fs::remove_all(program);
}

}  // namespace
