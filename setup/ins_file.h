// TInsFile: an INI-style settings file held in memory as lines, saved on destruction when changed.
#pragma once
#include <cstdint>
#include <string>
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

  std::vector<std::string> lines;
  std::string path;
  bool modified = false;

 private:
  long find_section(const std::string& section) const;  // header index, -1 when missing
  long find_key(long header, const std::string& key) const;
  void save() const;
};

// Reads a decimal number, or a hexadecimal one after "$"; false when the text is not a number.
bool parse_integer(const std::string& text, int32_t& number);
