/*
 * Parses an INI-style file into a preamble and sections, answers lookups through hash indexes and
 * writes the lines back with CRLF endings. Loading and set_lines both pass lines through add_line,
 * which fills the section index, and then run index_keys on the sections, because add_line leaves
 * the key index alone. Readers go through find_section and find_key and fall back to the caller's
 * default. The indexes hold plain positions in vectors, so write_string has to repair them when it
 * inserts a line. Repeated sections and keys stay in the file, but lookups reach the first one.
 */
#include "ins_file.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <utility>

#include "ascii_text.h"
#include "win_path.h"

namespace {

bool is_header(const std::string& line) { return !line.empty() && line[0] == '['; }

// The size test comes first so that line[key.size()] is in range.
bool is_key_line_for(const std::string& line, const std::string& key) {
  return line.size() > key.size() && line[key.size()] == '=' && istarts_with(line, key);
}

}  // namespace

TInsFile::TInsFile(std::string file_path) : path(std::move(file_path)) {
  std::ifstream in(native_path(path), std::ios::binary);
  // A file that cannot be opened leaves the object empty, so reads return their defaults.
  if (!in) return;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t stop = end;
    // One CR before the LF is dropped, so LF and CRLF files load alike.
    if (stop > start && text[stop - 1] == '\r') --stop;
    add_line(text.substr(start, stop - start));
    start = end + 1;
  }
  for (Section& s : sections_) index_keys(s);
}

TInsFile::~TInsFile() {
  if (modified) save();
}

void TInsFile::add_line(const std::string& line) {
  if (is_header(line)) {
    // Before push_back, sections_.size() is the position the new section will get. emplace ignores
    // a name already present, so a second header of that name does not displace the first.
    section_index_.emplace(to_lower(line), sections_.size());
    sections_.push_back(Section{line, {}, {}, npos});
  } else {
    (sections_.empty() ? preamble_ : sections_.back().body).push_back(line);
  }
}

void TInsFile::index_keys(Section& s) {
  s.keys.clear();
  s.first_empty = npos;
  for (size_t i = 0; i < s.body.size(); ++i) {
    const std::string& line = s.body[i];
    if (line.empty() && s.first_empty == npos) s.first_empty = i;
    const size_t eq = line.find('=');
    // The key ends at the first "=", so "a=b=c" is filed under "a"; emplace keeps the first line
    // of a repeated key.
    if (eq != std::string::npos) s.keys.emplace(to_lower(std::string_view(line).substr(0, eq)), i);
  }
}

std::vector<std::string> TInsFile::lines() const {
  std::vector<std::string> all(preamble_);
  for (const Section& s : sections_) {
    all.push_back(s.header);
    all.insert(all.end(), s.body.begin(), s.body.end());
  }
  return all;
}

size_t TInsFile::line_count() const {
  size_t n = preamble_.size();
  // The 1 counts the header, so the total equals lines().size() without copying any line.
  for (const Section& s : sections_) n += 1 + s.body.size();
  return n;
}

void TInsFile::set_lines(const std::vector<std::string>& all) {
  preamble_.clear();
  sections_.clear();
  // Old entries would hold positions in the cleared sections, and emplace in add_line would not
  // replace them.
  section_index_.clear();
  for (const std::string& line : all) add_line(line);
  for (Section& s : sections_) index_keys(s);
}

void TInsFile::save() const {
  std::string text;
  const auto put = [&](const std::string& line) {
    text += line;
    text += "\r\n";
  };
  for (const std::string& line : preamble_) put(line);
  for (const Section& s : sections_) {
    put(s.header);
    for (const std::string& line : s.body) put(line);
  }
  std::ofstream out(native_path(path), std::ios::binary | std::ios::trunc);
  out.write(text.data(), std::streamsize(text.size()));
}

const TInsFile::Section* TInsFile::find_section(const std::string& section) const {
  // The whole header line is the index key, so a header with text after the "]" is not found by
  // its name.
  const auto at = section_index_.find(to_lower("[" + section + "]"));
  return at == section_index_.end() ? nullptr : &sections_[at->second];
}

TInsFile::Section* TInsFile::find_section(const std::string& section) {
  // The cast only takes off the const that as_const added. The pointer holds until sections_
  // changes.
  return const_cast<Section*>(std::as_const(*this).find_section(section));
}

size_t TInsFile::find_key(const Section& s, const std::string& key) {
  if (key.find('=') == std::string::npos) {
    const auto at = s.keys.find(to_lower(key));
    return at == s.keys.end() ? npos : at->second;
  }
  for (size_t i = 0; i < s.body.size(); ++i)  // a key holding "=": only a scan finds its lines
    if (is_key_line_for(s.body[i], key)) return i;
  return npos;
}

