// Scores taught for whole positions, kept as one table that is also the file format.
#pragma once
#include <cstddef>
#include <cstdint>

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

// Allocation failure ends the program like the other hash tables.
void allocate_learned_table();
void free_learned_table();

// The slot of position_key (the caller adds 1 to key1 when White is to move), or null.
const LearnedSlot* probe_learned();
// Learns position_key with score (never over a decisive slot) and writes the table to path.
void learn_position(const char* path, int16_t score);
// "ardx.dat": a missing file leaves the table empty; a short one fills what it holds.
void load_learned_positions();
// A chosen file; one that cannot be read whole is refused with the error box.
void load_learning_file(const char* path);
