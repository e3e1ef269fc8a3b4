/*
 * Writes games as text blocks, each under a numbered header line, and parses such text back,
 * handing over the games only once every line has been accepted.
 */
#include "position_file.h"

#include <cstdlib>
#include <sstream>

std::string format_game(const GamePositions& g) {
  std::string out = "# game " + std::to_string(g.game) + "\n";
  for (const LabelledPosition& p : g.positions) out += position_line(p) + "\n";
  return out;
}

bool parse_games(const std::string& text, std::vector<GamePositions>* games, std::string* error) {
  std::istringstream in(text);
  std::string line;
  std::vector<GamePositions> out;
  for (int n = 1; std::getline(in, line); ++n) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const auto bad = [&] {
      *error = "line " + std::to_string(n) + ": " + line;
      return false;
    };
    // Must come before the general '#' test below, which would skip headers as comments.
    if (line.rfind("# game ", 0) == 0) {
      char* end = nullptr;
      const long g = std::strtol(line.c_str() + 7, &end, 10);
      // Refuses a missing number and trailing text, as in "# game 12x".
      if (*end || end == line.c_str() + 7) return bad();
      out.push_back({int(g), {}});
      continue;
    }
    if (line[0] == '#') continue;
    LabelledPosition p;
    // A position before the first header has no game to join.
    if (out.empty() || !parse_position_line(line, &p)) return bad();
    out.back().positions.push_back(p);
  }
  *games = std::move(out);
  return true;
}