std::string TInsFile::read_string(const std::string& section, const std::string& key, const std::string& def) const {
  const Section* s = find_section(section);
  const size_t at = s ? find_key(*s, key) : npos;
  // The line found starts with the key and "=", so the value of "Name=x" begins at 4 + 1 = 5.
  return at == npos ? def : s->body[at].substr(key.size() + 1);
}

bool TInsFile::read_bool(const std::string& section, const std::string& key, bool def) const {
  const Section* s = find_section(section);
  const size_t at = s ? find_key(*s, key) : npos;
  // Only the exact text "0" reads as false; an empty value or "no" is true.
  return at == npos ? def : s->body[at].substr(key.size() + 1) != "0";
}

int32_t TInsFile::read_integer(const std::string& section, const std::string& key, int32_t def) const {
  int32_t number;
  const Section* s = find_section(section);
  const size_t at = s ? find_key(*s, key) : npos;
  // number has no initial value and is read only after parse_integer has succeeded.
  return at != npos && parse_integer(s->body[at].substr(key.size() + 1), number) ? number : def;
}

void TInsFile::write_string(const std::string& section, const std::string& key, const std::string& value) {
  const std::string line = key + "=" + value;
  modified = true;
  Section* s = find_section(section);
  if (!s) {
    // A new section goes at the end of the file, after an empty line.
    if (!sections_.empty()) {
      Section& last = sections_.back();
      // The size before emplace_back is the position of the empty line about to be added.
      if (last.first_empty == npos) last.first_empty = last.body.size();
      last.body.emplace_back();
    } else if (!preamble_.empty()) {
      preamble_.emplace_back();
    }
    add_line("[" + section + "]");
    sections_.back().body.push_back(line);
    index_keys(sections_.back());
    return;
  }
  if (const size_t at = find_key(*s, key); at != npos) {
    // The line keeps its position and its key, apart from case, so the indexes stay valid.
    s->body[at] = line;
    return;
  }
  // A new key goes before the section's first empty line, else at its end.
  const size_t at = s->first_empty == npos ? s->body.size() : s->first_empty;
  // With the body "a=1", "", "b=2" the new line goes in at 1, the empty line moves to 2 and "b=2"
  // to 3.
  s->body.insert(s->body.begin() + long(at), line);
  if (s->first_empty == npos) {
    s->keys.emplace(to_lower(std::string_view(line).substr(0, line.find('='))), at);
    return;
  }
  s->first_empty = at + 1;
  // Position at is the new line and at + 1 the empty one, so the search for moved keys starts at
  // at + 2. Without any, the costlier rebuild of the index is avoided.
  const bool keys_follow = std::any_of(s->body.begin() + long(at) + 2, s->body.end(),
                                       [](const std::string& l) { return l.find('=') != std::string::npos; });
  if (keys_follow) index_keys(*s);  // their lines moved down by one
  else s->keys.emplace(to_lower(std::string_view(line).substr(0, line.find('='))), at);
}

void TInsFile::write_integer(const std::string& section, const std::string& key, int32_t number) {
  write_string(section, key, std::to_string(number));
}

void TInsFile::read_section_keys(const std::string& section, std::vector<std::string>& list) const {
  list.clear();
  const Section* s = find_section(section);
  if (!s) return;
  for (const std::string& line : s->body) {
    const size_t eq = line.find('=');
    if (eq != std::string::npos) list.push_back(line.substr(0, eq));
  }
}

void TInsFile::read_section_lines(const std::string& section, std::vector<std::string>& list) const {
  list.clear();
  const Section* s = find_section(section);
  if (!s) return;
  for (const std::string& line : s->body)
    if (line.find('=') != std::string::npos) list.push_back(line);
}

// Leading blanks and one sign are accepted, trailing characters are not. number is left untouched
// on failure.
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
      // A ninth digit is refused even after leading zeros, so the shift below never loses bits.
      if (d < 0 || i - first >= 8) return false;
      v = v << 4 | uint32_t(d);
    }
    if (i == first) return false;
    // Unsigned subtraction wraps without overflow: "-$1" gives 0xFFFFFFFF, which is -1.
    number = int32_t(negative ? 0u - v : v);
    return true;
  }
  const size_t first = i;
  int64_t v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
    // The limit is one above INT32_MAX so that "-2147483648" passes; the sign is settled below.
    // Testing at each digit also keeps v from overflowing on long input.
    if (v > int64_t(INT32_MAX) + 1) return false;
  }
  if (i == first) return false;
  if (negative) v = -v;
  if (v > INT32_MAX || v < INT32_MIN) return false;
  number = int32_t(v);
  return true;
}
