/*
 * Turns lesson text into checked move lists, and checked lessons into saved games. The parser
 * gathers the header lines first, then replays the move words from the start position, matching
 * each against the engine's generated moves, so a stored move is a full generated record and not
 * just two squares. Move generation borrows the engine's global board and search_ply and puts both
 * back. Saving instead overwrites the engine's board, game record, clocks and settings and leaves
 * them so.
 */
#include "lesson_source.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "game_record.h"
#include "position_text.h"

namespace {

std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

Square square_named(const std::string& text) {
  // Squares run from 1 to 32, so 0 is free to mean that no square has this name, and callers test
  // it as false.
  for (int s = 1; s <= 32; ++s)
    if (text == square_names[s]) return Square(s);
  return 0;
}

// Sorting makes the order of the jumps irrelevant: a capture that takes 14 then 23 equals one that
// takes 23 then 14.
std::vector<Square> captured_set(const MoveRecord& m) {
  std::vector<Square> v(m.captured, m.captured + m.capture_count);
  std::sort(v.begin(), v.end());
  return v;
}

bool same_move(const MoveRecord& a, const MoveRecord& b) {
  return a.from == b.from && a.to == b.to && captured_set(a) == captured_set(b);
}

// The direction from a to b when they share a diagonal, or -1.
int direction_between(Square a, Square b) {
  // Walks each of the four diagonals from a until the table gives 0, the board's edge; pieces on
  // the way do not matter.
  for (int d = 0; d < 4; ++d)
    for (Square s = dir_tables[d][a]; s; s = dir_tables[d][s])
      if (s == b) return d;
  return -1;
}

// Whether the capture's jumps can land on the given squares, one landing after each jump.
bool lands_on(const MoveRecord& m, const std::vector<Square>& landings) {
  // For c3xe5xg7 taking d4 and f6, d4 must lie on a diagonal from c3 and e5 further along the same
  // one, then f6 and g7 likewise from e5. Only geometry is tested, as the record already comes
  // from the move generator.
  if (landings.size() != m.capture_count) return false;
  Square at = m.from;
  for (size_t i = 0; i < landings.size(); ++i) {
    const int d = direction_between(at, m.captured[i]);
    if (d < 0 || direction_between(m.captured[i], landings[i]) != d) return false;
    at = landings[i];
  }
  return true;
}

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// "c3 e3 Dd4": men, and kings (dames) with a "D" in front.
bool place_pieces(const std::string& text, Side side, PieceCode* b, std::string& error) {
  for (std::string w : words(text)) {
    const bool king = w[0] == 'D';
    const Square s = square_named(king ? w.substr(1) : w);
    // White's and Black's lists fill the same array, so this also catches a square named once in
    // each.
    if (!s || b[s] != EMPTY) {
      error = "bad or doubled square \"" + w + "\"";
      return false;
    }
    b[s] = side == WHITE ? (king ? WHITE_KING : WHITE_MAN) : (king ? BLACK_KING : BLACK_MAN);
  }
  return true;
}

}  // namespace

std::vector<MoveRecord> legal_moves(const PieceCode* b, Side side) {
  alloc_move_lists();
  PieceCode saved[33];
  // The generator works on the global board and fills the list of the current search_ply, so the
  // caller's position is swapped in, ply 2 is read, and both globals are restored before
  // returning.
  std::memcpy(saved, board, sizeof saved);
  std::memcpy(board, b, sizeof saved);
  const int8_t ply = search_ply;
  search_ply = 2;  // a list outside any search: no ordering
  const int n = generate_moves(side);
  std::vector<MoveRecord> out;
  for (int i = 0; i < n; ++i) {
    const MoveRecord& m = move_list[2][i];
    if (std::none_of(out.begin(), out.end(), [&](const MoveRecord& o) { return same_move(o, m); }))
      out.push_back(m);
  }
  search_ply = ply;
  std::memcpy(board, saved, sizeof saved);
  return out;
}

std::string move_text(const MoveRecord& m) {
  return std::string(square_names[m.from]) + (m.capture_count ? "x" : "-") + square_names[m.to];
}

bool find_move(const PieceCode* b, Side side, const std::string& text, MoveRecord& out, std::string& error) {
  const bool capture = text.find('x') != std::string::npos;
  std::vector<Square> squares;
  std::string part;
  // The extra separator at the end flushes the last square: c3xe5 is read as c3xe5x and gives c3
  // and e5.
  for (char c : text + (capture ? 'x' : '-')) {
    if (c != (capture ? 'x' : '-')) {
      part += c;
      continue;
    }
    const Square s = square_named(part);
    if (!s) {
      error = "\"" + text + "\": \"" + part + "\" is no square";
      return false;
    }
    squares.push_back(s);
    part.clear();
  }
  if (squares.size() < 2 || (!capture && squares.size() != 2)) {
    error = "\"" + text + "\" is no move";
    return false;
  }
  const std::vector<Square> landings(squares.begin() + 1, squares.end());
  std::vector<MoveRecord> matches;
  for (const MoveRecord& m : legal_moves(b, side)) {
    if (m.from != squares.front() || m.to != squares.back() || (m.capture_count > 0) != capture) continue;
    // With a single landing the two ends must be enough to pick one move; the path is compared
    // only when the text gives more squares, and then it needs one landing for each jump.
    if (landings.size() > 1 && !lands_on(m, landings)) continue;
    matches.push_back(m);
  }
  if (matches.size() != 1) {
    error = "\"" + text + "\" " + (matches.empty() ? "is not legal here" : "names several captures");
    return false;
  }
  out = matches.front();
  return true;
}

