// The text import: any bytes give squares 0 to 32 in at most 250 even entries, names that end
// within their 20 bytes, and a cancelled choice changes nothing.
#include <cstring>

#include "fuzz_sandbox.h"
#include "game_record.h"
#include "host.h"
#include "text_import.h"

namespace {

int listed = 0;
int answer = 0;  // the chooser's answer: a line, or a cancel

struct Results {
  int32_t from[kImportMaxHalfMoves], to[kImportMaxHalfMoves], count;
  char white[kNameSize], black[kNameSize];
  static Results now() {
    Results r;
    std::memcpy(r.from, import_from, sizeof r.from);
    std::memcpy(r.to, import_to, sizeof r.to);
    r.count = import_count;
    std::memcpy(r.white, white_name, kNameSize);
    std::memcpy(r.black, black_name, kNameSize);
    return r;
  }
  bool operator==(const Results& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz_folder() + "/partie.txt";
  engine_host.clear_import_list = [] { listed = 0; };
  engine_host.add_import_line = [](const char* line) {
    FUZZ_CHECK(std::strlen(line) < 200);
    ++listed;
  };
  engine_host.wait_messages = [] { import_choice = answer; };
  write_input(path, data, size);
  answer = size % 3 == 0 ? kImportCancelled : int(size % 7);
  const Results before = Results::now();
  const bool read = import_text_games(path.c_str());
  FUZZ_CHECK(listed >= 1 && listed <= kImportMaxGames);
  if (!read) {
    FUZZ_CHECK(Results::now() == before);
    return 0;
  }
  FUZZ_CHECK(import_count >= 0 && import_count <= kImportMaxHalfMoves && import_count % 2 == 0);
  for (int i = 0; i < import_count; ++i)
    FUZZ_CHECK(import_from[i] >= 0 && import_from[i] <= 32 && import_to[i] >= 0 && import_to[i] <= 32);
  FUZZ_CHECK(std::memchr(white_name, 0, kNameSize) && std::memchr(black_name, 0, kNameSize));
  return 0;
}
