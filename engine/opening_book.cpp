/*
 * Turns stored opening lines into candidate moves by replaying each line's text against the game
 * record. Two readers step one shared index through the text, first a from square and then a to
 * square, and a line that agrees with the half-moves played so far offers its next move.
 * Formatting goes the other way, from the record to text that the same readers accept.
 */
#include "opening_book.h"

#include <cstdio>

#include "files.h"
#include "game_record.h"
#include "host.h"

namespace {

// The character at i, or NUL past the end.
char at(const std::string& s, size_t i) { return i < s.size() ? s[i] : '\0'; }

// The decimal number at the start of s[i..i+width), a leading blank allowed; 0 without one.
int square_number(const std::string& s, size_t i, size_t width) {
  size_t k = i;
  const size_t end = i + width;
  if (k < end && at(s, k) == ' ') ++k;
  int value = 0;
  bool digits = false;
  for (; k < end && at(s, k) >= '0' && at(s, k) <= '9'; ++k) {
    value = value * 10 + (at(s, k) - '0');
    digits = true;
  }
  return digits ? value : 0;
}

// The square in the width characters at i; reading goes on step characters later.
int take_square(const std::string& s, size_t& i, size_t width, size_t step) {
  const int v = square_number(s, i, width);
  i += step;
  return v;
}

// A separator right after the first character means a one-digit square: "9-14" reads 9 and moves
// on 2, while "11-15" and " 9-14" read two characters and move on 3. Advancing by at least 2 each
// time is what ends the callers' loops.
int read_from_square(const std::string& s, size_t& i) {
  const char next = at(s, i + 1);
  return next == '-' || next == 'x' ? take_square(s, i, 1, 2) : take_square(s, i, 2, 3);
}

int read_to_square(const std::string& s, size_t& i) {
  if (i >= s.size()) return 0;
  if (s.size() - i == 1) return take_square(s, i, 1, 1);
  return at(s, i + 1) == ' ' ? take_square(s, i, 1, 2) : take_square(s, i, 2, 3);
}

bool takes_place(const OpeningMove& m, Side side) {
  if (side == WHITE) return m.from >= 1 && m.from <= 32 && m.to >= 1 && m.to <= 32;
  return m.from != 0 && m.to != 0;
}

void add_candidate(const OpeningMove& m, Side side) {
  if (!takes_place(m, side)) return;
  // Compares with the last candidate alone, so lines that offer the same move in succession add it
  // once.
  if (book_count > 0 && book_from[book_count - 1] == m.from && book_to[book_count - 1] == m.to) return;
  if (book_count >= kMaxBookMoves) return;
  book_from[book_count] = m.from;
  book_to[book_count] = m.to;
  ++book_count;
}

// Follows one line against the record and offers its move ply + 1.
void follow_line(const std::string& line, Side side, int ply) {
  size_t i = 0;
  for (int j = 1; i < line.size(); ++j) {
    OpeningMove m;
    m.from = read_from_square(line, i);
    m.to = read_to_square(line, i);
    // Tested before the record is compared: with ply 2, moves 1 and 2 must match entries 1 and 2,
    // and move 3 is offered. A line that ends sooner offers nothing.
    if (j == ply + 1) {
      add_candidate(m, side);
      return;
    }
    if (j >= kRecordEntries || m.from != game_record[j].from || m.to != game_record[j].to) return;
  }
}

}  // namespace

bool read_opening_list(const std::string& file, std::vector<std::string>& lines) {
  if (!read_text_lines(file, lines)) return false;
  for (std::string& l : lines)
    if (l.size() > kMaxOpeningLineLength) l.resize(kMaxOpeningLineLength);
  return true;
}

std::vector<OpeningMove> read_opening_line(const std::string& line) {
  std::vector<OpeningMove> moves;
  for (size_t i = 0; i < line.size();) {
    OpeningMove m;
    m.from = read_from_square(line, i);
    m.to = read_to_square(line, i);
    moves.push_back(m);
  }
  return moves;
}

std::string format_opening_move(int from, int to) {
  char text[16];
  std::snprintf(text, sizeof text, "%2d-%2d ", from, to);
  return text;
}

std::string opening_line_of_game() {
  std::string line;
  // With two characters a square each move takes 6, so 42 moves make 252, well inside the 511 that
  // loading keeps.
  for (int i = 1; i <= game_ply && i <= kMaxOpeningLineMoves; ++i) {
    if (game_record[i].from == 0) break;
    line += format_opening_move(game_record[i].from, game_record[i].to);
  }
  return line;
}

void lookup_book_moves(const std::vector<std::string>& lines, Side side, int ply) {
  book_count = 0;
  for (const std::string& line : lines) follow_line(line, side, ply);
}
