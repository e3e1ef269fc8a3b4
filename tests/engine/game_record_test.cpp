/*
 * Checks that a game written by save_game comes back unchanged through load_game and
 * restore_position, that unsound files leave the state alone, and that clock_seconds yields usable
 * differences. The game tests share globals: record_position copies the live board, names and
 * clocks into game_record[game_ply], save_game writes the record together with the settings, and
 * restore_position copies the entry at game_ply back to the live variables. So game_ply has to be
 * right before either copy. Failures show up as texts collected in boxes. The clock tests install
 * fake time sources, and the first reading after that fixes the starting point.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game_record.h"
#include "loaded_game_state.h"
#include "test_files.h"
#include "movegen.h"

namespace fs = std::filesystem;
using namespace test_files;

namespace {

using GameState = LoadedGameState;

class GameFiles : public FileTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, then the record is zeroed so that entries a test doesn't fill
    // hold the same bytes in each run.
    FileTest::SetUp();
    std::memset(game_record, 0, sizeof game_record);
    // Budget, limit and level have to fit together, since load_game refuses combinations that no
    // level gives; 540 and 598 with level 7 are accepted.
    time_budget = 540, time_limit = 598, minutes_setting = 10, level_number = 7, ui_language = 1;
  }
  // A game of a few half-moves, recorded the way the main window does it.
  void play_short_game() {
    set_initial_position(board);
    std::strcpy(white_name, "Anne");
    std::memcpy(black_name, "Bartholomew Ravenscr", 20);  // no room for the NUL: cut to 19
    computer_colour = 1;
    clock_white = clock_black = 0;
    max_capture_len = 0;
    last_from = cur_square = 0;
    // Entry 0 holds the position before the first move, so the four moves fill entries 1 to 4 and
    // record_len ends as 4, not 5.
    game_ply = 0;
    record_position();
    const int moves[][2] = {{22, 18}, {11, 15}, {18, 11}, {8, 15}};
    for (const auto& m : moves) {
      // Pieces are only shifted from square to square; a jumped man stays on the board. That is
      // enough here, as the tests compare stored bytes and not the legality of the position.
      board[m[1]] = board[m[0]];
      board[m[0]] = EMPTY;
      last_from = uint8_t(m[0]);
      cur_square = uint8_t(m[1]);
      // Unequal steps keep the two clocks apart: after four moves they read 28 and 44, so swapped
      // fields would be noticed.
      clock_white += 7;
      clock_black += 11;
      ++game_ply;
      record_position();
    }
    side_to_move = BLACK;
    record_len = game_ply;
  }
};

TEST_F(GameFiles, LayoutOfASavedGame) {
  play_short_game();
  // record_position doesn't touch the lead byte, so the length has to be put there by hand before
  // saving.
  game_record[0].lead = uint8_t(record_len);
  const fs::path p = dir / "partie.dam";
  save_game(p.c_str());
  const std::vector<uint8_t> f = read_bytes(p);
  // 255 entries of 88 bytes make 22440; game_ply and the side to move add one byte each.
  ASSERT_EQ(f.size(), 22442u);
  EXPECT_EQ(f[0], 4);                   // record_len in entry 0's lead byte
  EXPECT_EQ(f[1], BLACK_MAN);           // entry 0, square 1
  // Squares follow the lead byte and are stored from square 1, so square 18 is at 1 + 17 within
  // its entry.
  EXPECT_EQ(f[88 + 1 + 17], WHITE_MAN);  // entry 1, square 18
  EXPECT_EQ(f[88 + 34], 22);
  EXPECT_EQ(f[88 + 35], 18);
  EXPECT_EQ(f[4 * 88 + 36], 28);  // White's clock, little-endian
  EXPECT_EQ(f[4 * 88 + 40], 44);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&f[4 * 88 + 44])), "Anne");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&f[4 * 88 + 64])), "Bartholomew Ravensc");
  EXPECT_EQ(f[4 * 88 + 84], 1);
  // The settings sit in fields of the last two entries. Entry 253 starts at 253 * 88 = 22264, and
  // its White clock, at +36, holds the minutes. Entry 254 starts at 22352: its from and to bytes,
  // +34 and +35, hold language and level, its clocks, +36 and +40, budget and limit.
  EXPECT_EQ(f[22300], 10);  // minutes_setting
  EXPECT_EQ(f[22386], 1);  // ui_language
  EXPECT_EQ(f[22387], 7);  // level_number
  EXPECT_EQ(f[22388] | f[22389] << 8, 540);
  EXPECT_EQ(f[22392] | f[22393] << 8, 598);
  EXPECT_EQ(f[22440], 4);  // game_ply
  EXPECT_EQ(f[22441], BLACK);
}

TEST_F(GameFiles, SavedGameLoadsBackByteIdentical) {
  play_short_game();
  game_record[0].lead = uint8_t(record_len);
  const fs::path first = dir / "a.dam", second = dir / "b.dam";
  save_game(first.c_str());
  const GameState saved = GameState::now();

  // Filling the record with a foreign byte exposes any part that loading fails to overwrite.
  std::memset(game_record, 0xEE, sizeof game_record);
  game_ply = 0, side_to_move = WHITE, time_budget = 1, time_limit = 1, ui_language = 0;
  load_game(first.c_str());
  EXPECT_TRUE(GameState::now() == saved);
  save_game(second.c_str());
  EXPECT_EQ(read_bytes(first), read_bytes(second));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(GameFiles, NameOfNineteenCharactersSurvives) {
  play_short_game();
  const char* name = "Maximiliaan Oostrom";  // 19 characters
  ASSERT_EQ(std::strlen(name), 19u);
  std::strcpy(white_name, name);
  // The name was changed after the game was recorded, so entry 4 has to be written again;
  // restoring reads that entry.
  record_position();
  const fs::path p = dir / "nom.dam";
  save_game(p.c_str());
  // No NUL is left in the live name, so the comparison below holds only if restoring writes the
  // terminator as well.
  std::memset(white_name, 'x', sizeof white_name);
  std::memset(game_record, 0, sizeof game_record);
  load_game(p.c_str());
  restore_position();
  EXPECT_STREQ(white_name, name);
  EXPECT_STREQ(black_name, "Bartholomew Ravensc");
}

TEST_F(GameFiles, OverlongNameIsCutAtACharacterBoundary) {
  game_ply = 0;
  // 18 ASCII bytes, then a two-byte character that would straddle the 19-byte limit.
  std::memcpy(white_name, "Jean-Christophe Le\xC3\xA9", 20);
  // The two-byte character occupies bytes 18 and 19, counted from 0. A plain cut after 19 bytes
  // would keep its first half alone, so the cut moves back to 18.
  record_position();
  EXPECT_STREQ(game_record[0].white_name, "Jean-Christophe Le");
}

TEST_F(GameFiles, RestoreSetsClocksAndLeavesBoardEdgeAndSide) {
  game_ply = 3;
  game_record[3].clock_white = 125;
  game_record[3].clock_black = 59;
  // Record squares count from 0 and board squares from 1: squares[0] comes back as board[1], while
  // board[0] has no counterpart in the record.
  game_record[3].squares[0] = WHITE_KING;
  game_record[3].computer_colour = 0;
  std::strcpy(game_record[3].white_name, "W");
  std::strcpy(game_record[3].black_name, "B");
  board[0] = OFF_BOARD;
  side_to_move = BLACK;
  restore_position();
  // The minute and second fields are derived from the total: 125 seconds give 2 and 5, 59 give 0
  // and 59.
  EXPECT_EQ(clock_white_min, 2);
  EXPECT_EQ(clock_white_sec, 5);
  EXPECT_EQ(clock_black_min, 0);
  EXPECT_EQ(clock_black_sec, 59);
  EXPECT_EQ(board[1], WHITE_KING);
  EXPECT_EQ(board[0], OFF_BOARD);
  EXPECT_EQ(side_to_move, BLACK);
  EXPECT_EQ(computer_colour, 0);
}

// Entry 254's clocks hold the time settings, up to 2^31 - 10 seconds for the largest "Autre" limit,
// and a damaged file may hold any clock: the restored clocks keep room to run on.
TEST_F(GameFiles, RestoredClocksStayWithinTheirBound) {
  game_ply = 254;
  // This equals the largest "Autre" limit, 60 * 35791394 - 2 = 2147483638. INT32_MIN tests the
  // other end, where a mere change of sign would overflow.
  game_record[254].clock_white = INT32_MAX - 9;
  game_record[254].clock_black = INT32_MIN;
  restore_position();
  EXPECT_EQ(clock_white, kClockBound);
  EXPECT_EQ(clock_black, -kClockBound);
  EXPECT_EQ(clock_white_min, kClockBound / 60);
  EXPECT_EQ(game_record[254].clock_white, INT32_MAX - 9);  // the record keeps what it holds
}

TEST_F(GameFiles, RecordingLeavesLeadAndReservedBytes) {
  game_ply = 2;
  game_record[2].lead = 77;
  game_record[2].reserved[1] = 9;
  set_initial_position(board);
  record_position();
  // In entry 0 this byte carries the record length, so recording a position there must not disturb
  // it.
  EXPECT_EQ(game_record[2].lead, 77);
  EXPECT_EQ(game_record[2].reserved[1], 9);
  EXPECT_EQ(game_record[2].squares[31], WHITE_MAN);
}

TEST_F(GameFiles, ZeroTimeSettingsTakeTheDefaults) {
  play_short_game();
  // A zero budget alone is enough: the file still holds limit 598, 10 minutes and level 7, yet the
  // whole set is replaced by the defaults on loading.
  time_budget = 0;
  ui_language = 5;
  const fs::path p = dir / "zero.dam";
  save_game(p.c_str());
  // None of these ones is an expected result, so the values checked below must come from the load.
  time_budget = 1, time_limit = 1, minutes_setting = 1, level_number = 1, ui_language = 1;
  load_game(p.c_str());
  EXPECT_EQ(time_budget, 160);
  EXPECT_EQ(time_limit, 178);
  EXPECT_EQ(minutes_setting, 3);
  EXPECT_EQ(level_number, 5);
  EXPECT_EQ(ui_language, 3);
}

// Only what a level item, "Autre" or a learning run's raised budget leaves is loaded: a budget
// or limit near 2^31 would overflow the clock arithmetic of the next think.
TEST_F(GameFiles, LevelSettingsNoLevelGivesAreRefused) {
  // Each case is saved as it stands and then loaded. For "Autre" with m minutes the budget is 55 m
  // and the limit 60 m - 2, so 12 minutes give 660 and 718. With 35791395 minutes, 60 m would no
  // longer fit in 32 bits.
  struct Settings {
    const char* name;
    uint8_t level;
    int32_t budget, limit;
    bool loads;
  } cases[] = {
      {"level 5", 5, 160, 178, true},
      {"level 0", 0, 5, 58, true},
      {"long, long", 17, 320000, 319998, true},
      {"Autre 12", 18, 660, 718, true},
      {"Autre, largest limit", 18, 55 * 35791394, 60 * 35791394 - 2, true},
      {"level 5 raised by learning", 5, 500, 178, true},
      {"budget near 2^31", 5, 2147483000, 178, false},
      {"limit near 2^31", 5, 160, 2147483647, false},
      {"Autre limit not 60 m - 2", 18, 165, 179, false},
      {"Autre budget not 55 m", 18, 166, 178, false},
      {"Autre limit near 2^31", 18, 2147483000, 2147483638, false},
      {"level 9 is no item", 9, 160, 178, false},
      {"level 19", 19, 160, 178, false},
      {"level 5 with level 6's budget", 5, 270, 178, false},
      {"negative budget", 5, -160, 178, false},
      {"learning raise of a budget above 500", 8, 500, 1798, false},
  };
  play_short_game();
  game_ply = 70;  // past half-move 60, where the budget multiplies
  for (const Settings& c : cases) {
    SCOPED_TRACE(c.name);
    // The minutes stay at 3 in each case, even for "Autre 12", so acceptance depends on level,
    // budget and limit and not on this field.
    time_budget = c.budget, time_limit = c.limit, level_number = c.level, minutes_setting = 3;
    const fs::path p = dir / "level.dam";
    save_game(p.c_str());
    // Known settings replace the tested ones before the snapshot, so a refused load that had
    // already stored a value would be caught.
    time_budget = 160, time_limit = 178, level_number = 5;
    const GameState before = GameState::now();
    boxes.clear();
    load_game(p.c_str());
    if (c.loads) {
      EXPECT_TRUE(boxes.empty());
      EXPECT_EQ(time_budget, c.budget);
      EXPECT_EQ(time_limit, c.limit);
      EXPECT_EQ(level_number, c.level);
    } else {
      EXPECT_TRUE(GameState::now() == before);
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0], "Erreur: Impossible d'ouvrir ce fichier");
    }
  }
}

TEST_F(GameFiles, DamagedFilesAreRefusedAndChangeNothing) {
  play_short_game();
  const fs::path good = dir / "good.dam";
  save_game(good.c_str());
  const std::vector<uint8_t> sound = read_bytes(good);

  // One byte is changed per case. Several of them lie in entries past the four played half-moves,
  // such as 7, 9 and 254, so the check has to cover the whole record and not stop at its used
  // length.
  struct Damage {
    const char* name;
    size_t offset;  // SIZE_MAX: cut the file to `value` bytes
    uint8_t value;
  } damages[] = {
      {"short file", SIZE_MAX, 0},
      {"piece code 5", 88 * 7 + 12, 5},
      {"piece code 15 in the last entry", 88 * 254 + 32, 15},
      {"game_ply 255", 22440, 255},
      {"side to move 2", 22441, 2},
      {"record length 255", 0, 255},
      {"language 6", 22386, 6},
      {"from-square 33", 88 * 3 + 34, 33},
      {"to-square 200", 88 * 3 + 35, 200},
      {"16 pieces captured", 88 * 3 + 33, 16},
      {"computer colour 2", 88 * 9 + 84, 2},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    std::vector<uint8_t> bytes = sound;
    // One byte less than a full game file, so only the side to move is missing; value is not used
    // in this case.
    if (d.offset == SIZE_MAX)
      bytes.resize(22441);
    else
      bytes[d.offset] = d.value;
    const fs::path bad = dir / "bad.dam";
    write_bytes(bad, bytes);
    const GameState before = GameState::now();
    boxes.clear();
    load_game(bad.c_str());
    EXPECT_TRUE(GameState::now() == before);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Erreur: Impossible d'ouvrir ce fichier");
  }

  // A name that fills its 20 bytes without a NUL, in White's and in Black's field.
  for (size_t field : {size_t(44), size_t(64)}) {
    std::vector<uint8_t> bytes = sound;
    // Entry 100 is far beyond the played moves, and its unterminated name must still be refused: a
    // later string read would run past the field.
    std::memset(&bytes[88 * 100 + field], 'n', 20);
    write_bytes(dir / "bad.dam", bytes);
    const GameState before = GameState::now();
    boxes.clear();
    load_game((dir / "bad.dam").c_str());
    EXPECT_TRUE(GameState::now() == before);
    EXPECT_EQ(boxes.size(), 1u);
  }

  // The same bytes with only the damage undone load fine.
  boxes.clear();
  // Loading the undamaged file shows that the refusals above came from the damage and not from the
  // base game.
  load_game(good.c_str());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(GameFiles, MissingFileAndUnwritablePath) {
  play_short_game();
  const GameState before = GameState::now();
  load_game((dir / "absent.dam").c_str());
  EXPECT_TRUE(GameState::now() == before);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Erreur: Impossible d'ouvrir ce fichier");

  save_game((dir / "no_such_folder" / "x.dam").c_str());
  // The count includes the box from the failed load, so the failed save adds exactly one.
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_EQ(game_record[254].clock_white, time_budget);  // the settings went in all the same
}

TEST_F(GameFiles, NamesAsTheGameWritesThem) {
  play_short_game();
  fs::create_directories(dir / "Sauve");
  // The path uses backslashes and a lower-case folder name. It must reach the existing "Sauve",
  // while the new file keeps the spelling given.
  save_game((dir.string() + "\\sauve\\Partie.dam").c_str());
  EXPECT_TRUE(fs::exists(dir / "Sauve" / "Partie.dam"));
  const GameState saved = GameState::now();
  std::memset(game_record, 0, sizeof game_record);
  load_game((dir.string() + "/SAUVE/partie.DAM").c_str());
  EXPECT_TRUE(GameState::now() == saved);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(GameFiles, SavingOverAFileReplacesItWhole) {
  play_short_game();
  const fs::path p = dir / "last32.dam";
  // Overwriting in place without truncating would leave 30000 - 22442 = 7558 old bytes at the end.
  write_bytes(p, std::vector<uint8_t>(30000, 0x55));  // longer than a game file
  save_game(p.c_str());
  EXPECT_EQ(fs::file_size(p), 22442u);
  EXPECT_FALSE(fs::exists(dir / "last32.dam.part"));
}

TEST_F(GameFiles, SavingOverAReadOnlyFileKeepsItAndSaysSo) {
  play_short_game();
  const fs::path p = dir / "Gardee.dam";
  const std::vector<uint8_t> kept(22442, 0x33);
  write_bytes(p, kept);
  fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The name differs in case from the file on disk, so protection has to be judged on the file it
  // resolves to. Under POSIX a rename over a read-only file needs write permission on the folder
  // only, so the target's own mode has to be looked at.
  save_game((dir.string() + "\\gardee.DAM").c_str());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Erreur: Impossible d'ouvrir ce fichier");
  EXPECT_TRUE(read_bytes(p) == kept);
  EXPECT_EQ(fs::status(p).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(fs::exists(dir / "Gardee.dam.part"));

  fs::permissions(p, fs::perms::owner_write, fs::perm_options::add);  // writable again: saved
  save_game(p.c_str());
  // Still the one box from the refused save; this second save adds none.
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_FALSE(read_bytes(p) == kept);
}

// The time base runs on fake clocks here: a local time and a monotonic millisecond count.
std::tm fake_local{};
// The lambdas that read these two values capture nothing, so the values have to live outside the
// fixture object.
int64_t fake_ms = 0;

class TimeBase : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installing sources also restarts the time base: the next clock_seconds call takes its start
    // from the local time, and later calls add the monotonic time elapsed since.
    set_time_sources([](std::tm* t) { *t = fake_local; }, [] { return fake_ms; });
  }
  // Clears the fakes so that they don't stay in force for tests that run later in the same
  // process.
  void TearDown() override { set_time_sources(nullptr, nullptr); }

  static void set_local(int day, int h, int m, int s) {
    fake_local = std::tm{};
    fake_local.tm_mday = day, fake_local.tm_hour = h, fake_local.tm_min = m, fake_local.tm_sec = s;
  }
};

TEST_F(TimeBase, ValueOfALocalTime) {
  set_local(1, 0, 0, 0);
  // The value is day * 86400 plus the seconds since midnight, with the day counted from 1. The
  // highest is 31 * 86400 + 86399 = 2764799.
  EXPECT_EQ(time_base_of(fake_local), 86400);
  set_local(31, 23, 59, 59);
  EXPECT_EQ(time_base_of(fake_local), 2764799);
}

TEST_F(TimeBase, StartsOnTheLocalTimeAndCountsWholeSeconds) {
  set_local(14, 10, 30, 5);
  // The odd 700 ms make the count cross a full second after 300 ms. The result must still stand at
  // 999 ms and step at 1000, because elapsed time is what counts.
  fake_ms = 5'000'700;
  EXPECT_EQ(clock_seconds(), 14 * 86400 + 10 * 3600 + 30 * 60 + 5);
  // Seconds are counted from the first reading.
  fake_ms += 999;
  EXPECT_EQ(clock_seconds(), 14 * 86400 + 37805);
  fake_ms += 1;
  EXPECT_EQ(clock_seconds(), 14 * 86400 + 37806);
  fake_ms += 3'600'000;
  EXPECT_EQ(clock_seconds(), 14 * 86400 + 37806 + 3600);
}

TEST_F(TimeBase, TurnOfAMonthKeepsDifferencesSound) {
  // A clock started on the 31st at 23:59:50 and read 20 seconds later, on the 1st.
  set_local(31, 23, 59, 50);
  fake_ms = 1'000'000;
  const int32_t start = clock_seconds();
  EXPECT_EQ(start, 2764790);
  set_local(1, 0, 0, 10);
  // Read afresh, the local time would give 86410, a difference of -2678380; the monotonic count
  // gives 20.
  fake_ms += 20'000;
  EXPECT_EQ(clock_seconds() - start, 20);
  // The 30th to the 1st of a 30-day month, and February 28th to March 1st, alike.
  for (int last_day : {30, 28}) {
    // Sets the base anew; otherwise readings would go on from the start on the 31st and last_day
    // would have no effect.
    set_time_sources([](std::tm* t) { *t = fake_local; }, [] { return fake_ms; });
    set_local(last_day, 23, 0, 0);
    const int32_t t0 = clock_seconds();
    set_local(1, 1, 0, 0);
    fake_ms += 7'200'000;
    EXPECT_EQ(clock_seconds() - t0, 7200) << last_day;
  }
}

TEST_F(TimeBase, WallClockSetBackChangesNothing) {
  set_local(10, 3, 0, 0);
  fake_ms = 0;
  const int32_t t0 = clock_seconds();
  // From the local times alone the difference would be -3570 seconds, though 30 have passed.
  set_local(10, 2, 0, 30);  // the clock goes back an hour in the autumn
  fake_ms = 30'000;
  EXPECT_EQ(clock_seconds() - t0, 30);
}

}  // namespace
