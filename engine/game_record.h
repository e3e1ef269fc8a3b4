// The game record and the saved-game file.
#pragma once
#include <cstddef>
#include <cstdint>

#include "board.h"
#include "time_control.h"  // the time base, which the clocks of a record count in

constexpr int kNameSize = 20;  // at most 19 characters and the NUL

// The position after one half-move; the same 88 bytes in memory and in a file.
struct GameRecordEntry {
  uint8_t lead;           // entry 0 of a file: low byte of record_len
  PieceCode squares[32];  // board[1..32]
  uint8_t captured;       // pieces the move took, 0 for a quiet move
  Square from;            // the move that led here
  Square to;
  int32_t clock_white;    // seconds used
  int32_t clock_black;
  char white_name[kNameSize];
  char black_name[kNameSize];
  uint8_t computer_colour;  // 0 the computer plays White, 1 Black
  uint8_t reserved[3];
};
static_assert(sizeof(GameRecordEntry) == 88);
static_assert(offsetof(GameRecordEntry, captured) == 33 && offsetof(GameRecordEntry, clock_white) == 36);
static_assert(offsetof(GameRecordEntry, white_name) == 44 && offsetof(GameRecordEntry, computer_colour) == 84);

constexpr int kRecordEntries = 255;  // half-moves 0..254
constexpr int kMaxGamePly = 254;
constexpr size_t kGameFileSize = kRecordEntries * sizeof(GameRecordEntry) + 2;  // 22442
// Clocks beyond this many seconds (34 years) only come from damaged files; held to it, a clock
// that runs on, and every difference of clock readings, stays inside 32 bits.
constexpr int32_t kClockBound = 1 << 30;

extern GameRecordEntry game_record[kRecordEntries];
extern uint8_t game_ply;    // half-moves played; the move number shown is game_ply / 2 + 1
extern int32_t record_len;  // end of the record for forward navigation
extern Side side_to_move;
extern int32_t game_result;  // 3 in progress, 2 White won, 1 draw, 0 Black won

// What recording copies besides the board.
extern Square last_from, cur_square;
extern int32_t clock_white, clock_black;  // seconds used by each side
extern int32_t clock_white_min, clock_white_sec, clock_black_min, clock_black_sec;
extern char white_name[kNameSize], black_name[kNameSize];
extern uint8_t computer_colour;

// Level settings, saved with every game.
extern int32_t time_budget, time_limit, minutes_setting;
extern uint8_t level_number;
extern uint8_t ui_language;  // 0 French, 1 English, 2 Dutch, 3 Portuguese, 4 Spanish, 5 Italian

void record_position();   // current state into game_record[game_ply]
void restore_position();  // game_record[game_ply] back into the current state
void save_game(const char* path);
void load_game(const char* path);

// The error box of the engine's file routines ("Erreur").
void show_error_box(const char* text);
