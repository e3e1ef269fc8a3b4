/*
 * Hashes three texts into a number and converts that number to and from a masked hexadecimal form
 * of its decimal digits. Encoding and decoding share one per-position key, and decoding answers 0
 * for malformed text, a value the hash side never returns.
 */
#include "check_value.h"

#include "ins_file.h"

namespace {

uint8_t key_byte(size_t i) { return uint8_t(0x5A + 7 * i); }

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

int32_t check_value(const std::string& name, const std::string& title, const std::string& copyright) {
  uint32_t h = 2166136261u;
  // The separators keep "ab", "c" apart from "a", "bc".
  const std::string text = name + '\1' + title + '\1' + copyright;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h == 0 ? 1 : int32_t(h);
}

int32_t decode_check_id(const std::string& id) {
  // 22 hexadecimal digits hold 11 characters, the length of "-2147483648".
  if (id.empty() || id.size() % 2 != 0 || id.size() > 22) return 0;
  std::string digits;
  for (size_t i = 0; i < id.size() / 2; ++i) {
    const int hi = hex_digit(id[2 * i]), lo = hex_digit(id[2 * i + 1]);
    if (hi < 0 || lo < 0) return 0;
    digits += char(uint8_t(hi << 4 | lo) ^ key_byte(i));
  }
  int32_t number;
  for (char c : digits)
    if (!(c == '-' || (c >= '0' && c <= '9'))) return 0;
  return parse_integer(digits, number) ? number : 0;
}

std::string encode_check_id(const std::string& name, const std::string& title, const std::string& copyright) {
  static const char hex[] = "0123456789ABCDEF";
  const std::string digits = std::to_string(check_value(name, title, copyright));
  std::string id;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A "1" at position 0 is 0x31 XOR 0x5A = 0x6B, written "6B".
    const uint8_t b = uint8_t(digits[i]) ^ key_byte(i);
    id += hex[b >> 4];
    id += hex[b & 15];
  }
  return id;
}
