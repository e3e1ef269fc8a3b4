/*
 * Translates between Windows-style and Linux paths, finding each component on disk without regard
 * to case. native_path walks a path from its root and asks match_entry for the real spelling of
 * each name, which falls back on a cached listing of the folder. Listings are keyed by the
 * folder's native path with its trailing "/" and are checked against the folder's modification
 * time. The cache and its counter are shared by the whole process without a lock, so use them from
 * one thread.
 */
#include "win_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <unordered_map>

#include "ascii_text.h"

namespace {

bool exists(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a link whose target is gone still counts as an existing name.
  return lstat(path.c_str(), &st) == 0;
}

// A folder's names by their lower-case spelling, with the folder's change time when it was read.
struct FolderListing {
  // False for a fresh cache entry and after a failed restamp; either way the next lookup reads the
  // folder.
  bool loaded = false;
  timespec stamp{};
  std::unordered_map<std::string, std::string> by_lower;
};

std::unordered_map<std::string, FolderListing>& listings() {
  static std::unordered_map<std::string, FolderListing> cache;
  return cache;
}
size_t listings_read = 0;

bool stamp_of(const std::string& dir, timespec& stamp) {
  struct stat st;
  if (stat(dir.empty() ? "." : dir.c_str(), &st) != 0) return false;
  stamp = st.st_mtim;
  return true;
}

bool same_stamp(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// The folder's listing, read again only when the folder changed since.
const FolderListing* listing_of(const std::string& dir) {
  timespec now;
  // The time is taken before the folder is read. A change made during the reading then leaves a
  // newer time on disk, and the next call reads again.
  if (!stamp_of(dir, now)) return nullptr;
  FolderListing& l = listings()[dir];
  if (l.loaded && same_stamp(l.stamp, now)) return &l;
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return nullptr;
  ++listings_read;
  // Of two names that differ only in case, try_emplace keeps the one readdir returns first.
  l.by_lower.clear();
  l.loaded = true;
  l.stamp = now;
  while (const dirent* e = readdir(d)) l.by_lower.try_emplace(to_lower(e->d_name), e->d_name);
  closedir(d);
  return &l;
}

// The entry of folder dir named like name without regard to case; name itself when none is.
std::string match_entry(const std::string& dir, const std::string& name, bool* found_one = nullptr) {
  // An exact spelling wins without a listing, so "README" and "Readme" can live side by side and
  // each be reached.
  if (name == "." || name == ".." || exists(dir + name)) {
    if (found_one) *found_one = true;
    return name;
  }
  const FolderListing* l = listing_of(dir);
  const auto found = l ? l->by_lower.find(to_lower(name)) : decltype(l->by_lower.end()){};
  const bool there = l && found != l->by_lower.end();
  if (found_one) *found_one = there;
  return there ? found->second : name;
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
      // For 'E' in "D=/media/d;E=/mnt/e", the second entry starts at 11 and gives "/mnt/e/". An
      // entry with nothing after "=" is skipped.
      if (end - at > 2 && ascii_upper(s[at]) == letter && s[at + 1] == '=') {
        std::string root = s.substr(at + 2, end - at - 2);
        if (root.back() != '/') root += '/';
        return root;
      }
      at = end + 1;
    }
  }
  // Reached when the setting has no entry for the letter, so an entry for C overrides "/".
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
      // out ends in "/" or is empty here, as match_entry needs. "c:\HOME\ann" grows from "/" to
      // "/home/" to "/home/ann" if those folders exist; names not found keep the spelling given.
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

namespace {

// The cached listing of the folder of native, with the name in it.
FolderListing* listing_holding(const std::string& native, std::string& name) {
  const size_t cut = native.rfind('/');
  name = cut == std::string::npos ? native : native.substr(cut + 1);
  // The key keeps its final "/" to equal the one native_path builds. A folder not listed yet needs
  // no update.
  const auto l = listings().find(cut == std::string::npos ? "" : native.substr(0, cut + 1));
  if (l == listings().end() || name.empty() || !l->second.loaded) return nullptr;
  return &l->second;
}

// A change the installer made itself keeps the listing current.
void restamp(FolderListing& l, const std::string& native) {
  const size_t cut = native.rfind('/');
  if (!stamp_of(cut == std::string::npos ? "" : native.substr(0, cut + 1), l.stamp)) l.loaded = false;
}

}  // namespace

// Call this once the entry is on disk: restamp takes the folder's new time, which spares a second
// reading.
void note_created(const std::string& native) {
  std::string name;
  if (FolderListing* l = listing_holding(native, name)) {
    l->by_lower.try_emplace(to_lower(name), name);
    restamp(*l, native);
  }
}

void note_removed(const std::string& native) {
  std::string name;
  if (FolderListing* l = listing_holding(native, name)) {
    // Only the very spelling that was removed is dropped; removing "README" leaves a stored
    // "Readme" in place.
    if (const auto at = l->by_lower.find(to_lower(name)); at != l->by_lower.end() && at->second == name)
      l->by_lower.erase(at);
    restamp(*l, native);
  }
}

std::string name_in_folder(const std::string& dir, const std::string& name, bool& exists) {
  return match_entry(dir, name, &exists);
}

size_t folder_listings_read() { return listings_read; }
