#include "transposition.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "game_record.h"
#include "host.h"
#include "learned_positions.h"
#include "movegen.h"
#include "ordering.h"
#include "position_key.h"
#include "search_state.h"

int16_t tt_units = 100;
int8_t tt_depth_offset = 2;
TranspositionEntry* tt = nullptr;
uint32_t tt_entry_count = 0;
uint64_t tt_slot_multiplier = 0;

// The table in whole 2 MB pages, which Linux backs with huge pages when asked: its probes land
// anywhere in it, and with 4 kB pages nearly every one also misses the address translation cache.
static TranspositionEntry* zeroed_table(size_t bytes) {
  constexpr size_t kPage = size_t(2) << 20;
  const size_t rounded = (bytes + kPage - 1) / kPage * kPage;
  void* const memory = std::aligned_alloc(kPage, rounded);
  if (!memory) return nullptr;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  madvise(memory, rounded, MADV_HUGEPAGE);  // a refusal leaves ordinary pages
#endif
  std::memset(memory, 0, bytes);
  return static_cast<TranspositionEntry*>(memory);
}

static void allocate_tt() {
  tt_entry_count = tt_entries_for(tt_units);
  tt_slot_multiplier = UINT64_MAX / tt_entry_count + 1;
  tt = zeroed_table(size_t(tt_entry_count) * (sizeof(TranspositionEntry) + 1));
  if (!tt) fatal_error_exit("Erreur allocation Hash tables");
}

void init_hash_tables() {
  allocate_tt();
  allocate_learned_table();
  if (!read_key_file(kKeyFileName)) {
    host_show_error_box("Fichier des clés \"hashkey33.dat\" absent ou incomplet", "Erreur");
    fatal_error_exit("Fichier des clés \"hashkey33.dat\" absent ou incomplet");
  }
}

void free_hash_tables() {
  std::free(tt);
  tt = nullptr;
  tt_entry_count = 0;
  tt_slot_multiplier = 0;
  free_learned_table();
}

void clear_tt(TranspositionEntry* table, uint32_t entries) {
  for (uint32_t i = 0; i < entries; ++i) table[i].type = TT_EMPTY;
  std::memset(table + entries, 0, entries);  // the tags
}

void clear_tt() { clear_tt(tt, tt_entry_count); }

// The keys stay as they are: tt_slot takes key1 modulo any entry count, and the learned
// table, addressed by key1 too, keeps finding its positions.
void resize_tt() {
  std::free(tt);
  allocate_tt();
}

static int search_now() { return game_ply + iter_depth; }

// tt_exact and tt_bound of every type in one load each, for the store's replacement test.
namespace {
constexpr uint8_t kExact = 1, kBound = 2;
constexpr auto type_kinds = [] {
  std::array<uint8_t, 256> t{};
  for (int type = 0; type < 256; ++type)
    t[type] = uint8_t((tt_exact(uint8_t(type)) ? kExact : 0) | (tt_bound(uint8_t(type)) ? kBound : 0));
  return t;
}();
}  // namespace

static bool replaces(const TranspositionEntry& e, uint8_t type, uint8_t age_here, int now) {
  if (e.type == TT_EMPTY) return true;
  if (tt_decisive(type) && !tt_decisive(e.type)) return true;
  if (type == e.type && age_here < e.age) return true;
  if (!tt_decisive(e.type) && now > e.horizon) return true;
  if ((type_kinds[e.type] & kBound) && (now == e.horizon || (now == e.horizon - 1 && (type_kinds[type] & kExact))))
    return true;
  return now < e.horizon - 16 || now > e.horizon + 16;
}

void store_tt(Score score, int ply, uint8_t type, Square from, Square to) {
  const int now = search_now();
  if (!tt || now >= 255 || pieces_on_board() <= 3) return;
  const uint32_t i = tt_index(position_key.key1);
  TranspositionEntry& e = tt[i];
  const uint8_t age_here = uint8_t(ply + game_ply);
  if (!replaces(e, type, age_here, now)) return;
  e = {(position_key.key2 & kLowLockBits) | uint32_t(to) << 25, score, from, type, age_here, uint8_t(now)};
  tt_tags()[i] = tt_tag(position_key.key2);
}

const TranspositionEntry* probe_tt(int ply) {
  if (!tt) return nullptr;
  const uint32_t i = tt_index(position_key.key1);
  if (tt_tags()[i] != tt_tag(position_key.key2)) return nullptr;
  const TranspositionEntry& e = tt[i];
  // The tag matched the lock's top bits.
  if (e.type == TT_EMPTY || (e.low_lock_to & kLowLockBits) != (position_key.key2 & kLowLockBits)) return nullptr;
  const uint8_t age_here = uint8_t(ply + game_ply);
  if (e.horizon < search_now()) return nullptr;
  if (e.age == age_here) return &e;
  return ((e.age ^ age_here) & 1) == 0 && tt_decisive(e.type) ? &e : nullptr;
}
