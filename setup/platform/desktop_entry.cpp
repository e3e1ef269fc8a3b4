/*
 * Writes shortcuts and document types as freedesktop files. A link becomes an Exec line whose
 * words are quoted one by one and then escaped again as a string value, with the remaining keys
 * around it. Registering a document type reuses that entry text, adds the opened file and the MIME
 * type to it, and pairs it with an XML package describing the extension. The cache tools are
 * started last, once both files exist.
 */
#include "desktop_entry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "command_line.h"
#include "system_folders.h"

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

// The regular-file test is needed because folders usually pass the X_OK check too.
bool is_executable(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

// Quotes one word for Exec: "%" is doubled because a single one starts a field code, and a word
// with blanks or reserved characters is put in double quotes.
std::string desktop_exec_word(const std::string& word) {
  std::string r;
  // Without quotes an empty argument would vanish from the line.
  bool quote = word.empty();
  for (char c : word) {
    if (c == '%') {
      r += "%%";
      continue;
    }
    if (std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos) quote = true;
    // These four characters are also in the list above, so a backslash escape occurs only inside
    // quotes.
    if (c == '"' || c == '`' || c == '$' || c == '\\') r += '\\';
    r += c;
  }
  return quote ? "\"" + r + "\"" : r;
}

std::string desktop_entry_text(const ShellLink& link) {
  std::vector<std::string> words;
  // The choice is made from the file system at this moment, so the target should already be in
  // place when the text is built.
  if (!is_executable(link.path)) words.push_back("xdg-open");
  words.push_back(link.path);
  for (const std::string& a : split_command_line(link.arguments)) words.push_back(a);
  std::string exec;
  for (const std::string& w : words) {
    if (!exec.empty()) exec += ' ';
    exec += desktop_exec_word(w);
  }

  std::string t = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
  t += "Name=" + escape_value(link.description) + "\n";
  t += "Comment=" + escape_value(link.description) + "\n";
  // The second escaping is intended: a backslash in an argument becomes two by the Exec quoting
  // and four here, and a reader undoes both layers.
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
  // The text goes to a neighbouring file that is then renamed, so an existing entry is replaced
  // whole or stays as it was.
  const std::string temp = file + ".new";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // fclose comes first because buffered data may fail to reach the disk only then, and the file
  // must be closed in either case.
  if (std::fclose(f) != 0 || !written || chmod(temp.c_str(), 0755) != 0 || std::rename(temp.c_str(), file.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

namespace {

// Keeps ASCII letters and digits for use in file and type names: ".TXT" becomes "txt", "My App 2"
// becomes "myapp2", and a text with none of them becomes "document".
std::string type_word(const std::string& text) {
  std::string r;
  for (char c : text)
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) r += c;
    else if (c >= 'A' && c <= 'Z') r += char(c + 32);
  return r.empty() ? "document" : r;
}

std::string xml_text(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '&') r += "&amp;";
    else if (c == '<') r += "&lt;";
    else if (c == '>') r += "&gt;";
    else if (c == '"') r += "&quot;";
    else r += c;
  }
  return r;
}

bool write_text_file(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // The close is evaluated first, so the file is closed even after a short write.
  return std::fclose(f) == 0 && ok;
}

// Refreshes a desktop cache when its tool is installed; the file itself is what counts.
void refresh(const char* tool, const std::string& folder) {
  const std::string path = std::string("/usr/bin/") + tool;
  // The quotes keep a folder with blanks in one word; the result is ignored and the tool is not
  // waited for.
  if (access(path.c_str(), X_OK) == 0) start_command_line(path + " \"" + folder + "\"", "", true);
}

}  // namespace

// On failure, written keeps the files finished so far, for instance the XML package when the
// desktop entry could not be written.
bool register_document_type(const std::string& app_name, const std::string& ext, const std::string& description,
                            const std::string& program, std::vector<std::string>& written,
                            std::vector<std::string>* made) {
  const std::string app = type_word(app_name), suffix = type_word(ext);
  const std::string mime_type = "application/x-" + app + "-" + suffix;
  const std::string mime_dir = data_home() + "/mime", packages = mime_dir + "/packages";
  const std::string apps = data_home() + "/applications";
  // mkdir makes one level at a time, hence parents first. It fails for a folder that already
  // exists, so made receives only those created by this call.
  for (const std::string& dir : {data_home(), mime_dir, packages, apps})
    if (mkdir(dir.c_str(), 0755) == 0 && made) made->push_back(dir);
  const std::string xml = packages + "/" + app + "-" + suffix + ".xml";
  const std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
      "  <mime-type type=\"" + mime_type + "\">\n"
      "    <comment>" + xml_text(description) + "</comment>\n"
      "    <glob pattern=\"*" + xml_text(ext) + "\"/>\n"
      "  </mime-type>\n"
      "</mime-info>\n";
  if (!write_text_file(xml, text)) return false;
  written.push_back(xml);

  ShellLink link;
  link.path = program;
  link.description = app_name;
  const size_t slash = program.find_last_of('/');
  link.work_dir = slash == std::string::npos ? "" : program.substr(0, slash);
  std::string entry = desktop_entry_text(link);
  const size_t exec_end = entry.find('\n', entry.find("Exec="));
  // The field code is inserted after the quoting, which would have turned "%f" into the literal
  // "%%f".
  entry.insert(exec_end, " %f");
  // Appending works because the text ends with a line break and has a single section.
  entry += "NoDisplay=true\nMimeType=" + mime_type + ";\n";
  const std::string file = apps + "/" + app + "-" + suffix + "-open.desktop";
  if (!write_text_file(file, entry)) return false;
  written.push_back(file);
  refresh("update-mime-database", mime_dir);
  refresh("update-desktop-database", apps);
  return true;
}
