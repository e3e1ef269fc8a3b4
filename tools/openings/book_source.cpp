/*
 * Converts book lines between text and moves that the generator has confirmed. Reading replays
 * each line from the initial position on the engine's shared board: a word is matched against the
 * legal moves, then played, so the next word is judged in the right position. Problems are
 * collected in errors and reading goes on, so callers must look at errors before relying on lines.
 * Both reading and play_line_prefix overwrite the board.
 */
#include "book_source.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "opening_book.h"
#include "perft.h"

namespace {

std::string trimmed(const std::string& s) {
  // The carriage return is stripped too, so sources with Windows line ends read the same.
  const size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// The legal move of side from the position on board written as word, or why there is none.
bool legal_move_of(const std::string& word, Side side, MoveRecord* out, std::string* why) {
  // In "d4:b6" the separator is at index 2, which leaves "d4" before it and "b6" after it.
  const size_t sep = word.find_first_of("-:x");
  if (sep == std::string::npos) {
    *why = "no separator in '" + word + "'";
    return false;
  }
  const int from = square_of_name(word.substr(0, sep)), to = square_of_name(word.substr(sep + 1));
  if (!from || !to) {
    *why = "bad square in '" + word + "'";
    return false;
  }
  // search_ply selects the list that generate_moves fills, so it must agree with the move_list[2]
  // read below.
  search_ply = 2;
  const int n = generate_moves(side);
  for (int i = 0; i < n; ++i) {
    const MoveRecord& m = move_list[2][i];
    // Only the two end squares are compared. If several captures share them, the first one
    // generated is taken.
    if (m.from != from || m.to != to) continue;
    // The separator must agree with the kind of move, so a capture written by mistake as a quiet
    // move is reported instead of accepted.
    if ((m.capture_count > 0) != (word[sep] != '-')) {
      *why = "'" + word + "' is " + (m.capture_count ? "a capture: write it with ':'" : "no capture: write it with '-'");
      return false;
    }
    *out = m;
    return true;
  }
  *why = "'" + word + "' is not a legal move here";
  return false;
}

}  // namespace

// Squares are numbered from 1, which leaves 0 free to mean no square.
int square_of_name(const std::string& name) {
  for (int s = 1; s <= 32; ++s)
    if (name == square_names[s]) return s;
  return 0;
}

// Starts from the initial position each time, so the result does not depend on what was on the
// board. A count beyond the line's end plays the whole line.
Side play_line_prefix(const std::vector<MoveRecord>& line, size_t count) {
  set_initial_position(board);
  Side side = WHITE;
  for (size_t i = 0; i < count && i < line.size(); ++i) {
    play_on_board(line[i]);
    side = Side(1 - side);
  }
  return side;
}

std::string list_line_of(const std::vector<MoveRecord>& moves) {
  std::string s;
  for (const MoveRecord& m : moves) s += format_opening_move(m.from, m.to);
  return s;
}

// Writes the separators that legal_move_of expects, so the text can be read back as a source line.
std::string notation_of(const std::vector<MoveRecord>& moves) {
  std::string s;
  for (const MoveRecord& m : moves) {
    if (!s.empty()) s += ' ';
    s += std::string(square_names[m.from]) + (m.capture_count ? ":" : "-") + square_names[m.to];
  }
  return s;
}

BookSource read_book_source(const std::string& path) {
  BookSource book;
  std::ifstream in(path);
  if (!in) {
    book.errors.push_back(path + ": cannot be read");
    return book;
  }
  // The move lists must exist before legal_move_of generates into them.
  alloc_move_lists();
  std::string opening, style, text;
  // Blank lines and comments are counted as well, so number is the line's true place in the file;
  // messages and source_line rely on it.
  for (int number = 1; std::getline(in, text); ++number) {
    const std::string line = trimmed(text);
    const std::string where = path + ":" + std::to_string(number) + ": ";
    if (line.empty() || line[0] == '#') continue;
    // The size test keeps a bare "====" from opening a nameless block.
    if (line.size() > 4 && line.starts_with("==") && line.ends_with("==")) {
      opening = trimmed(line.substr(2, line.size() - 4));
      // A style does not carry over: each opening must state its own before its lines.
      style.clear();
      continue;
    }
    if (line.starts_with("style:")) {
      style = trimmed(line.substr(6));
      // An unknown style is reported but stays set, so the lines under it are still checked.
      if (style != "solide" && style != "vif") book.errors.push_back(where + "unknown style '" + style + "'");
      continue;
    }
    if (opening.empty() || style.empty()) {
      book.errors.push_back(where + "a line outside a named opening with its style");
      continue;
    }
    SourceLine entry{opening, style, {}, number};
    std::istringstream words(line);
    set_initial_position(board);
    Side side = WHITE;
    std::string word, why;
    bool ok = true;
    while (ok && words >> word) {
      MoveRecord m;
      ok = legal_move_of(word, side, &m, &why);
      // Later words make sense only after this move, so the line is given up at its first bad one.
      if (!ok) break;
      entry.moves.push_back(m);
      play_on_board(m);
      side = Side(1 - side);
    }
    // The failing move was not added, hence the + 1: a bad second word is reported as move 2.
    if (!ok)
      book.errors.push_back(where + "move " + std::to_string(entry.moves.size() + 1) + ": " + why);
    else if (int(entry.moves.size()) > kMaxOpeningLineMoves)
      book.errors.push_back(where + "longer than " + std::to_string(kMaxOpeningLineMoves) + " moves");
    else
      book.lines.push_back(std::move(entry));
  }
  return book;
}
