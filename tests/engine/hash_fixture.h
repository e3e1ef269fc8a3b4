// Hash tables ready for a test: spread keys, a small empty table, an empty learned table.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "game_record.h"
#include "learned_positions.h"
#include "ordering.h"
#include "position_key.h"
#include "search_state.h"
#include "transposition.h"

// Xorshift from a fixed seed, so each run gets the same keys; an entry is bits 16 to 47 of the
// state.
inline void fill_test_keys() {
  uint64_t x = 0x9E3779B97F4A7C15ull;
  for (int t = 0; t < 2; ++t)
    for (int i = 0; i < kKeyTableSize; ++i) {
      x ^= x << 13;
      x ^= x >> 7;
      x ^= x << 17;
      key_tables[t][i] = uint32_t(x >> 16);
    }
}

// tt_units must be set before resize_tt, which sizes the table from it.
inline void set_up_hash_tables(int units = 100) {
  free_hash_tables();
  tt_units = int16_t(units);
  resize_tt();
  allocate_learned_table();
  std::memset(learn_table, 0, kLearnedFileSize);
  index_learned_table();
  fill_test_keys();
}

// Now is game_ply + iter_depth, here 10, the horizon a store records. Eight men keep clear of the
// three-piece case, where nothing is stored.
class HashTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    set_up_hash_tables();
    game_ply = 0;
    iter_depth = 10;
    std::memset(piece_count, 0, sizeof piece_count);
    piece_count[WHITE_MAN] = piece_count[BLACK_MAN] = 4;
    position_key = {12345, 777};
  }
  void TearDown() override { free_hash_tables(); }
};
