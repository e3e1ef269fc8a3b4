#include "desktop_entry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "command_line.h"

namespace {

// Escapes of a string value: backslash, newline, tab, carriage return.
std::string escape_value(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '\\') r += "\\\\";
    else if (c == '\n') r += "\\n";
    else if (c == '\t') r += "\\t";
    else if (c == '\r') r += "\\r";
    else r += c;
  }
  return r;
}

bool is_executable(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string desktop_exec_word(const std::string& word) {
  std::string r;
  bool quote = word.empty();
  for (char c : word) {
    if (c == '%') {
      r += "%%";
      continue;
    }
    if (std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos) quote = true;
    if (c == '"' || c == '`' || c == '$' || c == '\\') r += '\\';
    r += c;
  }
  return quote ? "\"" + r + "\"" : r;
}

std::string desktop_entry_text(const ShellLink& link) {
  std::vector<std::string> words;
  if (!is_executable(link.path)) words.push_back("xdg-open");
  words.push_back(link.path);
  for (const std::string& a : split_command_line(link.arguments)) words.push_back(a);
  std::string exec;
  for (const std::string& w : words) exec += (exec.empty() ? "" : " ") + desktop_exec_word(w);

  std::string t = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
  t += "Name=" + escape_value(link.description) + "\n";
  t += "Comment=" + escape_value(link.description) + "\n";
  t += "Exec=" + escape_value(exec) + "\n";
  if (!link.work_dir.empty()) t += "Path=" + escape_value(link.work_dir) + "\n";
  if (!link.icon_file.empty()) t += "Icon=" + escape_value(link.icon_file) + "\n";
  t += "Terminal=false\n";
  if (link.icon_index != 0) t += "X-Tessel-IconIndex=" + std::to_string(link.icon_index) + "\n";
  t += "X-Tessel-ShowCmd=" + std::to_string(link.show_command) + "\n";
  return t;
}

bool save_desktop_entry(const ShellLink& link, const std::string& file) {
  const std::string text = desktop_entry_text(link);
  const std::string temp = file + ".new";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  if (std::fclose(f) != 0 || !written || chmod(temp.c_str(), 0755) != 0 || std::rename(temp.c_str(), file.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}
