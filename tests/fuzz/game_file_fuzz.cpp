// The saved-game reader: a refused file changes neither the record nor the settings.
#include <cstring>

#include "fuzz_sandbox.h"
#include "game_record.h"
#include "host.h"

namespace {

int error_boxes = 0;

struct Loaded {
  GameRecordEntry record[kRecordEntries];
  uint8_t ply;
  Side side;
  int32_t minutes, language, level, budget, limit;
  static Loaded now() {
    Loaded l;
    std::memcpy(l.record, game_record, sizeof l.record);
    l.ply = game_ply;
    l.side = side_to_move;
    l.minutes = minutes_setting, l.language = ui_language, l.level = level_number;
    l.budget = time_budget, l.limit = time_limit;
    return l;
  }
  bool operator==(const Loaded& o) const {
    return std::memcmp(record, o.record, sizeof record) == 0 && ply == o.ply && side == o.side &&
           minutes == o.minutes && language == o.language && level == o.level && budget == o.budget &&
           limit == o.limit;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz_folder() + "/partie.dam";
  engine_host.show_error_box = [](const char*, const char*) { ++error_boxes; };
  write_input(path, data, size);
  const Loaded before = Loaded::now();
  const int boxes = error_boxes;
  load_game(path.c_str());
  if (error_boxes != boxes) FUZZ_CHECK(Loaded::now() == before);
  else FUZZ_CHECK(game_ply <= 254);
  return 0;
}
