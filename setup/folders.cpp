/*
 * Tests and creates folders through native_path, treating a path that maps to nothing as missing.
 * Creation makes the parents first and judges success by looking for the folder afterwards, not by
 * mkdir's answer, so a folder that another process made in between is no failure.
 */
#include "folders.h"

#include <sys/stat.h>

#include "win_path.h"

bool directory_exists(const std::string& path) {
  const std::string native = native_path(path);
  struct stat st;
  return !native.empty() && stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool file_exists(const std::string& path) {
  const std::string native = native_path(path);
  struct stat st;
  // stat follows links, so a link to a missing file does not exist here.
  return !native.empty() && stat(native.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool force_directories(const std::string& path, std::vector<std::string>* created) {
  std::string dir = path;
  if (!dir.empty() && (dir.back() == '\\' || dir.back() == '/')) dir.pop_back();
  // Names of one or two characters, such as "C:", end the recursion and are never created.
  if (dir.size() <= 2 || directory_exists(dir)) return directory_exists(dir.empty() ? "\\" : dir);
  const size_t cut = dir.find_last_of("\\/");
  if (cut != std::string::npos && cut > 0) force_directories(dir.substr(0, cut + 1), created);
  const std::string native = native_path(dir);
  if (!native.empty() && mkdir(native.c_str(), 0777) == 0) {
    note_created(native);
    if (created) created->push_back(dir);
  }
  return directory_exists(dir);
}

std::string safe_file_name(const std::string& name) {
  const size_t cut = name.find_last_of("\\/:");
  std::string last = cut == std::string::npos ? name : name.substr(cut + 1);
  if (last == "." || last == "..") last.clear();
  return last;
}
