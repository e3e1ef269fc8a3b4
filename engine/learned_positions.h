// Scores taught for whole positions, kept as one table that is also the file format.
#pragma once
#include <cstddef>
#include <cstdint>

#include "position_key.h"

struct LearnedSlot {
  uint32_t lock;   // key2 of the learned position
  int16_t score;   // for the side to move in it; 0 means nothing learned
  uint16_t spare;  // written back as read
};
static_assert(sizeof(LearnedSlot) == 8);

constexpr uint32_t kLearnedSlots = 131071;
constexpr size_t kLearnedFileSize = kLearnedSlots * sizeof(LearnedSlot);  // 1048568
constexpr const char* kLearnedFileName = "ardx.dat";

extern LearnedSlot* learn_table;
// One bit per slot whose score is not 0, so that the search skips empty slots without
// touching the table. Code that writes learn_table directly calls index_learned_table().
extern uint64_t learned_filled[(kLearnedSlots + 63) / 64];
extern uint32_t learned_filled_count;  // slots with a score: with none, nothing is read at all
void index_learned_table();

// The learned score of position_key (after the caller's key1 + 1), 0 for none.
const LearnedSlot* probe_learned();
inline int16_t learned_score() {
  if (learned_filled_count == 0) return 0;
  const uint32_t slot = position_key.key1 % kLearnedSlots;
  if (!(learned_filled[slot / 64] >> (slot % 64) & 1)) return 0;
  const LearnedSlot* s = probe_learned();
  return s ? s->score : 0;
}

// Allocation failure ends the program like the other hash tables.
void allocate_learned_table();
void free_learned_table();

// Learns position_key with score (never over a decisive slot) and writes the table to path.
void learn_position(const char* path, int16_t score);
// "ardx.dat": a missing file leaves the table empty; a short one fills what it holds.
void load_learned_positions();
// A chosen file; one that cannot be read whole is refused with the error box.
void load_learning_file(const char* path);
