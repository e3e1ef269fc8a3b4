// The sections of "install.dat": [Application] with its defaults, [Titles], [Install Messages],
// the [Files], [Icons] and [Registry] lists, and the start of "uninstal.dat".
#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "folders.h"
#include "ins_file.h"

// An error that ends the installer run with its own text (a malformed number in [Files]).
struct SetupError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ApplicationSettings {
  std::string id, name, title, comment1, copyright, comment2, logo_file;
  int32_t colors = 0;
  bool grad_color = true;
  int32_t title_color = 0, copyright_color = 0;
  std::string default_dir, default_group;
  bool user_no_change_dir = false, uninstall = false;
  int32_t app_exe_index = -1;
  std::string reg_app_key;
  bool reg_app_key_local = false, reg_app_key_user = false, reg_app_key_delete = false;
  std::string reg_app_path;
  bool reg_def_app_path = false;
  std::string reg_associated_ext, reg_doc_type;
  int32_t total_size = 0;
  std::string command_line;
};

ApplicationSettings read_application_settings(const TInsFile& settings);

// [Titles] and [Install Messages] texts, each with its built-in default (unknown keys give the key).
std::string title_text(const TInsFile& settings, const std::string& key);
std::string install_message(const TInsFile& settings, const std::string& key);

// Cuts the next ";"-terminated field of a list value from at; false (field not read) when no ";" follows.
bool next_field(const std::string& value, size_t& at, std::string& field);

struct ListLine {
  std::string key, value;
};
// The key lines of a list section; each key takes the value of the first line with that key.
std::vector<ListLine> read_list(const TInsFile& settings, const std::string& section);

// One [Files] value: name;;dest;size;date;spare1;spare2;csize;offset;attr;crc;hdrlen;method[;shared]
struct FilesLine {
  std::string name, dest;
  int32_t size = 0;
  uint32_t date = 0;
  int32_t spare1 = 0, spare2 = 0;
  int32_t compressed_size = 0, offset = 0, attributes = 0;
  uint32_t crc = 0;
  int32_t header_length = 0;
  uint16_t method = 0;
  bool shared = false;
};
// Nothing for a value without ";;"; throws SetupError on a malformed number.
std::optional<FilesLine> parse_files_value(const std::string& value);

// The expanded folder with its trailing "\" followed by the safe file name; empty when refused,
// and for an empty folder, which would otherwise name the root of the drive (the caller places such
// a file, in the destination folder for instance).
std::string files_target(const std::string& expanded_dest, const std::string& name);

// Starts "uninstal.dat": [Application] Name, four [Titles] and the non-empty [Uninstall Messages].
void begin_uninstall_log(TInsFile& log, const TInsFile& settings);
