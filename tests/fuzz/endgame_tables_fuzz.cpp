// The endgame-table reader: the first byte picks one of the tables, the rest is its file. A
// file of the table's exact size is taken; any other is refused and the table keeps its bytes
// and stays usable; the other tables (their files gone) stay as they were.
#include <cstring>

#include "endgame_db.h"
#include "fuzz_sandbox.h"

namespace {

// What each table must hold: what its last file taken gave it.
std::vector<std::vector<int8_t>> expected(kEndgameTableCount);

// Every table loaded once from a file of its size, then the files gone.
void load_every_table_once() {
  fuzz_folder();
  for (int t = 0; t < kEndgameTableCount; ++t) {
    std::vector<uint8_t> bytes(endgame_table_specs[t].size);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7 + t);
    write_input(endgame_table_specs[t].file_name, bytes.data(), bytes.size());
    expected[t].assign(bytes.begin(), bytes.end());
  }
  load_endgame_databases();
  for (int t = 0; t < kEndgameTableCount; ++t) std::remove(endgame_table_specs[t].file_name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (load_every_table_once(), true);
  (void)ready;
  if (size == 0) return 0;
  const int t = data[0] % kEndgameTableCount;
  const EndgameTableSpec& spec = endgame_table_specs[t];
  write_input(spec.file_name, data + 1, size - 1);
  load_endgame_databases();
  std::remove(spec.file_name);
  if (size - 1 == spec.size) expected[t].assign(data + 1, data + size);
  for (int u = 0; u < kEndgameTableCount; ++u) {
    FUZZ_CHECK(endgame_table_usable(EndgameTableId(u)));
    FUZZ_CHECK(std::memcmp(endgame_table(EndgameTableId(u)), expected[u].data(), expected[u].size()) == 0);
  }
  return 0;
}
