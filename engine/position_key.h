// The pair of 32-bit keys that identifies a position; make-move keeps it up to date.
#pragma once
#include <cstddef>
#include <cstdint>

struct PositionKey {
  uint32_t key1;  // chooses a slot
  uint32_t key2;  // the lock kept in the slot
};

constexpr int kKeyTableSize = 165;  // index PieceCode * 32 + square, 33..160 used
constexpr size_t kKeyFileSize = 2 * kKeyTableSize * 4;  // two tables of little-endian values
constexpr const char* kKeyFileName = "hashkey33.dat";

// key_tables[0] is the key1 table, key_tables[1] the key2 table (zeros until the key file is read).
extern uint32_t* key_tables[2];
extern PositionKey position_key;

inline uint32_t key1_of(int piece, int square) { return key_tables[0][piece * 32 + square]; }
inline uint32_t key2_of(int piece, int square) { return key_tables[1][piece * 32 + square]; }

// Sets position_key from board.
void compute_position_key();

// Reads the key file into both tables; false when it is missing or shorter than its size
// (the tables are then left as they were).
bool read_key_file(const char* path);
