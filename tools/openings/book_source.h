// The opening book's readable source: named openings, each with a style and its lines of
// moves in the usual notation ("c3-d4", a capture "d4:b6"), checked against the move generator.
#pragma once
#include <string>
#include <vector>

#include "movegen.h"

struct SourceLine {
  std::string opening;  // the name of the opening it belongs to
  std::string style;    // "solide" or "vif"
  std::vector<MoveRecord> moves;
  int source_line = 0;
};

struct BookSource {
  std::vector<SourceLine> lines;
  std::vector<std::string> errors;  // "file:line: why"
};

// Reads a source: "== name ==" opens an opening, "style: solide|vif" gives its style, every
// other non-blank line not starting with "#" is one line of moves from the start position.
// Every move must be legal where it is played, a capture written with ":" or "x" and a quiet
// move with "-".
BookSource read_book_source(const std::string& path);

// The square of a name "a1".."h8" (dark squares only), 0 for anything else.
int square_of_name(const std::string& name);

// The position after the first count moves of line on board, side to move returned.
Side play_line_prefix(const std::vector<MoveRecord>& line, size_t count);

// The list line in the program's format: "%2d-%2d " per move.
std::string list_line_of(const std::vector<MoveRecord>& moves);

// The usual notation of a line: "c3-d4 d6-c5 d4:b6".
std::string notation_of(const std::vector<MoveRecord>& moves);
