// The transposition table, and the start and end of all the hash tables.
#pragma once
#include <array>
#include <cstdint>

#include "board.h"
#include "portability.h"

// An entry's type is the root side of the search that stored it plus the base of its kind.
// Max nodes (the root side to move): exact, cut-off (at least), no move above alpha (at most),
// decisive; min nodes: exact, cut-off (at most), no move below beta (at least), decisive.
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

constexpr uint8_t tt_type(uint8_t base, Side root) { return uint8_t(base + root); }
// The base of a stored type, TT_EMPTY for a value no store makes.
constexpr uint8_t tt_base(uint8_t type) {
  for (uint8_t base : {TT_MAX_EXACT, TT_MAX_CUTOFF, TT_MAX_FAIL_LOW, TT_MIN_EXACT, TT_MIN_CUTOFF, TT_MIN_FAIL_HIGH,
                       TT_MAX_DECISIVE, TT_MIN_DECISIVE})
    if (type == base || type == base + 1) return base;
  return TT_EMPTY;
}
constexpr Side tt_root(uint8_t type) { return Side(type - tt_base(type)); }
constexpr bool tt_max_node(uint8_t base) { return base < TT_MIN_EXACT || base == TT_MAX_DECISIVE; }
constexpr bool tt_decisive(uint8_t type) { return type >= TT_MAX_DECISIVE; }
constexpr bool tt_exact(uint8_t type) { return tt_base(type) == TT_MAX_EXACT || tt_base(type) == TT_MIN_EXACT; }
constexpr bool tt_bound(uint8_t type) { return type != TT_EMPTY && !tt_decisive(type) && !tt_exact(type); }

// What an entry tells a node: its value, a bound on it, or nothing. A node reads only entries
// of positions with the same side to move; an entry stored by the other root side has its
// score negated, which turns a lower bound into an upper one.
enum class TtAnswer : uint8_t { none, value, lower, upper };
struct TtReading {
  TtAnswer answer = TtAnswer::none;
  bool negated = false;
};

constexpr TtReading tt_reading(uint8_t type, Side root, bool max_node) {
  const uint8_t base = tt_base(type);
  if (base == TT_EMPTY) return {};
  const bool same_root = tt_root(type) == root;
  const bool root_moves_there = tt_max_node(base) == same_root;  // the storer's max node is its root side's move
  if (root_moves_there != max_node) return {};
  TtAnswer a = TtAnswer::value;
  if (base == TT_MAX_CUTOFF || base == TT_MIN_FAIL_HIGH) a = TtAnswer::lower;
  if (base == TT_MAX_FAIL_LOW || base == TT_MIN_CUTOFF) a = TtAnswer::upper;
  if (!same_root && a != TtAnswer::value) a = a == TtAnswer::lower ? TtAnswer::upper : TtAnswer::lower;
  return {a, !same_root};
}

// tt_reading for every type, so that a probe reads it in one load: [root][max_node][type].
inline constexpr auto tt_readings = [] {
  std::array<std::array<std::array<TtReading, 256>, 2>, 2> t{};
  for (int r = 0; r < 2; ++r)
    for (int m = 0; m < 2; ++m)
      for (int type = 0; type < 256; ++type) t[r][m][type] = tt_reading(uint8_t(type), Side(r), m == 1);
  return t;
}();

// Ten bytes, so that more of the table stays in the processor's cache: the top seven bits of the
// lock (key2 of the stored position) are the entry's tag (tt_tag below), so the entry keeps its
// 25 low bits, and the move's landing square (0..32) the next six bits of that word.
struct [[gnu::packed]] TranspositionEntry {
  uint32_t low_lock_to;
  Score score;  // from the storing root side's point of view
  Square from;
  uint8_t type;
  uint8_t age;      // search ply + game_ply, mod 256: its parity is the side to move
  uint8_t horizon;  // iteration depth + game_ply

  Square to() const { return Square(low_lock_to >> 25); }
};
static_assert(sizeof(TranspositionEntry) == 10);
constexpr uint32_t kLowLockBits = 0x1FFFFFF;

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

// The index of the entry that key1 addresses: key1 mod tt_entry_count.
inline uint32_t tt_index(uint32_t key1) {
  const uint64_t low = tt_slot_multiplier * key1;
  return uint32_t((static_cast<unsigned __int128>(low) * tt_entry_count) >> 64);
}
inline TranspositionEntry& tt_slot(uint32_t key1) { return tt[tt_index(key1)]; }

// One byte per entry after the entries, in the same block: 0 while the entry is empty, else
// tt_tag of its lock. Most probes find no entry of their position, and this array is small
// enough to stay in the processor's cache where the entries are not.
inline uint8_t* tt_tags() { return reinterpret_cast<uint8_t*>(tt + tt_entry_count); }
constexpr uint8_t tt_tag(uint32_t lock) { return uint8_t(lock >> 24 | 1); }
// The whole lock of entry i, from its tag and its low bits.
inline uint32_t tt_lock(uint32_t i) { return uint32_t(tt_tags()[i] & 0xFE) << 24 | (tt[i].low_lock_to & kLowLockBits); }

inline void prefetch_tt_slot(uint32_t key1) {
  if (!tt) return;
  const uint32_t i = tt_index(key1);
  ARDENIX_PREFETCH(&tt[i]);
  ARDENIX_PREFETCH(&tt_tags()[i]);
}

// Allocates the transposition and learned tables and reads the key file; a failure writes
// its line to the standard output and ends the program with exit code 1.
void init_hash_tables();
void free_hash_tables();
void clear_tt();
// The same for a table of `entries` not installed as the engine's (its tags included).
void clear_tt(TranspositionEntry* table, uint32_t entries);
// A new, empty table of tt_units; the position keys do not change.
void resize_tt();

// now = game_ply + iter_depth; nothing is stored at 255 or with 3 pieces or fewer.
void store_tt(Score score, int ply, uint8_t type, Square from, Square to);
// The entry of the position on board for the side to move at ply, or null.
const TranspositionEntry* probe_tt(int ply);
