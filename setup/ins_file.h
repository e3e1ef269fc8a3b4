// TInsFile: an INI-style settings file held in memory as lines, saved on destruction when changed.
// The lines are kept section by section with an index of section names and of each section's
// keys, so that reading or writing a key costs the same in a file of a hundred thousand lines.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class TInsFile {
 public:
  explicit TInsFile(std::string file_path);  // load
  ~TInsFile();                               // Destroy: saves when modified
  TInsFile(const TInsFile&) = delete;
  TInsFile& operator=(const TInsFile&) = delete;

  std::string read_string(const std::string& section, const std::string& key, const std::string& def) const;
  bool read_bool(const std::string& section, const std::string& key, bool def) const;
  int32_t read_integer(const std::string& section, const std::string& key, int32_t def) const;
  void write_string(const std::string& section, const std::string& key, const std::string& value);
  void write_integer(const std::string& section, const std::string& key, int32_t number);
  void read_section_keys(const std::string& section, std::vector<std::string>& list) const;
  void read_section_lines(const std::string& section, std::vector<std::string>& list) const;

  // The file's lines in order, and their replacement (which does not mark the file modified).
  std::vector<std::string> lines() const;
  void set_lines(const std::vector<std::string>& all);
  size_t line_count() const;

  std::string path;
  bool modified = false;

 private:
  struct Section {
    std::string header;               // "[Name]" as written
    std::vector<std::string> body;    // the lines up to the next header
    std::unordered_map<std::string, size_t> keys;  // lower-case key -> its first line in body
    size_t first_empty = npos;        // first empty line of body
  };
  static constexpr size_t npos = size_t(-1);

  const Section* find_section(const std::string& section) const;
  Section* find_section(const std::string& section);
  static size_t find_key(const Section& s, const std::string& key);  // npos when missing
  static void index_keys(Section& s);
  void add_line(const std::string& line);
  void save() const;

  std::vector<std::string> preamble_;  // lines before the first header
  std::vector<Section> sections_;
  std::unordered_map<std::string, size_t> section_index_;  // lower-case header -> first such section
};

// Reads a decimal number, or a hexadecimal one after "$"; false when the text is not a number.
bool parse_integer(const std::string& text, int32_t& number);
