#include "game_record.h"

#include "host.h"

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

void record_position() {}
void restore_position() {}
void save_game(const char*) {}
void load_game(const char*) {}
int32_t clock_seconds() { return 0; }

void show_error_box(const char* text) { host_show_error_box(text, "Erreur"); }
