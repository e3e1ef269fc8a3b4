// Writes the key file and the empty learned-positions table into the given folder.
// The keys come from a fixed seed, so every build ships the same file. A learned table
// that is already there holds what the player taught: it is kept and only touched.
#include <sys/stat.h>
#include <utime.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "learned_positions.h"
#include "position_key.h"

static uint64_t splitmix64(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

static bool write_file(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_hash_files <program folder>\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::vector<unsigned char> keys;
  uint64_t state = 0x41524445'4E495833ull;
  for (size_t i = 0; i < 2 * kKeyTableSize; ++i) {
    const uint32_t v = uint32_t(splitmix64(state) >> 32);
    for (int b = 0; b < 4; ++b) keys.push_back(uint8_t(v >> (8 * b)));
  }
  const std::string learned_path = dir + "/" + kLearnedFileName;
  struct stat st;
  const bool have_learned = stat(learned_path.c_str(), &st) == 0;
  const std::vector<unsigned char> learned(kLearnedFileSize, 0);
  if (!write_file(dir + "/" + kKeyFileName, keys) ||
      (have_learned ? utime(learned_path.c_str(), nullptr) != 0 : !write_file(learned_path, learned))) {
    std::fprintf(stderr, "make_hash_files: cannot write into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
