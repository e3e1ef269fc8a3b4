// One value of the installer's settings: a [Files] value parsed into its fields and its target,
// which never leaves its folder; an [Icons] or [Registry] value cut into its fields; a path with
// its tokens; the check value of [Application] ID; the command line run at the end.
#include "ascii_text.h"
#include "check_value.h"
#include "command_line.h"
#include "folders.h"
#include "fuzz_sandbox.h"
#include "install_settings.h"
#include "path_tokens.h"
#include "uninstall_log.h"

namespace {

void check_path_tokens(const std::string& value) {
  const TokenFolders folders{"D:\\Jeux\\Ardenix", "C:\\Windows", "C:\\Windows\\System", "C:\\Commun", "E:\\"};
  const std::string expanded = expand_path_tokens(value, folders);
  if (value.find('<') == std::string::npos) FUZZ_CHECK(expanded == value);
  const std::string proposed = propose_destination(value, "C:\\Programmes");
  if (to_lower(value).find("<program files>\\") == std::string::npos)
    FUZZ_CHECK(proposed.size() >= 2 && proposed.compare(0, 2, "C:") == 0);
}

// Name, title and copyright from the value's first three fields: their ID decodes to their number.
void check_id(const std::string& value) {
  size_t at = 0;
  std::string field[3];
  for (std::string& f : field) next_field(value, at, f);
  const int32_t number = check_value(field[0], field[1], field[2]);
  FUZZ_CHECK(number != 0 && decode_check_id(encode_check_id(field[0], field[1], field[2])) == number);
  (void)decode_check_id(value);
}

// The words quoted again split into the same words.
void check_command_line(const std::string& value) {
  const std::vector<std::string> words = split_command_line(value);
  std::string line;
  for (const std::string& w : words) {
    line += " \"";
    for (char c : w) line += c == '"' ? std::string("\"\"") : std::string(1, c);
    line += '"';
  }
  FUZZ_CHECK(split_command_line(line) == words);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string value(reinterpret_cast<const char*>(data), size);
  try {
    if (const std::optional<FilesLine> f = parse_files_value(value)) {
      const std::string folder = "C:\\Jeux\\Ardenix\\";
      const std::string target = files_target(folder, f->name);
      if (!target.empty()) {
        FUZZ_CHECK(target.compare(0, folder.size(), folder) == 0);
        const std::string file = target.substr(folder.size());
        FUZZ_CHECK(!file.empty() && file.find_first_of("\\/:") == std::string::npos && file != "." && file != "..");
      }
    }
  } catch (const SetupError&) {
    // a malformed number ends the run with its text
  }
  size_t at = 0;
  std::string field;
  while (next_field(value, at, field)) FUZZ_CHECK(at <= value.size() && field.find(';') == std::string::npos);
  // Any text is a key of the uninstall log that reads back as it was.
  const std::string key = log_key(value);
  FUZZ_CHECK(key.find('=') == std::string::npos && (key.empty() || key[0] != '['));
  FUZZ_CHECK(text_of_log_key(key) == value);
  check_path_tokens(value);
  check_id(value);
  check_command_line(value);
  return 0;
}
