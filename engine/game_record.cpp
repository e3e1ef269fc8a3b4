#include "game_record.h"

#include <algorithm>
#include <cstring>

#include "file_io.h"
#include "host.h"
#include "level_settings.h"
#include "movegen.h"

GameRecordEntry game_record[kRecordEntries] = {};
uint8_t game_ply = 0;
int32_t record_len = 0;
Side side_to_move = WHITE;
int32_t game_result = 3;

Square last_from = 0, cur_square = 0;
int32_t clock_white = 0, clock_black = 0;
int32_t clock_white_min = 0, clock_white_sec = 0, clock_black_min = 0, clock_black_sec = 0;
char white_name[kNameSize] = {}, black_name[kNameSize] = {};
uint8_t computer_colour = 1;

int32_t time_budget = 0, time_limit = 0, minutes_setting = 0;
uint8_t level_number = 0;
uint8_t ui_language = 0;

namespace {

constexpr const char* kCannotOpen = "Impossible d'ouvrir ce fichier";
constexpr size_t kEntrySize = sizeof(GameRecordEntry);
constexpr size_t kRecordBytes = kRecordEntries * kEntrySize;
constexpr size_t kPlyOffset = kRecordBytes;
constexpr size_t kSideOffset = kRecordBytes + 1;
constexpr int kLanguages = 6;

// Settings written over entries 253 and 254 of a saved record.
constexpr size_t kMinutesOffset = 253 * kEntrySize + 36;
constexpr size_t kLanguageOffset = 254 * kEntrySize + 34;
constexpr size_t kLevelOffset = 254 * kEntrySize + 35;
constexpr size_t kBudgetOffset = 254 * kEntrySize + 36;
constexpr size_t kLimitOffset = 254 * kEntrySize + 40;
static_assert(kGameFileSize == 22442 && kMinutesOffset == 22300 && kLanguageOffset == 22386);
static_assert(kBudgetOffset == 22388 && kLimitOffset == 22392);

// Up to and including the NUL. A name that fills its 20 bytes is cut to 19, at the start of
// a UTF-8 character.
void copy_name(char* to, const char* from) {
  size_t n = 0;
  while (n + 1 < size_t(kNameSize) && from[n]) ++n;
  if (from[n] != '\0')
    while (n > 0 && (uint8_t(from[n]) & 0xC0) == 0x80) --n;
  std::memcpy(to, from, n);
  to[n] = '\0';
}

void put_le32(uint8_t* p, int32_t v) {
  const uint32_t u = uint32_t(v);
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(u >> (8 * i));
}

int32_t get_le32(const uint8_t* p) {
  return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

void encode_entry(const GameRecordEntry& e, uint8_t* p) {
  p[0] = e.lead;
  std::memcpy(p + 1, e.squares, 32);
  p[33] = e.captured;
  p[34] = e.from;
  p[35] = e.to;
  put_le32(p + 36, e.clock_white);
  put_le32(p + 40, e.clock_black);
  std::memcpy(p + 44, e.white_name, kNameSize);
  std::memcpy(p + 64, e.black_name, kNameSize);
  p[84] = e.computer_colour;
  std::memcpy(p + 85, e.reserved, 3);
}

void decode_entry(const uint8_t* p, GameRecordEntry& e) {
  e.lead = p[0];
  std::memcpy(e.squares, p + 1, 32);
  e.captured = p[33];
  e.from = p[34];
  e.to = p[35];
  e.clock_white = get_le32(p + 36);
  e.clock_black = get_le32(p + 40);
  std::memcpy(e.white_name, p + 44, kNameSize);
  std::memcpy(e.black_name, p + 64, kNameSize);
  e.computer_colour = p[84];
  std::memcpy(e.reserved, p + 85, 3);
}

bool has_nul(const uint8_t* field) { return std::memchr(field, 0, kNameSize) != nullptr; }

bool settings_take_defaults(const uint8_t* file) {
  return get_le32(file + kBudgetOffset) == 0 || get_le32(file + kLimitOffset) == 0;
}

// The language and the level settings as some run of the program saves them.
bool settings_are_sound(const uint8_t* file) {
  if (settings_take_defaults(file)) return true;
  return file[kLanguageOffset] < kLanguages &&
         level_settings_possible(file[kLevelOffset], get_le32(file + kBudgetOffset), get_le32(file + kLimitOffset));
}

// Everything that would index outside a table once loaded: the board codes, the move's
// squares and capture count, the computer's colour, the names, the ply, the side, record_len
// in entry 0's lead byte and the language; and level settings no level item gives. (Entry
// 254's from and to hold the language and the level, both below 33.)
bool game_file_is_sound(const uint8_t* file) {
  if (file[kPlyOffset] > kMaxGamePly || file[kSideOffset] > BLACK) return false;
  if (file[0] > kMaxGamePly) return false;
  for (int k = 0; k < kRecordEntries; ++k) {
    const uint8_t* e = file + k * kEntrySize;
    for (int s = 1; s <= 32; ++s)
      if (e[s] > BLACK_KING) return false;
    if (e[33] > kMaxCaptured || e[34] > 32 || e[35] > 32 || e[84] > 1) return false;
    if (!has_nul(e + 44) || !has_nul(e + 64)) return false;
  }
  return settings_are_sound(file);
}

}  // namespace

void record_position() {
  GameRecordEntry& e = game_record[game_ply];
  std::memcpy(e.squares, board + 1, 32);
  e.from = last_from;
  e.to = cur_square;
  e.captured = max_capture_len;
  e.clock_white = clock_white;
  e.clock_black = clock_black;
  e.computer_colour = computer_colour;
  copy_name(e.black_name, black_name);
  copy_name(e.white_name, white_name);
}

void restore_position() {
  const GameRecordEntry& e = game_record[game_ply];
  std::memcpy(board + 1, e.squares, 32);
  // A damaged file's clock, or the time settings that entries 253 and 254 hold, is held to the
  // bound, so that the clock running on stays inside 32 bits.
  clock_white = std::clamp(e.clock_white, -kClockBound, kClockBound);
  clock_black = std::clamp(e.clock_black, -kClockBound, kClockBound);
  clock_white_min = clock_white / 60;
  clock_white_sec = clock_white % 60;
  clock_black_min = clock_black / 60;
  clock_black_sec = clock_black % 60;
  computer_colour = e.computer_colour;
  copy_name(black_name, e.black_name);
  copy_name(white_name, e.white_name);
}

void save_game(const char* path) {
  game_record[253].clock_white = minutes_setting;
  game_record[254].from = ui_language;
  game_record[254].to = level_number;
  game_record[254].clock_white = time_budget;
  game_record[254].clock_black = time_limit;

  static uint8_t file[kGameFileSize];
  for (int k = 0; k < kRecordEntries; ++k) encode_entry(game_record[k], file + k * kEntrySize);
  file[kPlyOffset] = game_ply;
  file[kSideOffset] = side_to_move;
  if (!write_file_replacing(path, file, sizeof file)) show_error_box(kCannotOpen);
}

void load_game(const char* path) {
  // A scratch copy first: a short or damaged file changes nothing.
  static uint8_t file[kGameFileSize];
  if (read_file_prefix(path, file, sizeof file) != long(sizeof file) || !game_file_is_sound(file)) {
    show_error_box(kCannotOpen);
    return;
  }
  for (int k = 0; k < kRecordEntries; ++k) decode_entry(file + k * kEntrySize, game_record[k]);
  game_ply = file[kPlyOffset];
  side_to_move = file[kSideOffset];

  minutes_setting = game_record[253].clock_white;
  ui_language = game_record[254].from;
  level_number = game_record[254].to;
  time_budget = game_record[254].clock_white;
  time_limit = game_record[254].clock_black;
  if (time_budget == 0 || time_limit == 0) {
    time_budget = 160;
    time_limit = 178;
    minutes_setting = 3;
    level_number = 5;
    ui_language = 3;
  }
}

void show_error_box(const char* text) { host_show_error_box(text, "Erreur"); }
