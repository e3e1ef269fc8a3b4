// Writes the last game that a fresh program folder starts from: the initial position, the
// program playing Black against "Inconnu", level 5, French.
#include <cstdio>
#include <cstring>
#include <string>

#include "game_record.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_last_game <last32.dam>\n");
    return 2;
  }
  set_initial_position(board);
  std::snprintf(white_name, sizeof white_name, "%s", "Inconnu");
  std::snprintf(black_name, sizeof black_name, "%s", "Ardenix");
  computer_colour = 1;
  game_ply = 0;
  side_to_move = WHITE;
  record_position();
  game_record[0].lead = 0;  // record_len
  time_budget = 160;
  time_limit = 178;
  minutes_setting = 3;
  level_number = 5;
  ui_language = 0;
  save_game(argv[1]);
  std::FILE* f = std::fopen(argv[1], "rb");
  if (!f) return 1;
  std::fclose(f);
  return 0;
}
