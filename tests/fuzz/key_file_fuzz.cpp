// The key-file reader: a refused file keeps the keys in use; a taken one gives its 330 values.
#include <cstring>

#include "fuzz_sandbox.h"
#include "position_key.h"

namespace {

std::vector<uint32_t> keys_now() {
  std::vector<uint32_t> k(key_tables[0], key_tables[0] + kKeyTableSize);
  k.insert(k.end(), key_tables[1], key_tables[1] + kKeyTableSize);
  return k;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz_folder() + "/hashkey33.dat";
  write_input(path, data, size);
  const std::vector<uint32_t> before = keys_now();
  if (!read_key_file(path.c_str())) {
    FUZZ_CHECK(keys_now() == before);
    return 0;
  }
  FUZZ_CHECK(size >= kKeyFileSize);
  const std::vector<uint32_t> after = keys_now();
  FUZZ_CHECK(std::memcmp(after.data(), data, kKeyFileSize) == 0);  // little-endian host
  return 0;
}
