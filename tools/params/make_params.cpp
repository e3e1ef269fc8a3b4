// Writes the parameter file from its text source: make_params <source.txt> <out.par>.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board.h"
#include "eval_params.h"
#include "host.h"

namespace {

std::string source_name;
std::vector<std::string> words;
// Cursor into words, shared by all the take_ functions; each call consumes what it returns.
size_t next_word = 0;
bool seen_thresholds = false, seen_weights = false;
bool seen_table[kMenTables] = {}, seen_variant[2][2] = {};

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", source_name.c_str(), why.c_str());
  std::exit(1);
}

std::string take_word(const char* what) {
  if (next_word >= words.size()) fail(std::string("missing ") + what);
  return words[next_word++];
}

// The whole word must be a number, so "12x" fails on the leftover x. A value too large for long is
// clamped by strtol and then fails the range test.
long take_number(const char* what, long low, long high) {
  const std::string w = take_word(what);
  char* end = nullptr;
  const long v = std::strtol(w.c_str(), &end, 10);
  if (w.empty() || *end || v < low || v > high)
    fail("bad " + std::string(what) + " '" + w + "' (" + std::to_string(low) + ".." + std::to_string(high) + ")");
  return v;
}

// Accepts a square's name or its number. When no name matches, the word is put back so that
// take_number can read it again and report a bad one; 0 passes as a number only.
int8_t take_square() {
  const std::string w = take_word("square");
  for (int s = 1; s <= 32; ++s)
    if (w == square_names[s]) return int8_t(s);
  --next_word;
  return int8_t(take_number("square", 0, 32));
}

// Words of the source with comments dropped; a table's title runs to the end of its line.
void read_source(const char* path) {
  std::ifstream in(path);
  if (!in) fail("cannot read");
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find('#'));
    std::istringstream ws(line);
    std::string w;
    bool men_line = false;
    int n = 0;
    while (ws >> w) {
      // The first word decides for the whole line. "men 3 Some title 12" keeps only "men" and "3",
      // so the table's values must start on a later line.
      if (n == 0) men_line = w == "men";
      if (men_line && n >= 2) break;  // the title
      words.push_back(w);
      ++n;
    }
  }
}

// Works on the word stream, so blocks may come in any order and values may wrap over lines. A
// repeated block overwrites the earlier one, and a surplus value is taken as the next keyword and
// rejected.
void parse() {
  while (next_word < words.size()) {
    const std::string key = take_word("keyword");
    if (key == "thresholds") {
      for (int8_t& t : phase_thresholds) t = int8_t(take_number("threshold", -128, 127));
      seen_thresholds = true;
    } else if (key == "tempo_weights") {
      for (int8_t& w : tempo_weights) w = int8_t(take_number("tempo weight", -128, 127));
      seen_weights = true;
    } else if (key == "variant") {
      const int v = int(take_number("variant number", 1, 2)) - 1;
      const std::string colour = take_word("colour");
      if (colour != "white" && colour != "black") fail("variant colour must be white or black");
      const int c = colour == "white" ? 0 : 1;
      int8_t* squares = c == 0 ? variant_white_squares[v] : variant_black_squares[v];
      for (int i = 0; i < kVariantSquares; ++i) squares[i] = take_square();
      seen_variant[v][c] = true;
    } else if (key == "men") {
      const int k = int(take_number("table number", 0, kMenTables - 1));
      // The source lists 32 values for squares 1 to 32; entry 0 is filled here.
      men_tables[k][0] = 0;
      for (int s = 1; s <= 32; ++s) men_tables[k][s] = uint8_t(take_number("table value", 0, 255));
      seen_table[k] = true;
    } else {
      fail("unknown keyword '" + key + "'");
    }
  }
  // Completeness is checked only after all words are read, because the order is free. Nothing is
  // saved unless every block was seen.
  if (!seen_thresholds || !seen_weights) fail("thresholds and tempo_weights are required");
  for (int k = 0; k < kMenTables; ++k)
    if (!seen_table[k]) fail("men table " + std::to_string(k) + " is missing");
  for (auto& v : seen_variant)
    if (!v[0] || !v[1]) fail("each variant needs its white and black squares");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_params <source.txt> <out.par>\n");
    return 2;
  }
  source_name = argv[1];
  read_source(argv[1]);
  parse();
  // Must be set before saving, so that an error reported through this hook prints to stderr and
  // ends the tool with status 1 instead of reaching return 0.
  engine_host.show_error_box = [](const char* text, const char*) {
    std::fprintf(stderr, "make_params: %s\n", text);
    std::exit(1);
  };
  save_eval_parameters(argv[2]);
  return 0;
}
