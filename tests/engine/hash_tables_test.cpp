/*
 * Tests drive the key tables, the transposition table and the learned-position table through the
 * engine's globals. position_key picks the slot (key1) and the lock (key2) in both tables, while
 * game_ply + iter_depth gives the horizon a transposition entry is stored with. Most cases set
 * those globals by hand, store or learn, then probe or look at the slot itself. Cases that touch
 * files first enter a temporary folder, since the engine opens its data files by relative name.
 * Host hooks and process limits changed by a case are put back before it ends.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hash_fixture.h"
#include "host.h"
#include "position_text.h"

namespace fs = std::filesystem;

namespace {

// Runs the test in a fresh folder, as the program runs in its program folder.
struct TempFolder {
  // Initialised before the constructor body changes folder, so it still names the folder to return
  // to.
  fs::path old = fs::current_path();
  fs::path dir;
  TempFolder() {
    // The process id and test name keep test processes running side by side out of each other's
    // folder.
    dir = fs::temp_directory_path() / ("ardenix_hash_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::current_path(dir);
  }
  ~TempFolder() {
    // Leave the folder before deleting it, so the process is not left in a directory that no
    // longer exists.
    fs::current_path(old);
    fs::remove_all(dir);
  }
};

// The temporary stream closes at the end of the statement, so the bytes are in the file when this
// returns.
void write_bytes(const char* name, const std::vector<unsigned char>& bytes) {
  std::ofstream(name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Filled by record_error when it is set as the host's error box. Clear it before each call under
// test, or an earlier message could satisfy the check.
std::string last_error;
void record_error(const char* text, const char* caption) { last_error = std::string(caption) + ": " + text; }

// A failed ASSERT here returns from this helper alone; the calling test runs on with whatever
// board holds.
void set_board(const char* text) {
  Side side;
  ASSERT_TRUE(parse_position(text, board, &side));
}

}  // namespace

TEST_F(HashTablesTest, KeysAreTheXorOfEveryPiece) {
  set_board("W:W:B");
  compute_position_key();
  // With no piece on the board nothing is XORed in, so both keys are 0.
  EXPECT_EQ(position_key.key1, 0u);
  EXPECT_EQ(position_key.key2, 0u);
  set_board("W:W21,K30:B1");
  compute_position_key();
  // The expected value has no term for the side to move; probe_tt tells the sides apart by the ply
  // instead.
  EXPECT_EQ(position_key.key1, key1_of(WHITE_MAN, 21) ^ key1_of(WHITE_KING, 30) ^ key1_of(BLACK_MAN, 1));
  EXPECT_EQ(position_key.key2, key2_of(WHITE_MAN, 21) ^ key2_of(WHITE_KING, 30) ^ key2_of(BLACK_MAN, 1));
}

TEST(KeyFile, ReadsTwoLittleEndianTablesAndRefusesAShortFile) {
  TempFolder folder;
  std::vector<unsigned char> bytes(kKeyFileSize);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7 + 3);
  write_bytes("keys.dat", bytes);
  ASSERT_TRUE(read_key_file("keys.dat"));
  // Bytes 0 to 3 are 3, 10, 17 and 24, that is 03 0a 11 18, read with the lowest byte first.
  EXPECT_EQ(key_tables[0][0], 0x18110a03u);
  // The second table starts at byte 660, after 165 keys of four bytes.
  EXPECT_EQ(key_tables[1][0], uint32_t(bytes[660]) | bytes[661] << 8 | bytes[662] << 16 | uint32_t(bytes[663]) << 24);

  // Entry 164 is the last key of the second table, the one that loses its top byte when the file
  // is cut by one.
  const uint32_t before = key_tables[1][164];
  bytes.resize(kKeyFileSize - 1);
  write_bytes("short.dat", bytes);
  EXPECT_FALSE(read_key_file("short.dat"));
  EXPECT_FALSE(read_key_file("missing.dat"));
  EXPECT_EQ(key_tables[1][164], before);
}

TEST(KeyFileDeathTest, MissingKeyFileEndsTheProgramWithExitCode1) {
  TempFolder folder;
  // The line goes to the standard output; the child sends it where the matcher looks.
  EXPECT_EXIT(
      {
        ::dup2(2, 1);
        init_hash_tables();
      },
      ::testing::ExitedWithCode(1), "hashkey33.dat");
  // One whole key is missing here; an incomplete file must end the program just as an absent one
  // does.
  write_bytes(kKeyFileName, std::vector<unsigned char>(kKeyFileSize - 4, 1));
  EXPECT_EXIT(
      {
        ::dup2(2, 1);
        init_hash_tables();
      },
      ::testing::ExitedWithCode(1), "absent ou incomplet");
}

// Bytes scale from 1572864 at 100 units and are cut to a whole number: 1 unit is 15728.64, so
// 15728. Entries are 1310 per unit in each row.
TEST(TableSizes, EntryCountsFollowTheUnits) {
  struct Row {
    int units;
    int64_t bytes;
    uint32_t entries;
  } rows[] = {{1, 15728, 1310},         {50, 786432, 65500},       {100, 1572864, 131000},
              {200, 3145728, 262000},   {350, 5505024, 458500},    {700, 11010048, 917000},
              {1000, 15728640, 1310000}, {2000, 31457280, 2620000}};
  for (const Row& r : rows) {
    EXPECT_EQ(tt_bytes_for(r.units), r.bytes);
    EXPECT_EQ(tt_entries_for(r.units), r.entries);
    // This bounds the entry size: 15728 bytes for 1310 entries leave room for 12 bytes each, while
    // 13 would need 17030.
    EXPECT_LE(int64_t(r.entries * sizeof(TranspositionEntry)), r.bytes);
  }
}

TEST_F(HashTablesTest, ResizeEmptiesTheTableAndKeepsTheKeys) {
  store_tt(40, 5, TT_MAX_EXACT, 22, 18);
  uint32_t keys_before[2][kKeyTableSize];
  for (int t = 0; t < 2; ++t) std::memcpy(keys_before[t], key_tables[t], sizeof keys_before[t]);
  tt_units = 1;
  resize_tt();
  EXPECT_EQ(tt_entry_count, 1310u);
  for (int t = 0; t < 2; ++t) EXPECT_EQ(std::memcmp(keys_before[t], key_tables[t], sizeof keys_before[t]), 0);
  for (uint32_t i = 0; i < tt_entry_count; ++i) ASSERT_EQ(tt[i].type, TT_EMPTY);
  // Every slot of the new size is reached: key1 is taken modulo the entry count.
  EXPECT_EQ(probe_tt(5), nullptr);
  store_tt(40, 5, TT_MAX_EXACT, 22, 18);
  ASSERT_NE(probe_tt(5), nullptr);
  // key1 is 12345 in the fixture, so the slot is 12345 % 1310 = 555.
  EXPECT_EQ(&tt_slot(position_key.key1), &tt[position_key.key1 % 1310]);
}

// A position learned, then every size of the options menu: the search still finds it, from
// the learned file read anew as well.
TEST_F(HashTablesTest, LearnedPositionIsFoundAfterATableSizeChange) {
  TempFolder folder;
  set_initial_position(board);
  board[22] = EMPTY, board[18] = WHITE_MAN;
  compute_position_key();
  const PositionKey learned = position_key;
  // load_learned_positions takes no name, so this must be the name it reads for the reload below
  // to find the score.
  learn_position("ardx.dat", -340);
  for (int units : {1, 50, 200, 350, 700, 1000, 2000, 100}) {
    SCOPED_TRACE(units);
    tt_units = int16_t(units);
    resize_tt();
    compute_position_key();
    EXPECT_EQ(position_key.key1, learned.key1);
    EXPECT_EQ(learned_score(), -340);
  }
  // Wiping the table in memory means that the score found afterwards must have come from the file.
  std::memset(learn_table, 0, kLearnedFileSize);
  load_learned_positions();
  compute_position_key();
  EXPECT_EQ(learned_score(), -340);
}

TEST_F(HashTablesTest, ProbeFindsTheStoredEntryOnlyForItsLockAndSideToMove) {
  store_tt(40, 5, TT_MAX_EXACT, 22, 18);
  const TranspositionEntry* e = probe_tt(5);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->score, 40);
  EXPECT_EQ(e->from, 22);
  EXPECT_EQ(e->to(), 18);
  EXPECT_EQ(e->age, 5);
  EXPECT_EQ(e->horizon, 10);
  EXPECT_EQ(probe_tt(6), nullptr);  // other side to move
  EXPECT_EQ(probe_tt(7), nullptr);  // same side, other ply: only decisive entries
  // The lock's low bits are kept in the entry, its top bits in the tag: each of them counts.
  for (int bit : {0, 24, 25, 31}) {
    // XOR with the same bit a second time restores the key, so each pass changes a single bit of
    // the stored lock.
    position_key.key2 ^= 1u << bit;
    EXPECT_EQ(probe_tt(5), nullptr) << bit;
    position_key.key2 ^= 1u << bit;
  }
  ASSERT_NE(probe_tt(5), nullptr);
  // Same ply and same horizon, but a decisive type replaces an exact one. Square 32 is the largest
  // and needs six bits, so it would show a field that is too narrow.
  store_tt(-31990, 5, TT_MAX_DECISIVE, 32, 32);  // the lock's bits do not reach the squares
  e = probe_tt(5);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->score, -31990);
  EXPECT_EQ(e->from, 32);
  EXPECT_EQ(e->to(), 32);
  // The lock can be rebuilt in full from the entry's two parts.
  EXPECT_EQ(tt_lock(tt_index(position_key.key1)), position_key.key2);
}

TEST_F(HashTablesTest, DecisiveEntriesServeEveryPlyOfTheSameParity) {
  // Stored at ply 5: plies 3 and 7 have the same side to move, ply 4 the other. An exact entry
  // from ply 5 is not found at ply 7.
  store_tt(31990, 5, TT_MAX_DECISIVE, 22, 18);
  EXPECT_NE(probe_tt(7), nullptr);
  EXPECT_NE(probe_tt(3), nullptr);
  EXPECT_EQ(probe_tt(4), nullptr);
}

TEST_F(HashTablesTest, HorizonAbove127ComparesUnsigned) {
  // Horizon 200 does not fit a signed byte, where it would read as -56 and lose to 199. The entry
  // serves while now is at most its horizon, so 201 misses.
  game_ply = 190;
  iter_depth = 10;  // horizon 200
  store_tt(40, 5, TT_MAX_EXACT, 22, 18);
  for (int now : {199, 200, 201}) {
    iter_depth = int8_t(now - game_ply);
    EXPECT_EQ(probe_tt(5) != nullptr, now <= 200) << now;
  }
}

TEST_F(HashTablesTest, NothingIsStoredAtNow255OrWithThreePieces) {
  game_ply = 245;
  iter_depth = 10;
  store_tt(40, 5, TT_MAX_EXACT, 22, 18);
  EXPECT_EQ(tt[position_key.key1 % tt_entry_count].type, TT_EMPTY);
  // 254 is the last now that stores. Three pieces are still refused there; the fourth, added
  // below, lets the same call through, which shows that both limits are exact.
  iter_depth = 9;  // now 254
  piece_count[WHITE_MAN] = 2;
  piece_count[BLACK_MAN] = 1;
  store_tt(40, 5, TT_MAX_EXACT, 22, 18);
  EXPECT_EQ(tt[position_key.key1 % tt_entry_count].type, TT_EMPTY);
  piece_count[BLACK_MAN] = 2;
  store_tt(40, 5, TT_MAX_EXACT, 22, 18);
  EXPECT_EQ(tt[position_key.key1 % tt_entry_count].type, TT_MAX_EXACT);
}

// Replacement order: the entry e is stored with (type, ply, now); the new store follows.
TEST_F(HashTablesTest, ReplacementRules) {
  // A horizon gap above 16 lets an exact entry push out a decisive one in either direction: 30
  // against 13 and 10 against 27 are 17 apart, while 30 against 14 is 16 and keeps the old entry.
  struct Case {
    const char* what;
    uint8_t old_type;
    int old_ply, old_now;
    uint8_t new_type;
    int new_ply, new_now;
    bool replaced;
  } cases[] = {
      {"decisive over bound", TT_MAX_CUTOFF, 5, 10, TT_MAX_DECISIVE, 5, 10, true},
      {"bound over decisive, same now", TT_MAX_DECISIVE, 5, 10, TT_MAX_CUTOFF, 5, 10, false},
      {"same type, younger age", TT_MAX_EXACT, 7, 10, TT_MAX_EXACT, 5, 10, true},
      {"same type, older age", TT_MAX_EXACT, 5, 10, TT_MAX_EXACT, 7, 10, false},
      {"deeper search", TT_MAX_EXACT, 5, 10, TT_MIN_EXACT, 6, 11, true},
      {"shallower search", TT_MAX_EXACT, 5, 10, TT_MIN_EXACT, 6, 9, false},
      {"bound at its own horizon", TT_MAX_CUTOFF, 5, 10, TT_MIN_CUTOFF, 6, 10, true},
      {"exact one below a bound", TT_MAX_FAIL_LOW, 5, 10, TT_MAX_EXACT, 7, 9, true},
      {"bound one below a bound", TT_MAX_FAIL_LOW, 5, 10, TT_MAX_CUTOFF, 7, 9, false},
      {"exact at an exact's horizon", TT_MAX_EXACT, 5, 10, TT_MIN_EXACT, 6, 10, false},
      {"far older horizon", TT_MAX_DECISIVE, 5, 30, TT_MAX_EXACT, 5, 13, true},
      {"decisive, 16 apart", TT_MAX_DECISIVE, 5, 30, TT_MAX_EXACT, 5, 14, false},
      {"decisive, far deeper", TT_MAX_DECISIVE, 5, 10, TT_MAX_EXACT, 5, 27, true},
  };
  for (const Case& c : cases) {
    // Both stores use the same key and so meet in one slot; clearing it keeps the previous row's
    // winner out of this one.
    clear_tt();
    // game_ply is 0 in the fixture, so iter_depth alone is now.
    iter_depth = int8_t(c.old_now);
    store_tt(1, c.old_ply, c.old_type, 1, 5);
    iter_depth = int8_t(c.new_now);
    store_tt(2, c.new_ply, c.new_type, 2, 6);
    // The scores 1 and 2 mark which store holds the slot.
    EXPECT_EQ(tt[position_key.key1 % tt_entry_count].score == 2, c.replaced) << c.what;
  }
}

TEST_F(HashTablesTest, LearnedSlotsWrapAt131071) {
  // The slot is key1 modulo 131071, so this key falls in slot 0.
  position_key = {131071, 99};
  learn_table[0] = {99, 150, 0};
  // Slots written by hand need indexing before the search's probe can be relied on to see them.
  index_learned_table();
  const LearnedSlot* slot = probe_learned();
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot, &learn_table[0]);
  EXPECT_EQ(learned_score(), 150);
  position_key.key2 = 98;
  EXPECT_EQ(probe_learned(), nullptr);
  EXPECT_EQ(learned_score(), 0);
  // 131072 falls in slot 1, which is empty, so the matching lock in slot 0 does not count.
  position_key = {131072, 99};
  EXPECT_EQ(learned_score(), 0);
}

TEST_F(HashTablesTest, LearningNeverOverwritesADecisiveSlotButWritesTheFile) {
  TempFolder folder;
  position_key = {1000, 55};
  // The fields are lock, score and spare. A score of 30000 is held against a new position, while
  // 29999 below gives way.
  learn_table[1000] = {77, 30000, 9};
  learn_position("learned.dal", 120);
  EXPECT_EQ(learn_table[1000].lock, 77u);
  EXPECT_EQ(learn_table[1000].score, 30000);
  // The file is written even though the slot was refused, and it holds the whole table.
  ASSERT_EQ(fs::file_size("learned.dal"), kLearnedFileSize);

  learn_table[1000].score = 29999;
  learn_position("learned.dal", -120);
  EXPECT_EQ(learn_table[1000].lock, 55u);
  EXPECT_EQ(learn_table[1000].score, -120);
  // Learning replaces the lock and the score but leaves spare as it was.
  EXPECT_EQ(learn_table[1000].spare, 9);

  std::memset(learn_table, 0, kLearnedFileSize);
  index_learned_table();
  EXPECT_EQ(learned_score(), 0);
  load_learning_file("learned.dal");
  EXPECT_EQ(learn_table[1000].score, -120);
  EXPECT_EQ(learned_score(), -120);  // the loaded table is indexed for the search
}

TEST_F(HashTablesTest, BadLearningFilesKeepTheTable) {
  TempFolder folder;
  engine_host.show_error_box = record_error;
  learn_table[5] = {1, 42, 0};
  // Eight bytes short is one slot missing. If any of the 0xff bytes were copied over slot 5, its
  // score would no longer be 42.
  write_bytes("short.dal", std::vector<unsigned char>(kLearnedFileSize - 8, 0xff));
  last_error.clear();
  load_learning_file("short.dal");
  EXPECT_EQ(last_error, "Erreur: Fichier d'apprentissage incomplet");
  EXPECT_EQ(learn_table[5].score, 42);
  last_error.clear();
  load_learning_file("missing.dal");
  EXPECT_EQ(last_error, "Erreur: Impossible d'ouvrir ce fichier");
  EXPECT_EQ(learn_table[5].score, 42);
  last_error.clear();
  learn_position("no_such_folder/x.dal", 10);
  EXPECT_EQ(last_error, "Erreur: Impossible d'ouvrir ce fichier");
  // The hook is global, so it is cleared before other tests run.
  engine_host.show_error_box = nullptr;
}

// A write that stops short (here at a file-size limit, as on a full disk) keeps what the file held.
TEST_F(HashTablesTest, AFailedWriteKeepsTheLearnedFile) {
  TempFolder folder;
  engine_host.show_error_box = record_error;
  const std::vector<unsigned char> held(kLearnedFileSize, 3);
  // Written before the limit is lowered, since the table is larger than 4096 bytes.
  write_bytes(kLearnedFileName, held);
  rlimit before;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error the engine
  // can report.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  // Lowering the soft limit alone lets the process raise it again without privileges.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  last_error.clear();
  position_key = {1000, 55};
  learn_position(kLearnedFileName, 120);
  // Restored ahead of the checks, so that a failing one cannot leave the limit on the rest of the
  // run.
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, old_handler);
  engine_host.show_error_box = nullptr;

  EXPECT_EQ(last_error, "Erreur: Impossible d'écrire ce fichier");
  EXPECT_EQ(learn_table[1000].score, 120);  // the change stays in memory
  std::ifstream in(kLearnedFileName, std::ios::binary);
  EXPECT_TRUE(std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {}) == held);
  // The folder must hold the learned file and nothing else, so a failed write leaves no partial or
  // temporary file behind.
  EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator("."), {}), std::vector<fs::path>{fs::path(".") / kLearnedFileName});
}

TEST_F(HashTablesTest, MissingLearnedFileLeavesTheTableEmpty) {
  TempFolder folder;
  load_learned_positions();
  for (uint32_t i = 0; i < kLearnedSlots; ++i) ASSERT_EQ(learn_table[i].score, 0);
  // Two slots of eight bytes. Unlike load_learning_file, this loader takes what a short file has.
  std::vector<unsigned char> part(16, 0);
  // Slot 1 starts at byte 8 and its lock takes four bytes, so byte 12 is the low byte of the
  // score.
  part[12] = 7;  // slot 1's score
  write_bytes(kLearnedFileName, part);
  load_learned_positions();
  EXPECT_EQ(learn_table[1].score, 7);
}

TEST(KeyFile, StartOfPlayReadsTheShippedFiles) {
  TempFolder folder;
  const fs::path shipped = fs::path(ARDENIX_DIR);
  fs::copy_file(shipped / kKeyFileName, kKeyFileName);
  fs::copy_file(shipped / kLearnedFileName, kLearnedFileName);
  // This test has no fixture: it drops any tables left from earlier tests, sets the size before
  // init_hash_tables, and frees the tables itself at the end.
  free_hash_tables();
  tt_units = 100;
  init_hash_tables();
  load_learned_positions();
  clear_tt();
  EXPECT_EQ(tt_entry_count, 131000u);
  // Spread values: no two of the used key1 entries agree.
  std::vector<uint32_t> seen;
  // These are 128 entries, enough for four kinds of piece on 32 squares. Two equal ones would
  // cancel out in the XOR, and different boards would share key1.
  for (int i = 33; i <= 160; ++i) seen.push_back(key_tables[0][i]);
  // Sorting brings equal values together, so adjacent_find catches a repeat anywhere in the range.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
  free_hash_tables();
}
