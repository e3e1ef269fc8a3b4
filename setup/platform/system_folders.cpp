/*
 * Works out the user's and the installation's folders from environment variables, the password
 * database and the effective user, with fixed fallbacks. Paths start out in Linux form, and those
 * meant for the installer's Windows-style code pass through windows_path. seed_registry gathers
 * the same folders and stores them under the current user's and the machine's registry roots.
 */
#include "system_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "registry.h"
#include "win_path.h"

namespace {

// An unset variable and an empty one look the same to callers, so both lead to the fallback.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

bool is_root() { return geteuid() == 0; }

}  // namespace

std::string data_home() {
  const std::string d = env("XDG_DATA_HOME");
  return d.empty() ? home_folder() + "/.local/share" : d;
}

std::string home_folder() {
  // HOME wins; the password entry of the real user is asked only when it is empty. Trailing
  // slashes go, so that callers can append "/...": "/home/ann/" becomes "/home/ann", while a lone
  // "/" stays.
  std::string home = env("HOME");
  if (home.empty())
    if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  return home.empty() ? "/" : home;
}

// The user-dirs.dirs line XDG_<name>_DIR="$HOME/...", else $HOME/fallback.
std::string xdg_user_folder(const char* name, const char* fallback) {
  const std::string config = env("XDG_CONFIG_HOME").empty() ? home_folder() + "/.config" : env("XDG_CONFIG_HOME");
  std::ifstream in(config + "/user-dirs.dirs");
  const std::string prefix = std::string("XDG_") + name + "_DIR=\"";
  for (std::string line; std::getline(in, line);) {
    // With home /home/ann, the line XDG_DESKTOP_DIR="$HOME/Bureau" gives /home/ann/Bureau. A value
    // that is not absolute in the end is passed over and the search goes on. A file that cannot be
    // opened yields no lines, which leads to the fallback.
    if (line.compare(0, prefix.size(), prefix) != 0) continue;
    std::string value = line.substr(prefix.size());
    if (const size_t q = value.rfind('"'); q != std::string::npos) value.erase(q);
    if (value.compare(0, 5, "$HOME") == 0) value = home_folder() + value.substr(5);
    if (!value.empty() && value[0] == '/') return value;
  }
  return home_folder() + "/" + fallback;
}

std::string program_files_folder() {
  return windows_path(is_root() ? "/opt" : home_folder() + "/.local/opt");
}

std::string common_files_folder() {
  return windows_path(is_root() ? "/usr/local/lib" : home_folder() + "/.local/lib");
}

std::string windows_folder() {
  const std::string setting = env("TESSETUP_WINDOWS");
  return windows_path(setting.empty() ? data_home() + "/tessetup/Windows" : setting);
}

std::string system_folder() { return windows_folder() + "\\System"; }

std::string temp_folder() {
  std::string t = env("TMPDIR");
  if (t.empty()) t = "/tmp";
  std::string w = windows_path(t);
  // windows_path returns at least "C:\", so back() has a character to read; "/tmp" ends up as
  // "C:\tmp\".
  if (w.back() != '\\') w += '\\';
  return w;
}

void seed_registry() {
  const std::string home = home_folder();
  const std::string data = data_home();
  const std::string config = env("XDG_CONFIG_HOME").empty() ? home + "/.config" : env("XDG_CONFIG_HOME");
  const std::string cache = env("XDG_CACHE_HOME").empty() ? home + "/.cache" : env("XDG_CACHE_HOME");
  const std::pair<const char*, std::string> shell_folders[] = {
      {"Programs", data + "/applications"},
      {"Desktop", xdg_user_folder("DESKTOP", "Desktop")},
      {"Personal", xdg_user_folder("DOCUMENTS", "Documents")},
      {"Recent", data + "/recent"},
      {"SendTo", data + "/tessetup/SendTo"},
      {"Start Menu", data + "/applications"},
      {"Startup", config + "/autostart"},
      {"Templates", xdg_user_folder("TEMPLATES", "Templates")},
      {"Fonts", data + "/fonts"},
      {"AppData", config},
      {"Cache", cache},
      {"Cookies", data + "/cookies"},
      {"Favorites", data + "/favorites"},
      {"History", data + "/history"},
      {"NetHood", data + "/network"},
  };
  TRegistry user(RootKey::current_user);
  user.open_key("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", true);
  // The key must be open before this loop, since each value is written by name alone.
  for (const auto& [name, folder] : shell_folders) user.write_string(name, windows_path(folder));
  TRegistry machine(RootKey::local_machine);
  machine.open_key("SOFTWARE\\Microsoft\\Windows\\CurrentVersion", true);
  machine.write_string("ProgramFilesDir", program_files_folder());
  machine.write_string("CommonFilesDir", common_files_folder());
  machine.create_key("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs");
}
