// One line of the installer's lists: a [Files] value parsed into its fields and its target, which
// never leaves its folder, and an [Icons] or [Registry] value cut into its fields.
#include "folders.h"
#include "fuzz_sandbox.h"
#include "install_settings.h"
#include "uninstall_log.h"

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
  return 0;
}
