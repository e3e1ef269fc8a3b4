/*
 * Keeps one process-wide table from program name to handler and runs the handler that a command
 * line's first word selects. Registration and lookup build their keys with the same function,
 * which is what makes different spellings meet.
 */
#include "programs.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace {
std::map<std::string, ProgramEntry>& programs() {
  // Built on first use, so registering from another file's static initializer works too.
  static std::map<std::string, ProgramEntry> table;
  return table;
}

std::string program_key(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  // "NOTEPAD.EXE" becomes "notepad"; a bare ".exe" stays whole, so the key does not become empty.
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) name.resize(name.size() - 4);
  return name;
}
}  // namespace

void register_program(const std::string& name, ProgramEntry entry) { programs()[program_key(name)] = std::move(entry); }

bool run_command_line(const std::string& line) {
  const size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos) return false;
  const size_t end = std::min(line.find(' ', start), line.size());
  const auto it = programs().find(program_key(line.substr(start, end - start)));
  if (it == programs().end()) return false;
  const size_t arg = line.find_first_not_of(' ', end);
  it->second(arg == std::string::npos ? std::string() : line.substr(arg));
  return true;
}
