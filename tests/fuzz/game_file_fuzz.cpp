// The saved-game reader: a refused file changes neither the record nor the settings.
#include <cstring>

#include "fuzz_sandbox.h"
#include "game_record.h"
#include "host.h"
#include "loaded_game_state.h"

namespace {

int error_boxes = 0;

using Loaded = LoadedGameState;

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
