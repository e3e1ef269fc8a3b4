/*
 * Keeps learned scores in one table, indexed by key1 modulo the slot count and confirmed by key2.
 * Until allocate_learned_table has run, probing, learning and loading return at once. A bitmap and
 * a count of nonzero scores shadow the table; each routine here that changes it rebuilds them,
 * since learned_score consults them before the slots.
 */
#include "learned_positions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "file_io.h"
#include "game_record.h"
#include "movegen.h"
#include "position_key.h"

LearnedSlot* learn_table = nullptr;
uint64_t learned_filled[(kLearnedSlots + 63) / 64];
uint32_t learned_filled_count = 0;

void index_learned_table() {
  std::memset(learned_filled, 0, sizeof learned_filled);
  learned_filled_count = 0;
  if (!learn_table) return;
  for (uint32_t i = 0; i < kLearnedSlots; ++i)
    if (learn_table[i].score != 0) {
      // Slot 130 is bit 2 of word 2.
      learned_filled[i / 64] |= uint64_t(1) << (i % 64);
      ++learned_filled_count;
    }
}

void allocate_learned_table() {
  if (learn_table) return;
  learn_table = static_cast<LearnedSlot*>(std::calloc(kLearnedSlots, sizeof(LearnedSlot)));
  if (!learn_table) fatal_error_exit("Erreur allocation Hash tables");
  index_learned_table();
}

void free_learned_table() {
  std::free(learn_table);
  learn_table = nullptr;
  // With the table null this clears the bits and the count, so learned_score stops before probing.
  index_learned_table();
}

const LearnedSlot* probe_learned() {
  if (!learn_table) return nullptr;
  const LearnedSlot& slot = learn_table[position_key.key1 % kLearnedSlots];
  // Positions whose key1 values differ by a multiple of 131071 share a slot; the lock tells them
  // apart.
  return slot.lock == position_key.key2 ? &slot : nullptr;
}

void learn_position(const char* path, int16_t score) {
  if (!learn_table) return;
  LearnedSlot& slot = learn_table[position_key.key1 % kLearnedSlots];
  // The lock is not compared: a new position displaces the one in its slot, unless that score is
  // 30000 or more in size. The file is written either way.
  if (slot.score > -30000 && slot.score < 30000) {
    slot.lock = position_key.key2;
    slot.score = score;
    index_learned_table();
  }
  // Through a scratch file: a write that fails keeps what the file held.
  switch (write_file_through_scratch(path, learn_table, kLearnedFileSize)) {
    case FileWrite::done: break;
    case FileWrite::not_opened: show_error_box("Impossible d'ouvrir ce fichier"); break;
    case FileWrite::not_written: show_error_box("Impossible d'écrire ce fichier"); break;
  }
}

// Reads up to the table's size into a buffer; returns the bytes read, or -1 when it cannot open.
static long read_learned_file(const char* path, std::vector<unsigned char>& bytes) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return -1;
  bytes.resize(kLearnedFileSize);
  const size_t got = std::fread(bytes.data(), 1, kLearnedFileSize, f);
  std::fclose(f);
  return long(got);
}

void load_learned_positions() {
  if (!learn_table) return;
  std::vector<unsigned char> bytes;
  const long got = read_learned_file(kLearnedFileName, bytes);
  if (got <= 0) return;
  // Whole slots only: 20 bytes read copy 2 slots, 16 bytes, and later slots keep what they held.
  std::memcpy(learn_table, bytes.data(), size_t(got) / sizeof(LearnedSlot) * sizeof(LearnedSlot));
  index_learned_table();
}

void load_learning_file(const char* path) {
  if (!learn_table) return;
  std::vector<unsigned char> bytes;
  const long got = read_learned_file(path, bytes);
  if (got < 0) {
    show_error_box("Impossible d'ouvrir ce fichier");
    return;
  }
  // Reading stops at the table's size, so only a short file differs here, with the table still
  // untouched.
  if (size_t(got) != kLearnedFileSize) {
    show_error_box("Fichier d'apprentissage incomplet");
    return;
  }
  std::memcpy(learn_table, bytes.data(), kLearnedFileSize);
  index_learned_table();
}
