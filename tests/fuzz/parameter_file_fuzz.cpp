// The parameter-file reader: a refused file keeps the parameters in use; a taken one is used as
// it stands and written back byte for byte.
#include <cstring>

#include "eval_params.h"
#include "fuzz_sandbox.h"
#include "host.h"

namespace {
int error_boxes = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz_folder() + "/essai.par", back = fuzz_folder() + "/retour.par";
  engine_host.show_error_box = [](const char*, const char*) { ++error_boxes; };
  write_input(path, data, size);
  uint8_t before[kParameterFileSize], tables[kMenTables][33];
  std::memcpy(before, param_block, sizeof before);
  std::memcpy(tables, men_tables, sizeof tables);
  const int boxes = error_boxes;
  load_eval_parameters(path.c_str());
  if (error_boxes != boxes) {
    FUZZ_CHECK(std::memcmp(before, param_block, sizeof before) == 0);
    FUZZ_CHECK(std::memcmp(tables, men_tables, sizeof tables) == 0);
    return 0;
  }
  FUZZ_CHECK(size >= kParameterFileSize && std::memcmp(param_block, data, kParameterFileSize) == 0);
  save_eval_parameters(back.c_str());
  std::FILE* f = std::fopen(back.c_str(), "rb");
  uint8_t written[kParameterFileSize + 1];
  const size_t got = f ? std::fread(written, 1, sizeof written, f) : 0;
  if (f) std::fclose(f);
  FUZZ_CHECK(got == kParameterFileSize && std::memcmp(written, data, kParameterFileSize) == 0);
  return 0;
}
