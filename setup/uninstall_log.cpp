/*
 * Writes parts of an installation's log and undoes the installation from it. read_uninstall_log
 * turns the log into a plan, and carry_out works through it in a fixed order: registry entries,
 * shared file counts, library registrations, files and links, the log itself, then folders. The
 * counts come before the files because they decide which files must stay. Failures are gathered in
 * the report instead of stopping the work, and one that occurs before the log's turn keeps the log
 * and the uninstaller for another try.
 */
#include "uninstall_log.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>

#include "ascii_text.h"
#include "library.h"
#include "registry.h"
#include "win_path.h"

// Passed to the desktop tools so that they run with this process's environment.
extern char** environ;

namespace {

std::vector<std::string> section_values(const TInsFile& log, const std::string& section) {
  std::vector<std::string> lines, values;
  log.read_section_lines(section, lines);
  // Only the first "=" separates key and value, so a value may contain more of them. A line
  // without one is taken whole.
  for (const std::string& line : lines) values.push_back(line.substr(line.find('=') + 1));
  return values;
}

// "/opt/jeu/" gives "/opt", and both "/opt" and "/" give "/", so climbing ends at the root.
std::string parent_of(const std::string& native) {
  std::string p = native;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  const size_t cut = p.rfind('/');
  return cut == std::string::npos || cut == 0 ? "/" : p.substr(0, cut);
}

std::string without_trailing_slash(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

bool inside(const std::string& path, const std::string& folder) {
  // The slash test keeps "/opt/jeux2" from passing as a part of "/opt/jeux". The folder itself
  // does not count as inside.
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// Runs a desktop tool on a folder and waits for it; nothing when the tool is not installed.
void refresh_with(const char* tool, const std::string& folder) {
  const std::string path = std::string("/usr/bin/") + tool;
  if (access(path.c_str(), X_OK) != 0) return;
  char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>(folder.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The tool's output and error messages are discarded, as the refresh is an extra that does not
  // change the report.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  // Waiting collects the finished child and makes sure that one refresh ends before the next
  // starts.
  if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ) == 0) waitpid(pid, nullptr, 0);
  posix_spawn_file_actions_destroy(&actions);
}

// The desktop databases a removed file was part of: a MIME package's database, an entry's folder.
void note_cache_of(const std::string& native, std::set<std::string>& mime, std::set<std::string>& apps) {
  // The 5 keeps "/mime" and the 13 below keeps "/applications": "/usr/share/mime/packages/jeu.xml"
  // notes "/usr/share/mime". The sets hold each folder once however many files it loses.
  if (const size_t at = native.find("/mime/packages/"); at != std::string::npos) mime.insert(native.substr(0, at + 5));
  if (const size_t at = native.rfind("/applications/"); at != std::string::npos) apps.insert(native.substr(0, at + 13));
}

// "HKEY_...\\rest" as its root and the rest; no root for an unknown name.
std::optional<RootKey> split_root(const std::string& full, std::string& rest) {
  const size_t cut = full.find('\\');
  rest = cut == std::string::npos ? "" : full.substr(cut + 1);
  return root_key_from_name(full.substr(0, cut));
}

const char* const shared_dlls_key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

// Takes the installation's use off each shared file's count, down to the count it found (so that
// another try takes nothing more off); returns the files that some other program still counts.
std::set<std::string> release_shared_files(const UninstallPlan& plan) {
  std::set<std::string> still_used;
  TRegistry reg(RootKey::local_machine);
  // The key is opened without being created. When it is missing, the empty result means that no
  // file is held back.
  if (plan.shared.empty() || !reg.open_key(shared_dlls_key, false)) return still_used;
  for (const auto& [file, before] : plan.shared) {
    const std::optional<uint32_t> now = reg.read_dword(file);
    if (!now) continue;
    // With 3 now and 2 before the installation, the count becomes 2; on another try the larger of
    // 1 and 2 is still 2. The test for 0 keeps the unsigned count from wrapping, and a negative
    // logged number counts as 0.
    const uint32_t count = std::max(*now > 0 ? *now - 1 : 0u, uint32_t(std::max(before, 0)));
    if (count == 0) {
      reg.delete_value(file);
    } else {
      reg.write_dword(file, count);
      // Stored in lower case because carry_out looks paths up that way, whatever the spelling in
      // the log.
      still_used.insert(to_lower(file));
    }
  }
  return still_used;
}

// The values and keys the installation made.
void remove_registry_entries(const UninstallPlan& plan, UninstallReport& report) {
  std::string rest;
  for (const std::string& full : plan.values) {
    const std::optional<RootKey> root = split_root(full, rest);
    if (!root) {
      // An unknown root counts as a failure and so keeps the log, whereas a key that is already
      // gone is passed over quietly.
      report.failures.push_back(full + ": racine inconnue");
      continue;
    }
    // The last backslash separates the key from the value name; without one the value lies
    // directly under the root.
    const size_t cut = rest.rfind('\\');
    TRegistry reg(*root);
    if (reg.open_key(cut == std::string::npos ? "" : rest.substr(0, cut), false))
      reg.delete_value(cut == std::string::npos ? rest : rest.substr(cut + 1));
  }
  for (const std::string& full : plan.keys) {
    const std::optional<RootKey> root = split_root(full, rest);
    // A line that names only a root is passed over, so a whole root is never asked to be deleted.
    if (!root) report.failures.push_back(full + ": racine inconnue");
    else if (!rest.empty()) TRegistry(*root).delete_key(rest);
  }
}

// The installation's uninstall entry, when it names this uninstaller.
void remove_uninstall_entry(const UninstallPlan& plan, const std::string& home) {
  // With an empty name the path would point at the Uninstall key that holds the entries of other
  // programs.
  if (plan.name.empty()) return;
  const std::string entry = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + plan.name;
  TRegistry machine(RootKey::local_machine);
  // If the same program was installed later in another folder, the entry names that other
  // uninstaller and must stay.
  if (machine.open_key(entry, false) &&
      native_path(machine.read_string("UninstallString").value_or("")) == home + "/uninstal.exe")
    machine.delete_key(entry);
}

bool is_empty_folder(const std::string& native) {
  std::error_code ec;
  return std::filesystem::is_directory(native, ec) && std::filesystem::is_empty(native, ec);
}

}  // namespace

// Escapes what would break a "key=value" line: "=" would end the key early and a leading "[" would
// look like a section. The percent sign is escaped too, so that decoding stays unambiguous.
// "50%=[x" becomes "50%25%3D[x".
std::string log_key(const std::string& text) {
  std::string r;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') r += "%25";
    else if (c == '=') r += "%3D";
    else if (c == '[' && i == 0) r += "%5B";
    else r += c;
  }
  return r;
}

