#include "text_import.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "board.h"
#include "file_io.h"
#include "game_record.h"
#include "host.h"

int32_t import_from[kImportMaxHalfMoves] = {}, import_to[kImportMaxHalfMoves] = {};
int32_t import_count = 0;
int32_t import_choice = 0;

namespace {

constexpr const char* kCannotOpen = "Impossible d'ouvrir ce fichier";
constexpr int kListedNameWidth = 20;

// The file's first bytes with every line end (CR LF, CR or LF) made one '\n' and every other
// control byte a '?', so the scans below see one layout whatever wrote the file.
char text[kImportTextSize];
int text_end = 0;  // also the scan limit

struct GameSpan {
  int start, end;  // end: the first line end of the empty line after it, or the end of the text
};

struct Header {
  char white[kNameSize], black[kNameSize];
  int end;  // just past Black's name
};

struct HalfMove {
  int32_t from, to;
  int length;  // characters read, landings included
};

void normalise(const uint8_t* raw, int size) {
  text_end = 0;
  for (int i = 0; i < size && text_end < kImportScanLimit; ++i) {
    const uint8_t c = raw[i];
    if (c == '\r') {
      if (i + 1 < size && raw[i + 1] == '\n') ++i;
      text[text_end++] = '\n';
    } else {
      text[text_end++] = (c < 0x20 && c != '\n') || c == 0x7F ? '?' : char(c);
    }
  }
}

// Reads stop at the limit as at the end of the text.
char at(int i, int limit) { return i >= 0 && i < limit ? text[i] : '\0'; }

bool is_blank_line_end(int i, int limit) { return at(i, limit) == '\n' && at(i + 1, limit) == '\n'; }

// A game's text ends at an empty line, or at a line of one character.
int find_game_end(int from) {
  for (int i = from; i < text_end; ++i)
    if (text[i] == '\n' && (at(i + 1, text_end) == '\n' || at(i + 2, text_end) == '\n')) return i;
  return text_end;
}

bool continues_character(char c) { return (uint8_t(c) & 0xC0) == 0x80; }

// Up to 19 bytes of [from, to), cut at the start of a UTF-8 character; a character has at most
// four bytes, so a longer run of continuation bytes is no UTF-8 and is cut at 19 bytes.
// Blanks at either end are the layout's (the export writes one after Black's name), not the name's.
void copy_name(char* name, int from, int to) {
  while (from < to && text[from] == ' ') ++from;
  const int limit = std::min(to - from, kNameSize - 1);
  int n = limit;
  while (n < to - from && n > 0 && limit - n < 3 && continues_character(text[from + n])) --n;
  if (n < to - from && continues_character(text[from + n])) n = limit;
  while (n > 0 && text[from + n - 1] == ' ') --n;
  std::memcpy(name, text + from, size_t(n));
  name[n] = '\0';
}

// A game written without its header line starts with a move number.
bool starts_with_move_number(int pos, int limit) {
  while (at(pos, limit) == ' ') ++pos;
  const int digits = pos;
  while (at(pos, limit) >= '0' && at(pos, limit) <= '9') ++pos;
  return pos > digits && at(pos, limit) == '.';
}

// White's name runs to the first "-", then Black's name from past the next "-" or "]" to a
// "-", two blanks or a move number "1.". Both stop at the line end.
Header read_header(int start, int limit) {
  Header h{};
  h.end = start;
  if (starts_with_move_number(start, limit)) return h;
  int p = start;
  while (at(p, limit) != '\0' && at(p, limit) != '-' && at(p, limit) != '\n') ++p;
  copy_name(h.white, start, p);
  while (at(p, limit) != '\0' && at(p, limit) != '-' && at(p, limit) != ']' && at(p, limit) != '\n') ++p;
  if (at(p, limit) == '-' || at(p, limit) == ']') ++p;
  const int black = p;
  for (char c = at(p, limit); c != '\0' && c != '-' && c != '\n'; c = at(++p, limit)) {
    if (c == ' ' && at(p + 1, limit) == ' ') break;
    if (c == '1' && at(p + 1, limit) == '.') break;
  }
  copy_name(h.black, black, p);
  h.end = p;
  return h;
}

// A name in a field of width characters (UTF-8 continuation bytes take no room).
void append_field(std::string& line, const char* name, int width) {
  int chars = 0;
  for (const char* c = name; *c; ++c) chars += (uint8_t(*c) & 0xC0) != 0x80;
  line += name;
  if (chars < width) line.append(size_t(width - chars), ' ');
}

std::string chooser_line(int number, const Header& h) {
  std::string line(number < 10 ? 1 : 0, ' ');
  line += std::to_string(number);
  line += ':';
  append_field(line, h.white, kListedNameWidth);
  append_field(line, h.black, kListedNameWidth);
  return line;
}

// Where the game after the separator at end begins, or -1 when no game follows.
int next_game_start(int end) {
  int p = end + 1;
  if (at(p, text_end) != '\n') p += 2;  // a line of one character and its end
  else ++p;
  while (at(p, text_end) == '\n') ++p;
  if (at(p, text_end) == ' ' && at(p + 1, text_end) == ' ') return -1;
  for (int i = p; i < text_end; ++i)
    if (text[i] != ' ' && text[i] != '\n') return p;
  return -1;
}

int list_games(GameSpan* games) {
  host_clear_import_list();
  int count = 0;
  for (int start = 0; start >= 0 && count < kImportMaxGames;) {
    const Header h = read_header(start, text_end);
    host_add_import_line(chooser_line(count + 1, h).c_str());
    const int end = find_game_end(h.end);
    games[count++] = {start, end};
    start = end < text_end ? next_game_start(end) : -1;
  }
  return count;
}

int32_t find_square(const char* const* names, int pos, int limit) {
  const char a = at(pos, limit), b = at(pos + 1, limit);
  for (int s = 1; s <= 32; ++s)
    if (names[s][0] == a && names[s][1] == b) return s;
  return 0;
}

// "c3-d4", "c3xe5", or in capitals with every landing: "C3-E5-G3" is from C3 to G3.
HalfMove read_half_move(int pos, int limit) {
  HalfMove m{find_square(square_names, pos, limit), find_square(square_names, pos + 3, limit), 5};
  if (m.from != 0 && m.to != 0) return m;
  m.from = find_square(square_names_upper, pos, limit);
  m.to = find_square(square_names_upper, pos + 3, limit);
  while (m.to != 0 && at(pos + m.length, limit) == '-') {
    const int32_t landing = find_square(square_names_upper, pos + m.length + 1, limit);
    if (landing == 0) break;
    m.to = landing;
    m.length += 3;
  }
  return m;
}

int find_char(char c, int from, int limit) {
  for (int i = from; i < limit; ++i)
    if (text[i] == c) return i;
  return -1;
}

// The next move number's point, or -1 at an empty line or the game's end.
int find_next_point(int from, int limit) {
  for (int i = from; i < limit; ++i) {
    if (text[i] == '.') return i;
    if (is_blank_line_end(i, limit)) return -1;
  }
  return -1;
}

void read_moves(const GameSpan& game, int after_header) {
  const int limit = game.end;
  int point = starts_with_move_number(game.start, limit) ? find_char('.', game.start, limit) : -1;
  if (point < 0) {
    const int line_end = find_char('\n', after_header, limit);
    point = line_end < 0 ? -1 : find_char('.', line_end, limit);
  }
  int n = 0;
  while (point >= 0 && n + 2 <= kImportMaxHalfMoves) {
    int pos = point + 1;
    if (at(pos, limit) == ' ') ++pos;
    const HalfMove white = read_half_move(pos, limit);
    import_from[n] = white.from;
    import_to[n] = white.to;
    const int second = pos + white.length + 1;
    const char between = at(pos + white.length, limit);
    HalfMove black{0, 0, 0};
    if (second < limit && between != '\n' && between != '\0') black = read_half_move(second, limit);
    import_from[n + 1] = black.from;
    import_to[n + 1] = black.to;
    n += 2;
    point = find_next_point(point + 1 + (white.length - 5), limit);
  }
  import_count = n;
}

// 256 while the chooser waits; its buttons set the line or the cancel. A command that leaves
// the wait by unwinding (a new game, say) finds the chooser hidden and the choice cancelled.
void wait_for_choice() {
  struct Hide {
    ~Hide() {
      host_show_import_chooser(false);
      if (import_choice >= kImportWaiting) import_choice = kImportCancelled;
    }
  } hide;
  host_show_import_chooser(true);
  import_choice = kImportWaiting;
  while (import_choice >= kImportWaiting)
    if (!host_wait_messages()) import_choice = kImportCancelled;
}

}  // namespace

bool import_text_games(const char* path) {
  import_choice = 0;
  static uint8_t raw[kImportTextSize];
  const long size = read_file_prefix(path, raw, sizeof raw);
  if (size < 0) {
    host_show_error_box(kCannotOpen, "Erreur");
    return false;
  }
  normalise(raw, int(size));

  static GameSpan games[kImportMaxGames];
  const int count = list_games(games);
  if (count > 1) wait_for_choice();
  host_show_import_chooser(false);
  if (import_choice < 0 || import_choice >= count) return false;

  host_process_messages();
  const GameSpan& game = games[import_choice];
  const Header h = read_header(game.start, game.end);
  std::memcpy(white_name, h.white, kNameSize);
  std::memcpy(black_name, h.black, kNameSize);
  read_moves(game, h.end);
  return true;
}
