// The players' files and ratings, without windows: the arithmetic of a rated result, the
// reading of rating lines, names cut for their fields, and writes that keep the old file whole.
#include "player_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Checks the rating arithmetic, the parsing of rating lines, the cutting of names and the reading
// and writing of the players' files, with no window involved. The first tests call pure functions
// with tables of cases. The PlayerFiles fixture then makes a scratch folder the current one, so
// that its tests can use bare file names, and the last test reads the shipped files in place.
// Names and ratings are two separate files matched by line number, which is why short lists and
// equal lengths matter.
struct RatingCase {
  const char* what;
  int32_t white, black;
  int result;
  int32_t new_white, new_black;
};

// In the decisive rows the winner gains exactly what the loser gives up, and the amount depends on
// colour as well as on the gap: 11 points for White but 12 for Black at the same ratings. In the
// draws a tenth of the gap, rounded down, goes to the lower side: 2050 - 1803 = 247 gives 24, so
// 1827 and 2026.
constexpr RatingCase kRatingCases[] = {
    {"White 1800 loses to 2050: 11 points", 1800, 2050, kRatedWhiteLost, 1789, 2061},
    {"Black 1800 loses to 2050: 12 points", 2050, 1800, kRatedBlackLost, 2062, 1788},
    {"White 2050 loses to 1800: 24 points", 2050, 1800, kRatedWhiteLost, 2026, 1824},
    {"Black 2050 loses to 1800: 22 points", 1800, 2050, kRatedBlackLost, 1822, 2028},
    {"equal ratings, White loses", 1900, 1900, kRatedWhiteLost, 1895, 1905},
    {"equal ratings, Black loses", 1900, 1900, kRatedBlackLost, 1905, 1895},
    {"a draw between 1800 and 2050", 1800, 2050, kRatedDraw, 1825, 2025},
    {"a draw between 1803 and 2050", 1803, 2050, kRatedDraw, 1827, 2026},
    {"Inconnu as Black loses to the program", 2050, kUnknownPlayerRating, kRatedBlackLost, 2065, 1485},
};

TEST(RatedMatchOutcome, FollowsTheRatingRule) {
  for (const RatingCase& c : kRatingCases) {
    const Ratings r = rated_match_outcome(c.white, c.black, c.result);
    EXPECT_EQ(r.white, c.new_white) << c.what;
    EXPECT_EQ(r.black, c.new_black) << c.what;
  }
}

TEST(RatedMatchOutcome, ADrawKeepsTheSumOfTheTwoRatings) {
  // The sum holds only if both sides move by the same rounded amount. Gaps that are no multiple of
  // ten, such as 2050 - 1803, would show a rounding done separately for each side.
  for (int32_t white : {0, 1203, 1500, 1799, 1800, 2050, 2377, 99999})
    for (int32_t black : {0, 1, 1500, 1803, 2050, 3000}) {
      const Ratings r = rated_match_outcome(white, black, kRatedDraw);
      EXPECT_EQ(r.white + r.black, white + black) << white << " " << black;
    }
}

// Ratings come from text files that anyone may edit: a winner rated 0 divides nothing, and
// values at the ends of the 32-bit range wrap as the arithmetic wraps instead of trapping
// (INT_MIN / -1 stops the program on this processor).
TEST(RatedMatchOutcome, RatingsOutsideTheUsualRangeStayDefined) {
  EXPECT_EQ(rated_match_outcome(1800, 0, kRatedWhiteLost).white, 1795);  // 5 points and nothing more
  EXPECT_EQ(rated_match_outcome(0, 1800, kRatedBlackLost).black, 1795);
  EXPECT_EQ(rated_match_outcome(-1, INT_MIN, kRatedWhiteLost).black, INT_MIN + 5);
  // Nine values a side and three results make 243 calls with no expectation on the ratings: the
  // test passes if they all return.
  const int32_t extremes[] = {INT_MIN, INT_MIN + 1, -2, -1, 0, 1, 2, INT_MAX - 1, INT_MAX};
  for (int32_t white : extremes)
    for (int32_t black : extremes)
      for (int result : {kRatedWhiteLost, kRatedDraw, kRatedBlackLost}) rated_match_outcome(white, black, result);
}

