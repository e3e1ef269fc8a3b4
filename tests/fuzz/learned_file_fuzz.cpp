// The learned-positions readers: a chosen file that is refused keeps the table; "ardx.dat" fills
// what it holds; the index of filled slots always agrees with the table.
#include <cstring>

#include "fuzz_sandbox.h"
#include "host.h"
#include "learned_positions.h"

namespace {

int error_boxes = 0;

uint32_t filled_slots() {
  uint32_t n = 0;
  for (uint32_t s = 0; s < kLearnedSlots; ++s) n += learn_table[s].score != 0;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    allocate_learned_table();
    return true;
  }();
  (void)ready;
  engine_host.show_error_box = [](const char*, const char*) { ++error_boxes; };
  const bool chosen = size > 0 && (data[0] & 1);  // the other half goes through "ardx.dat"
  std::string path = fuzz_folder();
  path += chosen ? "/lecon.dal" : "/ardx.dat";  // the chosen file, or the one read at the start
  write_input(path, data, size);
  std::vector<LearnedSlot> before(learn_table, learn_table + kLearnedSlots);
  const int boxes = error_boxes;
  if (chosen) load_learning_file(path.c_str());
  else load_learned_positions();
  const bool changed = std::memcmp(before.data(), learn_table, kLearnedFileSize) != 0;
  if (chosen && error_boxes != boxes) FUZZ_CHECK(!changed);
  if (chosen && error_boxes == boxes) FUZZ_CHECK(size == kLearnedFileSize);
  if (!chosen && size < sizeof(LearnedSlot)) FUZZ_CHECK(!changed);
  FUZZ_CHECK(learned_filled_count == filled_slots());
  std::remove(path.c_str());
  return 0;
}
