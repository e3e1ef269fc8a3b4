// The opening-list reader and the book lookup: lines come back cut and without line ends, and the
// moves found from a few positions of the game record are bounded and on the board for White.
#include <cstring>

#include "fuzz_sandbox.h"
#include "game_record.h"
#include "host.h"
#include "opening_book.h"

namespace {

// The record holds the first moves of the list's first line (so lookups follow it), or nothing.
void play_line(const std::vector<std::string>& lines, int moves) {
  std::memset(game_record, 0, sizeof game_record);
  if (lines.empty()) return;
  const std::vector<OpeningMove> line = read_opening_line(lines[0]);
  for (int i = 0; i < moves && i < int(line.size()) && i + 1 < kRecordEntries; ++i) {
    game_record[i + 1].from = Square(line[size_t(i)].from);
    game_record[i + 1].to = Square(line[size_t(i)].to);
  }
}

void check_candidates(Side side) {
  FUZZ_CHECK(book_count >= 0 && book_count <= kMaxBookMoves);
  for (int i = 0; i < book_count; ++i) {
    // A Black candidate off the board is kept: the search matches candidates against legal moves.
    const int top = side == WHITE ? 32 : 99;
    FUZZ_CHECK(book_from[i] >= 1 && book_from[i] <= top);
    FUZZ_CHECK(book_to[i] >= 1 && book_to[i] <= top);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz_folder() + "/ouvert_b.ouv";
  write_input(path, data, size);
  std::vector<std::string> lines = {"kept when refused"};
  FUZZ_CHECK(!read_opening_list(fuzz_folder() + "/absent.ouv", lines) && lines.size() == 1);
  FUZZ_CHECK(read_opening_list(path, lines));
  for (const std::string& l : lines) FUZZ_CHECK(l.size() <= kMaxOpeningLineLength && l.find('\n') == std::string::npos);

  for (const int ply : {0, 1, 2, 5, 41}) {
    play_line(lines, ply);
    for (const Side side : {WHITE, BLACK}) {
      lookup_book_moves(lines, side, ply);
      check_candidates(side);
    }
  }
  return 0;
}
