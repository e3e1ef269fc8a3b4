/*
 * Lets code that uses Windows-style file names work on a Linux file system. Names pass through
 * resolve_path(), which converts separators and drops the drive letter, then matches each
 * component against the disk without regard to case. The functions that open, test or list files
 * build on it, so callers can pass names in either style. Text files are read with either line
 * ending and written with CR LF.
 */
#include "files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

static bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           // The parameters are unsigned char because tolower() is undefined for negative values
           // other than EOF.
           return std::tolower(x) == std::tolower(y);
         });
}

static bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The entry of folder whose name matches part without regard to case, or part itself.
static std::string match_entry(const std::string& folder, const std::string& part) {
  std::string exact = folder.empty() ? part : (folder == "/" ? "/" + part : folder + "/" + part);
  // An exact match wins over one that differs in case. If none exists, the name comes back as
  // given, which lets a new file be created under it. Among several entries differing only in
  // case, the first that readdir() delivers is taken.
  if (exists(exact)) return part;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return part;
  std::string found = part;
  while (dirent* e = ::readdir(dir)) {
    if (same_name(e->d_name, part)) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

// "C:\Data\a.txt" becomes "/Data/a.txt" and a bare "C:" becomes "/". "C:a.txt" becomes the
// relative name "a.txt".
std::string to_linux_path(std::string_view name) {
  std::string s(name);
  std::replace(s.begin(), s.end(), '\\', '/');
  if (s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]))) {
    s.erase(0, 2);
    if (s.empty()) s.push_back('/');
  }
  return s;
}

// Works from left to right, because each folder's real spelling is needed before the next
// component can be looked up in it.
std::string resolve_path(std::string_view name) {
  std::string path = to_linux_path(name);
  if (path.empty()) return path;
  std::string result = path[0] == '/' ? "/" : "";
  size_t pos = path[0] == '/' ? 1 : 0;
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    std::string part = path.substr(pos, next - pos);
    pos = next + 1;
    // Doubled and trailing slashes produce empty parts, which are dropped.
    if (part.empty()) continue;
    std::string entry = (part == "." || part == "..") ? part : match_entry(result, part);
    if (!result.empty() && result.back() != '/') result += '/';
    result += entry;
  }
  return result.empty() ? "." : result;
}

std::FILE* open_file(std::string_view name, const char* mode) {
  return std::fopen(resolve_path(name).c_str(), mode);
}

bool file_exists(std::string_view name) { return exists(resolve_path(name)); }

bool is_read_only_file(std::string_view name) {
  const std::string path = resolve_path(name);
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // Both tests are needed: access() grants root write permission even on a file without write
  // bits, while the bits alone do not tell whether this user may write.
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

bool change_dir(std::string_view name) { return ::chdir(resolve_path(name).c_str()) == 0; }

std::string current_dir_with_drive() {
  std::string cwd;
  std::vector<char> buf(4096);
  if (::getcwd(buf.data(), buf.size())) cwd = buf.data();
  std::string out = "C:\\";
  for (size_t i = (cwd.empty() || cwd[0] != '/') ? 0 : 1; i < cwd.size(); ++i)
    out += cwd[i] == '/' ? '\\' : cwd[i];
  return out;
}

// Handles "*" without recursion by remembering the latest star and how much of the name it covers.
// A dot is an ordinary character, so "*.*" matches only names that contain one.
bool wildcard_match(std::string_view p, std::string_view n) {
  size_t pi = 0, ni = 0, star = std::string_view::npos, mark = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == '?' || std::tolower(static_cast<unsigned char>(p[pi])) ==
                                               std::tolower(static_cast<unsigned char>(n[ni])))) {
      ++pi, ++ni;
    } else if (pi < p.size() && p[pi] == '*') {
      star = pi++, mark = ni;
    } else if (star != std::string_view::npos) {
      // On a mismatch the latest star takes one more character and matching resumes after it.
      // Earlier stars never need to be reconsidered.
      pi = star + 1, ni = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

// Returns bare names without the folder, subfolders included. A folder that cannot be opened gives
// an empty list, the same as one without matches.
std::vector<std::string> find_files(std::string_view folder, std::string_view pattern) {
  std::vector<std::string> names;
  std::string dir_name = resolve_path(folder.empty() ? "." : folder);
  DIR* dir = ::opendir(dir_name.c_str());
  if (!dir) return names;
  while (dirent* e = ::readdir(dir)) {
    std::string n = e->d_name;
    if (n != "." && n != ".." && wildcard_match(pattern, n)) names.push_back(n);
  }
  ::closedir(dir);
  // readdir() promises no order, so sorting makes the result repeatable; the comparison is
  // case-sensitive.
  std::sort(names.begin(), names.end());
  return names;
}

bool read_text_lines(std::string_view name, std::vector<std::string>& lines) {
  std::FILE* f = open_file(name, "rb");
  if (!f) return false;
  lines.clear();
  std::string line;
  // Tells an unfinished last line from a final line break: "a\nb" gives two lines, "a\n" only one.
  bool pending = false;
  for (int c; (c = std::fgetc(f)) != EOF;) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
      pending = false;
    } else {
      line += static_cast<char>(c);
      pending = true;
    }
  }
  if (pending) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  std::fclose(f);
  return true;
}

bool write_text_lines(std::string_view name, const std::vector<std::string>& lines) {
  std::FILE* f = open_file(name, "wb");
  if (!f) return false;
  bool ok = true;
  // After the first failure the remaining lines are skipped, but the file is still closed below.
  // Opening with "wb" has already emptied the old contents by then.
  for (const auto& l : lines) ok = ok && std::fwrite(l.data(), 1, l.size(), f) == l.size() &&
                                   std::fputs("\r\n", f) >= 0;
  return std::fclose(f) == 0 && ok;
}
