#include "ins_file.h"

#include <climits>
#include <fstream>
#include <iterator>

#include "ascii_text.h"
#include "win_path.h"

namespace {

bool is_header(const std::string& line) { return !line.empty() && line[0] == '['; }

bool is_key_line_for(const std::string& line, const std::string& key) {
  return line.size() > key.size() && line[key.size()] == '=' && istarts_with(line, key);
}

}  // namespace

TInsFile::TInsFile(std::string file_path) : path(std::move(file_path)) {
  std::ifstream in(native_path(path), std::ios::binary);
  if (!in) return;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t stop = end;
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines.emplace_back(text, start, stop - start);
    start = end + 1;
  }
}

TInsFile::~TInsFile() {
  if (modified) save();
}

void TInsFile::save() const {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  std::ofstream out(native_path(path), std::ios::binary | std::ios::trunc);
  out.write(text.data(), std::streamsize(text.size()));
}

long TInsFile::find_section(const std::string& section) const {
  const std::string header = "[" + section + "]";
  for (size_t i = 0; i < lines.size(); ++i)
    if (iequals(lines[i], header)) return long(i);
  return -1;
}

long TInsFile::find_key(long header, const std::string& key) const {
  if (header < 0) return -1;
  for (size_t i = size_t(header) + 1; i < lines.size() && !is_header(lines[i]); ++i)
    if (is_key_line_for(lines[i], key)) return long(i);
  return -1;
}

std::string TInsFile::read_string(const std::string& section, const std::string& key, const std::string& def) const {
  const long at = find_key(find_section(section), key);
  return at < 0 ? def : lines[size_t(at)].substr(key.size() + 1);
}

bool TInsFile::read_bool(const std::string& section, const std::string& key, bool def) const {
  const long at = find_key(find_section(section), key);
  return at < 0 ? def : lines[size_t(at)].substr(key.size() + 1) != "0";
}

int32_t TInsFile::read_integer(const std::string& section, const std::string& key, int32_t def) const {
  int32_t number;
  const long at = find_key(find_section(section), key);
  return at >= 0 && parse_integer(lines[size_t(at)].substr(key.size() + 1), number) ? number : def;
}

void TInsFile::write_string(const std::string& section, const std::string& key, const std::string& value) {
  const std::string line = key + "=" + value;
  modified = true;
  const long header = find_section(section);
  if (header < 0) {
    if (!lines.empty()) lines.emplace_back();
    lines.push_back("[" + section + "]");
    lines.push_back(line);
    return;
  }
  size_t insert_at = lines.size();
  for (size_t i = size_t(header) + 1; i < lines.size(); ++i) {
    if (is_header(lines[i])) {
      if (insert_at == lines.size()) insert_at = i;
      break;
    }
    if (is_key_line_for(lines[i], key)) {
      lines[i] = line;
      return;
    }
    if (lines[i].empty() && insert_at == lines.size()) insert_at = i;
  }
  lines.insert(lines.begin() + long(insert_at), line);
}

void TInsFile::write_integer(const std::string& section, const std::string& key, int32_t number) {
  write_string(section, key, std::to_string(number));
}

void TInsFile::read_section_keys(const std::string& section, std::vector<std::string>& list) const {
  list.clear();
  const long header = find_section(section);
  if (header < 0) return;
  for (size_t i = size_t(header) + 1; i < lines.size() && !is_header(lines[i]); ++i) {
    const size_t eq = lines[i].find('=');
    if (eq != std::string::npos) list.push_back(lines[i].substr(0, eq));
  }
}

void TInsFile::read_section_lines(const std::string& section, std::vector<std::string>& list) const {
  list.clear();
  const long header = find_section(section);
  if (header < 0) return;
  for (size_t i = size_t(header) + 1; i < lines.size() && !is_header(lines[i]); ++i)
    if (lines[i].find('=') != std::string::npos) list.push_back(lines[i]);
}

bool parse_integer(const std::string& text, int32_t& number) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i < text.size() && text[i] == '$') {
    // Up to 8 hexadecimal digits, taken as the 32 bits of the number ($FFFFFFFF is -1).
    const size_t first = ++i;
    uint32_t v = 0;
    for (; i < text.size(); ++i) {
      const char c = ascii_lower(text[i]);
      const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
      if (d < 0 || i - first >= 8) return false;
      v = v << 4 | uint32_t(d);
    }
    if (i == first) return false;
    number = int32_t(negative ? 0u - v : v);
    return true;
  }
  const size_t first = i;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
    if (v > int64_t(INT32_MAX) + 1) return false;
  }
  if (i == first) return false;
  if (negative) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return false;
  number = int32_t(v);
  return true;
}
