// Everything a game-file load may change, to show that a refused file changed nothing.
#pragma once
#include <cstring>

#include "game_record.h"

// Take one with now() before the load and compare it with another taken after.
struct LoadedGameState {
  GameRecordEntry record[kRecordEntries];
  uint8_t ply;
  Side side;
  int32_t budget, limit, minutes;
  uint8_t level, language;

  static LoadedGameState now() {
    LoadedGameState s;
    // A raw copy keeps padding bytes too, which the memcmp in operator== also compares.
    std::memcpy(s.record, game_record, sizeof s.record);
    s.ply = game_ply;
    s.side = side_to_move;
    s.budget = time_budget, s.limit = time_limit, s.minutes = minutes_setting;
    s.level = level_number, s.language = ui_language;
    return s;
  }
  // A field added to the struct must also be added here and in now(), or its change goes
  // unnoticed.
  bool operator==(const LoadedGameState& o) const {
    return std::memcmp(record, o.record, sizeof record) == 0 && ply == o.ply && side == o.side &&
           budget == o.budget && limit == o.limit && minutes == o.minutes && level == o.level &&
           language == o.language;
  }
};