TEST(RatingLines, ReadTheLeadingNumber) {
  // Leading blanks and one sign are accepted, and text after the digits is ignored. A line without
  // a number gives 0, as does "- 5", where a space parts the sign from the digit. Numbers too
  // large for 32 bits stop at INT_MAX or INT_MIN.
  const struct {
    const char* line;
    int32_t rating;
  } cases[] = {
      {"2050", 2050},
      {"1800", 1800},
      {"  1600", 1600},
      {"\t1700 points", 1700},
      {"-12", -12},
      {"+40", 40},
      {"", 0},
      {"abc", 0},
      {"- 5", 0},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(rating_of_line(c.line), c.rating) << '"' << c.line << '"';
}

TEST(RatingLines, AShortListIsNeverReadOrWrittenPastItsEnd) {
  std::vector<std::string> lines = {"2050", "1800"};
  EXPECT_EQ(rating_at(lines, 1, 0), 1800);
  EXPECT_EQ(rating_at(lines, 2, 1234), 1234);
  EXPECT_EQ(rating_at(lines, -1, 1234), 1234);
  set_rating(lines, 4, 1777);
  EXPECT_EQ(lines, (std::vector<std::string>{"2050", "1800", "1500", "1500", "1777"}));
  set_rating(lines, 0, 2061);
  EXPECT_EQ(lines[0], "2061");
}

TEST(PlayerNames, AreCutToNineteenBytesAtACharacterBoundary) {
  // The limit counts bytes, not characters. A character that would be split at the limit is
  // dropped whole, so the result may be shorter than 19: "Françoise Delacro" is 18 bytes because
  // "ç" takes two. Bytes that form no characters are cut at 19 rather than dropped altogether.
  const struct {
    const char *name, *fitted;
  } cases[] = {
      {"Mister X", "Mister X"},
      {"Nineteen characters", "Nineteen characters"},
      {"Twenty characters!!!", "Twenty characters!!"},
      {"Ana Conceição Ferreira", "Ana Conceição Fer"},  // 19 bytes, ending between characters
      {"Françoise Delacroîx", "Françoise Delacro"},     // "î" would take bytes 19 and 20
      {"日本語の名前です", "日本語の名前"},             // three-byte characters: 18 bytes
      {"abcdefghijklmnop😀!", "abcdefghijklmnop"},       // a four-byte character at bytes 17 to 20
      {"\xaa\xa7\xa7\xa7\xa7\xa7\xa7\xa7\xa7\xa7\xa7\xa7\xa7\xa7\xa7\xa7\xa7\xa7\xa7\xa7\xa7",
       "\xaa\xa7\xa7\xa7\xa7\xa7\xa7\xa7\xa7\xa7\xa7\xa7\xa7\xa7\xa7\xa7\xa7\xa7\xa7"},  // no UTF-8: 19 bytes
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(fit_name(c.name), c.fitted) << c.name;

  char field[kNameBytes];
  // Filling the field with 'x' leaves no zero byte in it, so the terminator found afterwards was
  // written by copy_name.
  std::memset(field, 'x', sizeof field);
  copy_name(field, "Françoise Delacroîx");
  EXPECT_STREQ(field, "Françoise Delacro");
  EXPECT_EQ(field[kNameBytes - 1], '\0');
}

class PlayerFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps runs at the same time apart; a folder left over under the same name is
    // emptied first.
    dir = fs::temp_directory_path() / ("player_files_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    old = fs::current_path();
    fs::current_path(dir);
  }
  void TearDown() override {
    // The old folder is made current again before the scratch one is deleted, so the process is
    // not left in a removed folder.
    fs::current_path(old);
    fs::remove_all(dir);
  }
  static std::string contents(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir, old;
};

TEST_F(PlayerFiles, AreWrittenWithCrLfAndReadBackWhole) {
  ASSERT_TRUE(write_player_lines(kPlayersFile, {"Ardenix", "Mister X", "Zoé"}));
  EXPECT_EQ(contents("joueurs.dat"), "Ardenix\r\nMister X\r\nZoé\r\n");
  std::vector<std::string> lines;
  ASSERT_TRUE(read_player_lines("JOUEURS.DAT", lines));  // names without regard to case
  EXPECT_EQ(lines, (std::vector<std::string>{"Ardenix", "Mister X", "Zoé"}));
  // The scratch copy must be gone after a successful write.
  EXPECT_FALSE(fs::exists("joueurs.dat.part"));
}

TEST_F(PlayerFiles, AMissingFileLeavesTheLinesAsTheyWere) {
  std::vector<std::string> lines = {"kept"};
  EXPECT_FALSE(read_player_lines(kRatingsFile, lines));
  EXPECT_EQ(lines, std::vector<std::string>{"kept"});
}

TEST_F(PlayerFiles, AFailedWriteLeavesTheOldFileWhole) {
  ASSERT_TRUE(write_player_lines(kRatingsFile, {"2050", "1800"}));
  fs::create_directory("points.dat.part");  // the scratch file cannot be made, even by root
  EXPECT_FALSE(write_player_lines(kRatingsFile, {"1"}));
  EXPECT_EQ(contents("points.dat"), "2050\r\n1800\r\n");
}

TEST_F(PlayerFiles, AReadOnlyFileIsNotReplaced) {
  ASSERT_TRUE(write_player_lines(kRatingsFile, {"2050", "1800"}));
  // On POSIX a rename over a file asks for write access to the folder, not to the file, so the
  // file's own mode has to be respected separately.
  fs::permissions("points.dat", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_FALSE(write_player_lines(kRatingsFile, {"1"}));
  EXPECT_EQ(contents("points.dat"), "2050\r\n1800\r\n");
}

// The shipped files: parallel, CR LF, line 0 the program with its rating.
TEST(ShippedPlayers, NameTheProgramFirstAndRateEveryPlayer) {
  const fs::path folder = ARDENIX_DIR;
  std::vector<std::string> names, ratings;
  ASSERT_TRUE(read_player_lines((folder / "joueurs.dat").string(), names));
  ASSERT_TRUE(read_player_lines((folder / "points.dat").string(), ratings));
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names.size(), ratings.size());
  EXPECT_EQ(names[0], kProgramPlayer);
  EXPECT_EQ(rating_of_line(ratings[0]), kProgramResetRating);
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(fit_name(names[i]), names[i]);
    EXPECT_FALSE(names[i].empty());
    EXPECT_NE(names[i], kUnknownPlayer);  // that name plays at a fixed rating
    // Turning the number back into text must give the same line, which rules out blanks, a plus
    // sign, leading zeros and trailing words.
    EXPECT_EQ(std::to_string(rating_of_line(ratings[i])), ratings[i]);
    EXPECT_GE(rating_of_line(ratings[i]), 1000);
  }
  for (const char* file : {"joueurs.dat", "points.dat"}) {
    std::ifstream in(folder / file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Counts the line feeds and those that follow a carriage return; equal counts mean that no
    // line ends in a bare LF. The check on the last two bytes adds that the final line is ended
    // too.
    size_t lf = 0, crlf = 0;
    for (size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n') ++lf, crlf += i > 0 && text[i - 1] == '\r';
    EXPECT_EQ(lf, crlf) << file;
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << file;
  }
}

}  // namespace
