/*
 * Converts between a board and text such as "W:W21,K30:B1,2", where the first letter is the side
 * to move. Parsing fills a local board and copies it out only once the whole text is accepted, so
 * a refused text leaves the caller's board and side untouched.
 */
#include "position_text.h"

#include <cctype>
#include <cstring>

namespace {

// One colour's list after its 'W' or 'B': "21,22,K30".
bool parse_pieces(const std::string& list, PieceCode man, PieceCode king, PieceCode* b) {
  size_t i = 0;
  while (i < list.size()) {
    bool crowned = false;
    if (list[i] == 'K' || list[i] == 'k') {
      crowned = true;
      ++i;
    }
    int s = 0, digits = 0;
    while (i < list.size() && std::isdigit(static_cast<unsigned char>(list[i]))) {
      s = s * 10 + (list[i++] - '0');
      if (++digits > 2) return false;
    }
    // Refuses a missing number, a square outside 1 to 32 and a square already filled, by either
    // colour.
    if (digits == 0 || s < 1 || s > 32 || b[s] != EMPTY) return false;
    b[s] = crowned ? king : man;
    if (i < list.size() && list[i++] != ',') return false;
  }
  return true;
}

}  // namespace

bool parse_position(const std::string& text, PieceCode* out, Side* side) {
  std::string t;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) t += c;
  if (t.size() < 2 || t[1] != ':' || (t[0] != 'W' && t[0] != 'B')) return false;
  // Entry 0 is set to OFF_BOARD; the other 32 are zero-initialised, which has to mean EMPTY for
  // the occupied test in parse_pieces.
  PieceCode b[33] = {OFF_BOARD};
  size_t pos = 2;
  while (pos < t.size()) {
    size_t end = t.find(':', pos);
    if (end == std::string::npos) end = t.size();
    const std::string field = t.substr(pos, end - pos);
    if (field.empty() || (field[0] != 'W' && field[0] != 'B')) return false;  // "W" alone: no pieces
    const bool white = field[0] == 'W';
    if (!parse_pieces(field.substr(1), white ? WHITE_MAN : BLACK_MAN, white ? WHITE_KING : BLACK_KING, b))
      return false;
    pos = end + 1;
  }
  std::memcpy(out, b, sizeof b);
  *side = t[0] == 'W' ? WHITE : BLACK;
  return true;
}

// Both colour fields are written even when one has no pieces; the bare ":W" or ":B" is accepted by
// parse_position.
std::string format_position(const PieceCode* b, Side side) {
  std::string text = side == WHITE ? "W" : "B";
  for (Side colour : {WHITE, BLACK}) {
    text += colour == WHITE ? ":W" : ":B";
    bool first = true;
    for (int s = 1; s <= 32; ++s) {
      if (!belongs_to(b[s], colour)) continue;
      if (!first) text += ',';
      first = false;
      if (is_king(b[s])) text += 'K';
      text += std::to_string(s);
    }
  }
  return text;
}
