/*
 * Reads a text list of board diagrams and tests their drawn moves against the engine's move
 * generator. Parsing settles only the form of a move; whether it is legal is decided later, by
 * working out the pieces it jumps and looking for a generated move with the same ends and
 * captures. That check loads the engine's global board and search_ply and does not restore them.
 */
#include "diagram_list.h"

#include <algorithm>
#include <sstream>

#include "movegen.h"
#include "position_text.h"

namespace {

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

bool parse_move(const std::string& word, DiagramMove& m) {
  std::string w = word;
  if (!w.empty() && w[0] == '!') {
    m.forbidden = true;
    w.erase(0, 1);
  }
  m.capture = w.find('x') != std::string::npos;
  const char sep = m.capture ? 'x' : '-';
  std::stringstream in(w);
  std::string part;
  std::vector<int> squares;
  while (std::getline(in, part, sep)) {
    // One or two digits only, so stoi cannot throw or overflow; the range test then drops 0 and 33
    // to 99.
    if (part.empty() || part.size() > 2 || !std::all_of(part.begin(), part.end(), ::isdigit)) return false;
    const int s = std::stoi(part);
    if (s < 1 || s > 32) return false;
    squares.push_back(s);
  }
  if (squares.size() < 2 || (!m.capture && squares.size() != 2)) return false;
  m.from = squares[0];
  m.landings.assign(squares.begin() + 1, squares.end());
  return true;
}

// The direction from a to b when they share a diagonal, else -1.
int direction_between(int a, int b) {
  for (int d = 0; d < 4; ++d)
    for (int s = dir_tables[d][a]; s != 0; s = dir_tables[d][s])
      if (s == b) return d;
  return -1;
}

std::string move_text(const DiagramMove& m) {
  std::string t = std::to_string(m.from);
  for (int l : m.landings) {
    t += m.capture ? 'x' : '-';
    t += std::to_string(l);
  }
  return t;
}

}  // namespace

bool parse_diagram_list(const std::string& text, std::vector<Diagram>& out, std::string* error) {
  std::stringstream in(text);
  std::string line;
  // Skipped blank and # lines are counted too, so the reported number matches the text.
  for (int number = 1; std::getline(in, line); ++number) {
    line = trim(line);
    if (line.empty() || line[0] == '#') continue;
    auto fail = [&](const std::string& why) {
      if (error) *error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    std::stringstream fields(line);
    std::string name, position, moves;
    std::getline(fields, name, '|');
    std::getline(fields, position, '|');
    std::getline(fields, moves);
    Diagram d;
    d.name = trim(name);
    d.position = trim(position);
    if (d.name.empty()) return fail("no name");
    if (d.name.back() == '#') {
      d.numbered = true;
      d.name.pop_back();
    }
    if (!parse_position(d.position, d.board, &d.side)) return fail("bad position " + d.position);
    std::stringstream words(moves);
    for (std::string w; words >> w;) {
      DiagramMove m;
      if (!parse_move(w, m)) return fail("bad move " + w);
      d.moves.push_back(m);
    }
    // Diagrams read before a faulty line stay in out when the function returns false.
    out.push_back(std::move(d));
  }
  return true;
}

std::vector<int> jumped_squares(const Diagram& d, const DiagramMove& m) {
  std::vector<int> jumped;
  if (!m.capture) return jumped;
  int at = m.from;
  for (int landing : m.landings) {
    const int dir = direction_between(at, landing);
    if (dir < 0) return {};
    // The board is never updated between jumps. On 22x13x6 the walk passes 17 and then 9, and
    // reports those that are occupied; the moving piece still stands on 22, so a path crossing its
    // start must not count it.
    for (int s = dir_tables[dir][at]; s != landing; s = dir_tables[dir][s])
      if (d.board[s] != EMPTY && s != m.from) jumped.push_back(s);
    at = landing;
  }
  return jumped;
}

std::string check_diagram(const Diagram& d) {
  std::copy(std::begin(d.board), std::end(d.board), board);
  alloc_move_lists();
  search_ply = 2;
  // One list serves every drawn move, so each is judged from the diagram's position and not as a
  // reply to the one before.
  const int count = generate_moves(d.side);
  for (const DiagramMove& m : d.moves) {
    std::vector<int> jumped = jumped_squares(d, m);
    std::sort(jumped.begin(), jumped.end());
    bool legal = false;
    for (int i = 0; i < count && !legal; ++i) {
      const MoveRecord& r = move_list[2][i];
      std::vector<int> taken(r.captured, r.captured + r.capture_count);
      std::sort(taken.begin(), taken.end());
      legal = r.from == m.from && r.to == m.landings.back() && taken == jumped;
    }
    // Equal flags mean a contradiction: a normal move that is illegal, or a forbidden one that is
    // legal.
    if (legal == m.forbidden)
      return d.name + ": " + move_text(m) + (m.forbidden ? " is legal" : " is not a legal move");
  }
  return {};
}