bool parse_lesson(const std::string& name, const std::vector<std::string>& lines, Lesson& out, std::string& error) {
  // Everything is built in a local Lesson and copied to out at the end, so a failed parse leaves
  // out unchanged.
  Lesson lesson;
  lesson.name = name;
  bool has_position = false, in_commentary = false;
  std::string moves;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string where = name + ":" + std::to_string(i + 1) + ": ";
    if (in_commentary) {
      // Commentary keeps its indentation, inner blank lines and leading #; nothing after the key
      // line is read as a key.
      std::string line = lines[i];
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
      lesson.commentary.push_back(line);
      continue;
    }
    const std::string line = trim(lines[i]);
    if (line.empty() || line[0] == '#') continue;
    // Only the first colon splits the line, so a value such as W:W21,22:B1 keeps its own colons.
    const size_t colon = line.find(':');
    if (colon == std::string::npos) {
      error = where + "no \"key:\"";
      return false;
    }
    const std::string key = line.substr(0, colon), value = trim(line.substr(colon + 1));
    if (key == "titre") {
      lesson.title = value;
    } else if (key == "genre") {
      if (value != "leçon" && value != "exercice" && value != "problème") {
        error = where + "unknown kind \"" + value + "\"";
        return false;
      }
      lesson.kind = value;
    } else if (key == "position") {
      has_position = true;
      if (value == "départ") {
        set_initial_position(lesson.start);
        lesson.start[0] = OFF_BOARD;
      } else if (!parse_position(value, lesson.start, &lesson.side)) {
        error = where + "bad position \"" + value + "\"";
        return false;
      }
    } else if (key == "blancs" || key == "noirs") {
      has_position = true;
      if (!place_pieces(value, key == "blancs" ? WHITE : BLACK, lesson.start, error)) {
        error = where + error;
        return false;
      }
    } else if (key == "trait") {
      if (value != "blancs" && value != "noirs") {
        error = where + "the side to move is \"blancs\" or \"noirs\"";
        return false;
      }
      lesson.side = value == "blancs" ? WHITE : BLACK;
    } else if (key == "coups") {
      // Moves are only collected here and played after the loop, so several lines join up and the
      // position or side may be given later in the source.
      moves += " " + value;
    } else if (key == "but") {
      if (value != "gain" && value != "nulle") {
        error = where + "unknown aim \"" + value + "\"";
        return false;
      }
      lesson.aim = value == "gain" ? Lesson::WIN : Lesson::DRAW;
    } else if (key == "commentaire") {
      in_commentary = true;
    } else {
      error = where + "unknown key \"" + key + "\"";
      return false;
    }
  }
  if (lesson.title.empty() || lesson.kind.empty() || !has_position) {
    error = name + ": title, kind and position are needed";
    return false;
  }
  while (!lesson.commentary.empty() && lesson.commentary.back().empty()) lesson.commentary.pop_back();

  PieceCode b[33];
  std::memcpy(b, lesson.start, sizeof b);
  Side side = lesson.side;
  for (const std::string& text : words(moves)) {
    MoveRecord m;
    if (!find_move(b, side, text, m, error)) {
      error = name + ": move " + std::to_string(lesson.moves.size() + 1) + " " + error;
      return false;
    }
    lesson.moves.push_back(m);
    play_on_board(m, b);
    side = Side(1 - side);
  }
  if (lesson.moves.size() > 250) {
    error = name + ": more than 250 half-moves";
    return false;
  }
  out = lesson;
  return true;
}

std::vector<std::string> commentary_lines(const Lesson& lesson) {
  std::vector<std::string> lines = {lesson.title, ""};
  lines.insert(lines.end(), lesson.commentary.begin(), lesson.commentary.end());
  return lines;
}

void save_lesson_game(const Lesson& lesson, const char* path) {
  std::memset(game_record, 0, sizeof game_record);
  std::memcpy(board, lesson.start, sizeof board);
  std::snprintf(white_name, sizeof white_name, "%s", "Blancs");
  std::snprintf(black_name, sizeof black_name, "%s", "Noirs");
  computer_colour = lesson.side == WHITE ? 1 : 0;  // the reader plays the side to move
  clock_white = clock_black = 0;
  last_from = cur_square = 0;
  max_capture_len = 0;
  game_ply = 0;
  // Recorded once for the start and once after each half-move, so a line of 3 moves makes 4 calls.
  // The board and game_ply are then set back to the start.
  record_position();
  for (const MoveRecord& m : lesson.moves) {
    play_on_board(m);
    last_from = m.from;
    cur_square = m.to;
    max_capture_len = m.capture_count;
    ++game_ply;
    record_position();
  }
  game_ply = 0;
  side_to_move = lesson.side;
  std::memcpy(board, lesson.start, sizeof board);
  // The 250 half-move limit in parse_lesson keeps this count within one byte.
  game_record[0].lead = uint8_t(lesson.moves.size());
  time_budget = 160;
  time_limit = 178;
  minutes_setting = 3;
  level_number = 5;
  ui_language = 0;
  save_game(path);
}
