// The players' and ratings' files: a refused read changes nothing loaded, every line gives a rating
// and a name that fit, a draw keeps the sum of two ratings, and the lines written back read equal.
#include "fuzz_sandbox.h"
#include "player_files.h"

namespace {

void check_line(const std::string& line) {
  (void)rating_of_line(line);
  const std::string name = fit_name(line);
  FUZZ_CHECK(name.size() < size_t(kNameBytes) && line.compare(0, name.size(), name) == 0);
  char field[kNameBytes];
  copy_name(field, line);
  FUZZ_CHECK(field[kNameBytes - 1] == '\0' && std::string(field) == name.substr(0, name.find('\0')));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz_folder() + "/" + kRatingsFile;
  write_input(path, data, size);
  const std::vector<std::string> loaded = {"2050", "1800"};
  std::vector<std::string> lines = loaded;
  FUZZ_CHECK(!read_player_lines(fuzz_folder() + "/absent.dat", lines) && lines == loaded);
  FUZZ_CHECK(read_player_lines(path, lines));

  for (const std::string& l : lines) {
    FUZZ_CHECK(l.find('\n') == std::string::npos);
    check_line(l);
  }
  for (size_t i = 0; i + 1 < lines.size() && i < 8; ++i) {
    const int32_t white = rating_at(lines, int(i), kUnknownPlayerRating);
    const int32_t black = rating_at(lines, int(i + 1), kUnknownPlayerRating);
    const Ratings draw = rated_match_outcome(white, black, kRatedDraw);
    const int64_t gap = int64_t(white) - black;  // a gap past 32 bits either way wraps unevenly
    if (gap == int32_t(gap) && -gap == int32_t(-gap))
      FUZZ_CHECK(uint32_t(draw.white) + uint32_t(draw.black) == uint32_t(white) + uint32_t(black));
    (void)rated_match_outcome(white, black, kRatedWhiteLost);
    (void)rated_match_outcome(white, black, kRatedBlackLost);
  }

  std::vector<std::string> rated = lines;
  set_rating(rated, int(lines.size() % 7), rating_at(lines, 0, kProgramResetRating));
  FUZZ_CHECK(rated.size() >= lines.size());
  FUZZ_CHECK(write_player_lines(path, rated));
  std::vector<std::string> back;
  FUZZ_CHECK(read_player_lines(path, back) && back == rated);
  FUZZ_CHECK(names_in(fuzz_folder()) == std::set<std::string>{kRatingsFile});
  return 0;
}
