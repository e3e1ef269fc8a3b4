// The transposition table, and the start and end of all the hash tables.
#pragma once
#include <cstdint>

#include "board.h"

// Types: root side (0, 1) plus a base. Max nodes: 1 exact, 3 cut-off (at least), 5 no move
// above alpha (at most), 100 decisive; min nodes: 51, 53 (at most), 55 (at least), 150.
enum : uint8_t {
  TT_EMPTY = 0,
  TT_MAX_EXACT = 1,
  TT_MAX_CUTOFF = 3,
  TT_MAX_FAIL_LOW = 5,
  TT_MIN_EXACT = 51,
  TT_MIN_CUTOFF = 53,
  TT_MIN_FAIL_HIGH = 55,
  TT_MAX_DECISIVE = 100,
  TT_MIN_DECISIVE = 150,
};

struct TranspositionEntry {
  uint32_t lock;  // key2 of the stored position
  Score score;    // from the storing root side's point of view
  Square from, to;
  uint8_t type;
  uint8_t age;      // search ply + game_ply, mod 256: its parity is the side to move
  uint8_t horizon;  // iteration depth + game_ply
};
static_assert(sizeof(TranspositionEntry) == 12);

constexpr bool tt_decisive(uint8_t type) { return type >= TT_MAX_DECISIVE; }
constexpr bool tt_exact(uint8_t type) { return type < 3 || type == 51 || type == 52; }
constexpr bool tt_bound(uint8_t type) { return type >= 3 && type < 100 && !tt_exact(type); }

constexpr int kTtEntriesPerUnit = 1310;
// Bytes reserved for a size setting; the table holds kTtEntriesPerUnit entries per unit.
constexpr int64_t tt_bytes_for(int units) { return int64_t(units) * 1572864 / 100; }
constexpr uint32_t tt_entries_for(int units) { return uint32_t(units) * kTtEntriesPerUnit; }
static_assert(tt_bytes_for(1) == 15728 && tt_entries_for(1) * sizeof(TranspositionEntry) <= 15728);
static_assert(tt_bytes_for(2000) == 31457280 && tt_entries_for(2000) == 2620000);

extern int16_t tt_units;        // size setting of the options menu: 1, 50, 100 ... 2000
extern int8_t tt_depth_offset;  // shifts the plies in which the search uses the table
extern TranspositionEntry* tt;
extern uint32_t tt_entry_count;
extern uint64_t tt_slot_multiplier;  // key1 mod tt_entry_count without a division

// The entry that key1 addresses: key1 mod tt_entry_count.
inline TranspositionEntry& tt_slot(uint32_t key1) {
  const uint64_t low = tt_slot_multiplier * key1;
  return tt[uint32_t((static_cast<unsigned __int128>(low) * tt_entry_count) >> 64)];
}

inline void prefetch_tt_slot(uint32_t key1) {
  if (tt) __builtin_prefetch(&tt_slot(key1));
}

// Allocates the transposition and learned tables and reads the key file; a failure writes
// its line to the standard output and ends the program with exit code 1.
void init_hash_tables();
void free_hash_tables();
void clear_tt();
// A new, empty table of tt_units; key1 is redrawn below the new entry count.
void resize_tt();

// now = game_ply + iter_depth; nothing is stored at 255 or with 3 pieces or fewer.
void store_tt(Score score, int ply, uint8_t type, Square from, Square to);
// The entry of the position on board for the side to move at ply, or null.
const TranspositionEntry* probe_tt(int ply);
