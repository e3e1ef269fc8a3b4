/*
 * Rewrites a parameter template line by line from the engine's current values. words_of strips the
 * comment so that the first words decide what a line is; a recognised line is rebuilt, and the
 * rest pass through unchanged. A men line switches to table mode, in which the next eight lines
 * with words are replaced by table_row. The counts gathered on the way decide at the end whether
 * the template was complete.
 */
#include "parameter_text.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "board.h"
#include "eval_params.h"

namespace {

std::string numbers_line(const char* key, const int8_t* v, int n) {
  std::string line = key;
  for (int i = 0; i < n; ++i) {
    line += ' ';
    line += std::to_string(v[i]);
  }
  return line;
}

std::string squares_line(const std::string& head, const int8_t* squares) {
  std::string line = head;
  for (int i = 0; i < kVariantSquares; ++i) {
    // Only 1..32 index square_names; other values are written as plain numbers.
    const int s = squares[i];
    line += ' ';
    line += s >= 1 && s <= 32 ? std::string(square_names[s]) : std::to_string(s);
  }
  return line;
}

// Columns of three characters, as the source writes them, while every value has two digits.
std::string table_row(int table, int row) {
  bool narrow = true;
  for (int s = 1; s <= 32; ++s) narrow &= men_tables[table][s] < 100;
  char text[64];
  // Entries start at 1, so the pointer moves by whole rows and the indices stay 1..4: row 0 prints
  // entries 1..4, row 7 entries 29..32.
  const uint8_t* t = men_tables[table] + 4 * row;
  std::snprintf(text, sizeof text, narrow ? "%4d%3d%3d%3d" : "%4d%4d%4d%4d", t[1], t[2], t[3], t[4]);
  return text;
}

// The line's words before any comment.
std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line.substr(0, line.find('#')));
  std::vector<std::string> w;
  for (std::string x; in >> x;) w.push_back(x);
  return w;
}

}  // namespace

bool write_parameter_text(const std::string& template_text, std::string* out) {
  std::istringstream in(template_text);
  std::string result, line;
  bool thresholds = false, weights = false;
  int variants = 0, tables = 0;
  int table = -1, rows_left = 0;
  while (std::getline(in, line)) {
    const std::vector<std::string> w = words_of(line);
    // Tested before the keywords, so a table's rows are replaced whatever they hold. Blank and
    // comment-only lines do not use up a row.
    if (rows_left > 0 && !w.empty()) {
      line = table_row(table, 8 - rows_left);
      --rows_left;
    } else if (!w.empty() && w[0] == "thresholds") {
      line = numbers_line("thresholds", phase_thresholds, 3);
      thresholds = true;
    } else if (!w.empty() && w[0] == "tempo_weights") {
      line = numbers_line("tempo_weights", tempo_weights, kMenTables);
      weights = true;
    } else if (w.size() >= 3 && w[0] == "variant" && (w[1] == "1" || w[1] == "2")) {
      const int v = w[1] == "1" ? 0 : 1;
      if (w[2] != "white" && w[2] != "black") return false;
      line = squares_line("variant " + w[1] + " " + w[2],
                          w[2] == "white" ? variant_white_squares[v] : variant_black_squares[v]);
      ++variants;
    } else if (w.size() >= 2 && w[0] == "men") {
      table = int(std::strtol(w[1].c_str(), nullptr, 10));
      if (table < 0 || table >= kMenTables) return false;
      rows_left = 8;  // four numbers a row, as the template writes them
      ++tables;
    }
    result += line + "\n";
  }
  // A template that ends inside a table still has rows_left above 0 and is refused; *out is
  // written only on success.
  if (!thresholds || !weights || variants != 4 || tables != kMenTables || rows_left != 0) return false;
  *out = result;
  return true;
}
