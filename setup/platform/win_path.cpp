#include "win_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>

#include "ascii_text.h"

namespace {

bool exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// The entry of folder dir named like name without regard to case; name itself when none is.
std::string match_entry(const std::string& dir, const std::string& name) {
  if (name == "." || name == ".." || exists(dir + name)) return name;
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return name;
  std::string found = name;
  while (const dirent* e = readdir(d)) {
    if (iequals(e->d_name, name)) {
      found = e->d_name;
      break;
    }
  }
  closedir(d);
  return found;
}

}  // namespace

std::string drive_root(char letter) {
  letter = ascii_upper(letter);
  if (letter < 'A' || letter > 'Z') return "";
  if (const char* setting = std::getenv("TESSETUP_DRIVES")) {
    const std::string s = setting;
    size_t at = 0;
    while (at < s.size()) {
      size_t end = s.find(';', at);
      if (end == std::string::npos) end = s.size();
      if (end - at > 2 && ascii_upper(s[at]) == letter && s[at + 1] == '=') {
        std::string root = s.substr(at + 2, end - at - 2);
        if (root.back() != '/') root += '/';
        return root;
      }
      at = end + 1;
    }
  }
  return letter == 'C' ? "/" : "";
}

std::string native_path(const std::string& path) {
  std::string rest = path;
  for (char& c : rest)
    if (c == '\\') c = '/';
  std::string out;
  if (rest.size() >= 2 && rest[1] == ':' && ((rest[0] | 32) >= 'a' && (rest[0] | 32) <= 'z')) {
    out = drive_root(rest[0]);
    if (out.empty()) return "";
    rest.erase(0, 2);
  } else if (!rest.empty() && rest[0] == '/') {
    out = "/";
  }
  size_t at = 0;
  while (at < rest.size() && rest[at] == '/') ++at;
  while (at < rest.size()) {
    size_t end = rest.find('/', at);
    const bool last = end == std::string::npos;
    if (last) end = rest.size();
    if (end > at) {
      out += match_entry(out, rest.substr(at, end - at));
      if (!last) out += '/';
    }
    at = end + 1;
  }
  return out;
}

std::string windows_path(const std::string& native) {
  std::string out = "C:";
  for (char c : native) out += c == '/' ? '\\' : c;
  if (out == "C:") out += '\\';
  return out;
}
