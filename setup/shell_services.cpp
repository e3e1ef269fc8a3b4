/*
 * Looks up shell folders in the registry, measures files, registers ActiveX libraries and tests
 * the system language. The routines share no state and report failure as empty text, 0 or false
 * instead of throwing errors of their own.
 */
#include "shell_services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>

#include "ascii_text.h"
#include "library.h"
#include "locale_name.h"
#include "registry.h"
#include "win_path.h"

namespace {

// A name's position is the index callers pass, and the split at 15 in get_shell_folder depends on
// this order.
constexpr std::array<const char*, 17> shell_folder_values = {
    "Programs", "Desktop", "Personal", "Recent",  "SendTo",  "Start Menu", "Startup", "Templates",      "Fonts",
    "AppData",  "Cache",   "Cookies",  "Favorites", "History", "NetHood",  "ProgramFilesDir", "CommonFilesDir"};

}  // namespace

std::string get_shell_folder(int index) {
  if (index < 0 || index >= int(shell_folder_values.size())) return "";
  TRegistry reg(index < 15 ? RootKey::current_user : RootKey::local_machine);
  const char* key = index < 15 ? "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"
                               : "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
  if (!reg.open_key(key, false)) return "";
  return reg.read_string(shell_folder_values[size_t(index)]).value_or("");
}

std::string strip_link_name_chars(const std::string& text) {
  std::string r;
  // strchr also finds the closing zero of its list, so a zero character in the text is dropped
  // too.
  for (char c : text)
    if (!std::strchr("*./:<>?\\|", c)) r += c;
  return r;
}

int64_t get_file_size(const std::string& path) {
  const std::string native = native_path(path);
  const int fd = native.empty() ? -1 : open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  struct stat st;
  // A folder can be opened for reading as well, so only a regular file's size counts.
  const int64_t size = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? int64_t(st.st_size) : 0;
  close(fd);
  return size;
}

bool register_activex_server(const std::string& path) {
  int result = -1;
  const std::string native = native_path(path);
  return !native.empty() && call_library_function(native, "DllRegisterServer", result) && result == 0;
}

bool system_language_is_french() { return iequals(locale_language_abbreviation(), "fra"); }
