/*
 * Builds a position's two keys by XOR over its occupied squares, using number tables loaded from a
 * file.
 */
#include "position_key.h"

#include <cstdio>

#include "board.h"

static uint32_t key1_block[kKeyTableSize];
static uint32_t key2_block[kKeyTableSize];

uint32_t* key_tables[2] = {key1_block, key2_block};
PositionKey position_key = {0, 0};

void compute_position_key() {
  uint32_t k1 = 0, k2 = 0;
  for (int s = 1; s <= 32; ++s) {
    const PieceCode p = board[s];
    if (p == EMPTY) continue;
    // XOR ignores order and undoes itself, so a piece can later be removed from the key by
    // applying its number again.
    k1 ^= key1_of(p, s);
    k2 ^= key2_of(p, s);
  }
  position_key = {k1, k2};
}

bool read_key_file(const char* path) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  unsigned char bytes[kKeyFileSize];
  const size_t got = std::fread(bytes, 1, sizeof bytes, f);
  std::fclose(f);
  if (got != sizeof bytes) return false;
  for (int t = 0; t < 2; ++t)
    for (int i = 0; i < kKeyTableSize; ++i) {
      const unsigned char* b = bytes + (t * kKeyTableSize + i) * 4;
      // Low byte first on any machine: bytes 1, 2, 0, 0 give 513.
      key_tables[t][i] = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
  return true;
}
