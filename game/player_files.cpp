#include "player_files.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>

#include "file_io.h"
#include "files.h"

namespace {

// The 32-bit results of two's-complement arithmetic, without the undefined overflow of int.
int32_t wrap(int64_t v) { return int32_t(uint32_t(uint64_t(v))); }
int32_t minus(int32_t a, int32_t b) { return wrap(int64_t(a) - b); }
int32_t magnitude(int32_t a) { return wrap(a < 0 ? -int64_t(a) : int64_t(a)); }

// a / b truncating; a winner rated 0 divides nothing (the 32-bit quotient has no value there).
int32_t divide(int32_t a, int32_t b) {
  if (b == 0) return 0;
  return wrap(int64_t(a) / b);
}

// a × b / c, the product wrapped to 32 bits before the division.
int32_t scale(int32_t a, int32_t b, int32_t c) { return divide(wrap(int64_t(a) * b), c); }

// What the loser gives the winner; the loser as White scales the transfer once more.
int32_t transfer(int32_t loser, int32_t winner, int scalings) {
  int32_t t = scale(magnitude(minus(loser, winner)), loser, winner);
  t = divide(t, 20);
  for (int i = 0; i < scalings; ++i) t = scale(t, loser, winner);
  return wrap(int64_t(t) + 5);
}

bool continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

int32_t rating_of_line(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) negative = line[i++] == '-';
  int64_t value = 0;
  constexpr int64_t kBound = int64_t(std::numeric_limits<int32_t>::max()) + 1;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
    value = std::min<int64_t>(value * 10 + (line[i] - '0'), kBound);
  if (negative) return int32_t(-value);
  return int32_t(std::min<int64_t>(value, kBound - 1));
}

int32_t rating_at(const std::vector<std::string>& lines, int i, int32_t missing) {
  if (i < 0 || size_t(i) >= lines.size()) return missing;
  return rating_of_line(lines[size_t(i)]);
}

void set_rating(std::vector<std::string>& lines, int i, int32_t rating) {
  assert(i >= 0);
  while (lines.size() <= size_t(i)) lines.push_back(std::to_string(kUnknownPlayerRating));
  lines[size_t(i)] = std::to_string(rating);
}

Ratings rated_match_outcome(int32_t white, int32_t black, int result) {
  switch (result) {
    case kRatedWhiteLost: {
      const int32_t g = transfer(white, black, 3);
      return {minus(white, g), wrap(int64_t(black) + g)};
    }
    case kRatedBlackLost: {
      const int32_t g = transfer(black, white, 2);
      return {wrap(int64_t(white) + g), minus(black, g)};
    }
    default:
      return {minus(white, divide(minus(white, black), 10)), minus(black, divide(minus(black, white), 10))};
  }
}

std::string fit_name(std::string_view name) {
  const size_t limit = std::min<size_t>(name.size(), kNameBytes - 1);
  size_t n = limit;
  // Back to the start of the character that name[limit] continues; a character has at most
  // four bytes, so a longer run of continuation bytes is no UTF-8 and is cut at the limit.
  while (n < name.size() && n > 0 && limit - n < 3 && continuation_byte(name[n])) --n;
  if (n < name.size() && continuation_byte(name[n])) n = limit;
  return std::string(name.substr(0, n));
}

void copy_name(char (&field)[kNameBytes], std::string_view name) {
  const std::string fitted = fit_name(name);
  std::memset(field, 0, sizeof field);
  std::memcpy(field, fitted.data(), fitted.size());
}

bool read_player_lines(std::string_view file, std::vector<std::string>& lines) {
  std::vector<std::string> read;
  if (!read_text_lines(file, read)) return false;
  lines = std::move(read);
  return true;
}

bool write_player_lines(std::string_view file, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += l + "\r\n";
  return write_file_replacing(std::string(file).c_str(), text.data(), text.size());
}
