/*
 * Defines the shared window state and resets it together with game globals kept outside it.
 */
#include "window_state.h"

#include <cstring>

#include "game_record.h"
#include "think.h"

WindowState window_state;

void reset_window_state() {
  window_state = WindowState{};
  std::memset(game_record, 0, sizeof game_record);
  game_ply = 0;
  record_len = 0;
  ui_language = 0;
  pondering = 0;
}
