/*
 * Generates all endgame tables in memory, compares each with its file in ENDGAME_TABLE_DIR, then
 * checks the statistics gathered along the way.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "endgame_generator.h"

// The build wrote the program folder's tables in another run: a fresh run gives the same bytes.
TEST(EndgameGenerator, IsDeterministicAndMatchesTheShippedFiles) {
  const EndgameTables tables = generate_endgame_tables();
  int longest = 0;
  for (int t = 0; t < kEndgameTableCount; ++t) {
    const EndgameTableSpec& spec = endgame_table_specs[t];
    std::ifstream f(std::string(ENDGAME_TABLE_DIR) + "/" + spec.file_name, std::ios::binary);
    const std::vector<char> file((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Both sizes must hold before the comparison below, which takes its length from the file alone
    // and would otherwise read past a shorter generated table. A file that fails to open reads as
    // empty and stops here.
    ASSERT_EQ(tables.bytes[t].size(), spec.size) << spec.file_name;
    ASSERT_EQ(file.size(), spec.size) << spec.file_name;
    EXPECT_TRUE(std::equal(file.begin(), file.end(), reinterpret_cast<const char*>(tables.bytes[t].data())))
        << spec.file_name;
    const EndgameTableStats& s = tables.stats[t];
    // Each counted position must fall under exactly one result.
    EXPECT_EQ(s.wins + s.draws + s.losses, s.positions) << spec.file_name;
    EXPECT_EQ(s.beyond_byte, 0u) << spec.file_name;
    longest = std::max({longest, s.longest_win, s.longest_loss});
  }
  // Table entries are read as int8_t, whose largest value is 127.
  EXPECT_LE(longest, 127);
}
