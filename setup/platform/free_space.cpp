/*
 * Climbs from a wanted folder to the nearest existing one and asks its file system for the free
 * space.
 */
#include "free_space.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include "win_path.h"

int64_t free_space_of(const std::string& path) {
  std::string native = native_path(path);
  if (native.empty()) return -1;
  struct stat st;
  while (!(stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) {
    const size_t cut = native.find_last_of('/');
    if (cut == std::string::npos) return -1;
    native = cut == 0 ? "/" : native.substr(0, cut);
  }
  struct statvfs fs;
  if (statvfs(native.c_str(), &fs) != 0) return -1;
  // f_bavail leaves out blocks reserved for root and counts in f_frsize units.
  return int64_t(fs.f_bavail) * int64_t(fs.f_frsize);
}