std::string text_of_log_key(const std::string& key) {
  std::string r;
  for (size_t i = 0; i < key.size(); ++i) {
    // Only the three codes that log_key writes are decoded, in either letter case. Another "%"
    // sequence, or one too short at the end, is copied as it stands.
    if (key[i] == '%' && i + 2 < key.size()) {
      const std::string code = to_upper(key.substr(i + 1, 2));
      const char c = code == "25" ? '%' : code == "3D" ? '=' : code == "5B" ? '[' : '\0';
      if (c) {
        r += c;
        i += 2;
        continue;
      }
    }
    r += key[i];
  }
  return r;
}

void log_drives(TInsFile& log) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string root = drive_root(letter);
    // Drive C on "/" is the usual mapping and needs no entry. The other drives are logged so that
    // carry_out can find the same folders again.
    if (!root.empty() && !(letter == 'C' && root == "/")) log.write_string("Drives", std::string(1, letter), root);
  }
}

void log_created_folders(TInsFile& log, const std::vector<std::string>& folders) {
  std::vector<std::string> known;
  log.read_section_lines("Created folders", known);
  // Numbering goes on after the lines already in the log, so a further installation adds to the
  // earlier entries.
  size_t next = known.size();
  for (std::string f : folders) {
    if (f.empty()) continue;
    // The closing backslash gives both spellings of a folder one form, which the comparison
    // without regard to case relies on.
    if (f.back() != '\\') f += '\\';
    const bool logged = std::any_of(known.begin(), known.end(),
                                    [&](const std::string& line) { return iequals(line.substr(line.find('=') + 1), f); });
    if (logged) continue;
    // Adding the line to the known ones also catches a folder that appears twice in the same call.
    known.push_back(std::to_string(next) + "=" + f);
    log.write_string("Created folders", std::to_string(next++), f);
  }
}

UninstallPlan read_uninstall_log(const TInsFile& log) {
  UninstallPlan plan;
  plan.name = log.read_string("Application", "Name", "");
  plan.files = section_values(log, "Files");
  plan.links = section_values(log, "Icons");
  log.read_section_keys("Icons", plan.link_names);
  // The keys were written through log_key, so they are decoded to give the names as the
  // installation knew them.
  for (std::string& n : plan.link_names) n = text_of_log_key(n);
  plan.folders = section_values(log, "Folders");
  for (const std::string& f : section_values(log, "Created folders")) plan.folders.push_back(f);
  std::vector<std::string> drives;
  log.read_section_lines("Drives", drives);
  // Joins the lines with semicolons, as in "D=/mnt/d;E=/mnt/e", the form carry_out puts into
  // TESSETUP_DRIVES.
  for (const std::string& d : drives) plan.drives += (plan.drives.empty() ? "" : ";") + d;
  plan.keys = section_values(log, "Reg_CreateKey");
  plan.values = section_values(log, "Reg_CreateValue");
  std::vector<std::string> shared;
  // Here the file's path is the key and the value is the count found before the installation.
  log.read_section_keys("Reg_SharedDLLs", shared);
  for (const std::string& file : shared) plan.shared.emplace_back(file, log.read_integer("Reg_SharedDLLs", file, 0));
  plan.servers = section_values(log, "ActiveX");
  return plan;
}

