// The user's folder list "user-dirs.dirs" as the installer reads it for the desktop and the other
// shell folders: every answer is an absolute path, the folder named there or the home's fallback.
#include "fuzz_sandbox.h"
#include "system_folders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string root = fuzz_folder();
  setenv("XDG_CONFIG_HOME", root.c_str(), 1);
  setenv("HOME", (root + "/home").c_str(), 1);
  write_input(root + "/user-dirs.dirs", data, size);
  for (const auto& [name, fallback] : {std::pair{"DESKTOP", "Desktop"}, {"DOCUMENTS", "Documents"}, {"MUSIC", "Music"}}) {
    const std::string folder = xdg_user_folder(name, fallback);
    FUZZ_CHECK(!folder.empty() && folder[0] == '/');
    FUZZ_CHECK(folder.find('\n') == std::string::npos);
  }
  return 0;
}
