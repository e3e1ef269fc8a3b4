// What every fuzz target shares: a private folder per process that the target works in, the input
// written there as a file, and the checks that a refused input changed nothing and that nothing
// was written outside the folder.
#pragma once
#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

// Stops the run with a message: libFuzzer keeps the input that caused it.
[[noreturn]] inline void fuzz_fail(const char* what) {
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}
#define FUZZ_CHECK(condition) \
  do {                        \
    if (!(condition)) fuzz_fail(#condition); \
  } while (0)

// The names in a folder, without "." and "..".
inline std::set<std::string> names_in(const std::string& folder);
inline void remove_tree(const std::string& path);

// The process's folder, made once; it is the current folder while the target runs, and it goes
// when the process ends normally (a failed check keeps it, with the input that failed).
inline const std::string& fuzz_folder() {
  // Never destroyed, so that the exit handler can still read it.
  static const std::string& folder = *new std::string([] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/ardenix_fuzz_XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) fuzz_fail("cannot make the sandbox folder");
    const std::string made = name.data();
    if (chdir(made.c_str()) != 0) fuzz_fail("cannot enter the sandbox folder");
    std::atexit([] { remove_tree(fuzz_folder()); });
    return made;
  }());
  return folder;
}

inline void write_input(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) fuzz_fail("cannot write the input file");
  if (size && std::fwrite(data, 1, size, f) != size) fuzz_fail("short write of the input file");
  std::fclose(f);
}

// The whole content of a file; empty when it cannot be read.
inline std::string read_all(const std::string& path) {
  std::string text;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
  }
  return text;
}

// The names in a folder, without "." and "..".
inline std::set<std::string> names_in(const std::string& folder) {
  std::set<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (const dirent* e = readdir(d))
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.insert(e->d_name);
    closedir(d);
  }
  return names;
}

inline void remove_tree(const std::string& path) {
  for (const std::string& n : names_in(path)) remove_tree(path + "/" + n);
  if (std::remove(path.c_str()) != 0 && rmdir(path.c_str()) != 0) {
  }
}