// Expects the installation folder as a native path, since the names of the log and the uninstaller
// are appended to it directly.
UninstallReport carry_out(const UninstallPlan& plan, const std::string& folder) {
  // The drive letters as the installation mapped them, before any the user's settings add.
  if (!plan.drives.empty()) {
    std::string drives = plan.drives;
    // The user's own mappings are added behind the logged ones. The variable has to be set before
    // the first path is translated.
    if (const char* own = std::getenv("TESSETUP_DRIVES"); own && *own) drives.append(1, ';').append(own);
    setenv("TESSETUP_DRIVES", drives.c_str(), 1);
  }
  UninstallReport report;
  const std::string home = without_trailing_slash(folder);
  remove_registry_entries(plan, report);
  const std::set<std::string> still_used = release_shared_files(plan);
  std::set<std::string> mime, apps;
  const auto remove_file = [&](const std::string& path) {
    if (still_used.count(to_lower(path))) return;
    const std::string native = native_path(path);
    if (native.empty()) return report.failures.push_back(path + ": lecteur inconnu");
    struct stat st;
    // lstat looks at a link itself, so a link whose target is gone is still found and removed. A
    // missing file is no failure, which lets another try get past what the first one deleted.
    if (lstat(native.c_str(), &st) != 0) return;  // already gone
    if (unlink(native.c_str()) != 0) return report.failures.push_back(native + ": " + std::strerror(errno));
    ++report.removed;
    note_cache_of(native, mime, apps);
  };
  for (const std::string& server : plan.servers) {
    int result;
    const std::string native = native_path(server);
    // The library must still be on disk to be called, so this runs before the files are deleted. A
    // file that other programs still count keeps its registration.
    if (!still_used.count(to_lower(server)) && !native.empty() && access(native.c_str(), F_OK) == 0)
      call_library_function(native, "DllUnregisterServer", result);
  }
  for (const std::string& f : plan.files) remove_file(f);
  for (const std::string& l : plan.links) remove_file(l);
  // The log and the uninstaller stay when something could not be removed, for another try.
  if (report.failures.empty()) {
    for (const char* own : {"/uninstal.dat", "/uninstal.exe"}) unlink((home + own).c_str());
    remove_uninstall_entry(plan, home);
  }

  // The installation folder is always a candidate, even when the log lists no folders.
  std::set<std::string> folders = {home};
  for (const std::string& f : plan.folders) {
    const std::string native = native_path(f);
    if (native.empty()) {
      report.failures.push_back(f + ": lecteur inconnu");
      continue;
    }
    // Folders between a logged one and the installation folder are added too: for "/opt/jeu/a/b"
    // under "/opt/jeu", "/opt/jeu/a" joins the set. A folder elsewhere is added alone, without its
    // parents.
    for (std::string p = without_trailing_slash(native); inside(p, home); p = parent_of(p)) folders.insert(p);
    folders.insert(without_trailing_slash(native));
  }
  std::vector<std::string> deepest_first(folders.begin(), folders.end());
  // More slashes mean a deeper folder, so "/opt/jeu/a" goes before "/opt/jeu". In the other order
  // a parent would still hold its subfolder and be left behind.
  std::sort(deepest_first.begin(), deepest_first.end(), [](const std::string& a, const std::string& b) {
    return std::count(a.begin(), a.end(), '/') > std::count(b.begin(), b.end(), '/');
  });
  for (const std::string& f : deepest_first) {
    // A MIME database the installation made holds, once its packages are gone, only what the
    // database tool generated from them.
    if (f.size() > 5 && f.compare(f.size() - 5, 5, "/mime") == 0 && !std::filesystem::exists(f + "/packages")) {
      std::error_code ec;
      std::filesystem::remove_all(f, ec);
      // The database is gone, so it must not be refreshed below.
      mime.erase(f);
      continue;
    }
    if (!is_empty_folder(f)) continue;  // it holds files of the user's
    if (rmdir(f.c_str()) != 0) report.failures.push_back(f + ": " + std::strerror(errno));
  }
  // The refreshes come last so that the tools rebuild their databases from the files that remain.
  // Folders removed above are skipped.
  for (const std::string& m : mime)
    if (std::filesystem::exists(m)) refresh_with("update-mime-database", m);
  for (const std::string& a : apps)
    if (std::filesystem::exists(a)) refresh_with("update-desktop-database", a);
  return report;
}
