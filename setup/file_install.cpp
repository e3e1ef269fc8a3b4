// File installation: the [Files] list into targets, the space check, the extraction with its
// progress and volume prompts, the uninstall log of files and folders, and "WININIT.INI" [Rename].
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ascii_text.h"
#include "folders.h"
#include "free_space.h"
#include "setup_form.h"
#include "shell_services.h"
#include "win_path.h"
#include "zip_reader.h"

namespace tessetup {

namespace {

// Without a separator, npos + 1 wraps to 0 and the whole path is the name.
std::string file_name_of(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }
std::string folder_part(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? "" : path.substr(0, cut);
}

// "name.dll" becomes "name.~dl": the old extension's second and third characters, its dot counted first.
std::string in_use_copy_name(const std::string& file) {
  const size_t dot = file.rfind('.');
  const std::string stem = dot == std::string::npos ? file : file.substr(0, dot);
  const std::string ext = dot == std::string::npos ? "" : file.substr(dot);
  return stem + ".~" + (ext.size() > 1 ? ext.substr(1, 2) : "");
}

// lstat looks at the link itself, so a link whose target is missing is found as well; file_exists
// follows links and would miss it.
bool is_link(const std::string& path) {
  struct stat st;
  const std::string native = native_path(path);
  return !native.empty() && lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

time_t modification_time(const std::string& path) {
  struct stat st;
  const std::string native = native_path(path);
  return !native.empty() && stat(native.c_str(), &st) == 0 ? st.st_mtime : 0;
}

int64_t kib_rounded(int64_t bytes) {
  // nearbyint follows the current rounding mode, so it is set first. Ties go to the even number:
  // 1536 bytes (1.5) and 2560 bytes (2.5) both give 2.
  std::fesetround(FE_TONEAREST);
  return int64_t(std::nearbyint(double(bytes) / 1024.0));
}

std::string wininit_path(const std::string& windows_dir) { return windows_dir + "\\WININIT.INI"; }

// The lines without the sections that hold no key line any more (their header and empty lines).
std::vector<std::string> without_empty_sections(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (size_t i = 0; i < lines.size();) {
    // The range from i to end is one section, up to the next header. Lines ahead of the first
    // header form a block of their own, which is kept even without a key.
    size_t end = i + 1;
    while (end < lines.size() && (lines[end].empty() || lines[end][0] != '[')) ++end;
    const bool header = !lines[i].empty() && lines[i][0] == '[';
    const bool has_keys = std::any_of(lines.begin() + long(i) + (header ? 1 : 0), lines.begin() + long(end),
                                      [](const std::string& l) { return l.find('=') != std::string::npos; });
    if (!header || has_keys) kept.insert(kept.end(), lines.begin() + long(i), lines.begin() + long(end));
    i = end;
  }
  while (!kept.empty() && kept.back().empty()) kept.pop_back();
  return kept;
}

}  // namespace

// Gives each target the status that extract_files acts on, and adjusts total_size: up by the old
// file's size when a file in use stays beside its new copy, down by the entry's size when the
// installed file is kept.
void TForm1::read_file_list() {
  target_list.clear();
  for (const ListLine& line : read_list(*settings, "Files")) {
    const std::optional<FilesLine> f = parse_files_value(line.value);
    // A line that does not parse is skipped, so a target's index can differ from the line's place
    // in the section.
    if (!f) continue;
    std::string folder = expand(f->dest);
    // An empty folder places the file in the destination folder.
    if (folder.empty()) folder = dest_dir;
    std::string path = files_target(folder, f->name);
    if (path.empty()) throw SetupError("\"" + f->name + "\": no file name to install");
    Target t{path, {}};
    t.obj.size = f->size;
    t.obj.date = f->date;
    t.obj.compressed_size = f->compressed_size;
    t.obj.header_offset = f->offset;
    t.obj.header_length = f->header_length;
    t.obj.attributes = f->attributes;
    t.obj.crc = f->crc;
    t.obj.method = f->method;
    t.obj.shared = f->shared;
    // Links are tested first: one without a target would otherwise count as new, and
    // file_is_locked, which opens with O_NOFOLLOW, would report a working one as in use.
    if (is_link(path)) {
      t.obj.status = install_replace;  // the link itself is replaced, never what it points to
    } else if (!file_exists(path)) {
      t.obj.status = install_new;
    } else if (file_is_locked(path)) {
      t.obj.status = install_in_use;
      total_size += get_file_size(path);
    } else if (const time_t archived = dos_datetime_to_time(f->date);
               archived != -1 && modification_time(path) > archived) {
      // Kept only when strictly newer than the archived file. An equal time, or an archive date
      // that converts to -1, leads to replacement.
      t.obj.status = install_keep;
      total_size -= f->size;
    } else {
      t.obj.status = install_replace;
    }
    target_list.push_back(std::move(t));
  }
}

// A running program (ETXTBSY), a read-only file or one the user may not write.
bool TForm1::file_is_locked(const std::string& path) {
  const std::string native = native_path(path);
  // Opening without O_CREAT or O_TRUNC tests write access and leaves the contents alone. A failure
  // of whatever kind counts as locked.
  const int fd = native.empty() ? -1 : open(native.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return true;
  close(fd);
  return false;
}

bool TForm1::check_free_space() {
  if (total_size == 0) return true;
  int64_t free_bytes = free_space_of(dest_dir);
  // The variable can lower the measured space but not raise it; a text that does not start with a
  // number counts as 0.
  if (const char* limit = std::getenv("TESSETUP_FREE_SPACE_LIMIT"); limit && *limit && free_bytes >= 0)
    free_bytes = std::min<int64_t>(free_bytes, std::strtoll(limit, nullptr, 10));
  // A negative figure does not stop the installation.
  if (free_bytes < 0 || free_bytes >= total_size) return true;
  message(format_message(msg("SizeError"), kib_rounded(total_size), kib_rounded(free_bytes)), caption_warning,
          BoxButtons::ok, BoxIcon::warning);
  return false;
}

// Makes two passes over target_list: the first adds one reader entry per target, the second
// extracts them by the same index. The folder log and the [Rename] lines are written after the
// second pass, so a failed or cancelled extraction leaves neither, while the [Files] entries of
// earlier targets have already gone to the log.
bool TForm1::extract_files() {
  const std::string archive = single_archive ? args[1] : source_dir + "disk.d01";
  if (!file_exists(archive)) {
    message(format_message(msg("FileNotFound"), shown_path(archive)), caption_warning, BoxButtons::ok, BoxIcon::warning);
    return false;
  }
  SetCursor(crHourGlass);
  TZipFile reader(archive);
  if (single_archive) reader.start_offset = 65536;
  std::vector<std::pair<std::string, std::string>> renames;  // target, its copy
  for (const Target& t : target_list) {
    TFileItem item;
    const std::string file = file_name_of(t.path);
    if (t.obj.status == install_in_use) {
      // Two files in use whose copies would share a name: the later one's copy gets a number.
      item.name = in_use_copy_name(file);
      const auto taken = [&](const std::string& copy) {
        return std::any_of(renames.begin(), renames.end(), [&](const auto& r) { return iequals(r.second, copy); });
      };
      // "foo.dll" and "foo.dlx" in one folder both give "foo.~dl", so the second becomes
      // "foo.~dl1". The folder is part of the comparison, so equal names in different folders do
      // not collide.
      for (int n = 1; taken(folder_part(t.path) + "\\" + item.name); ++n)
        item.name = in_use_copy_name(file) + std::to_string(n);
      renames.push_back({t.path, folder_part(t.path) + "\\" + item.name});
    } else {
      item.name = file;
    }
    item.dest_dir = folder_part(t.path) + "\\";
    item.compressed_size = t.obj.compressed_size;
    item.size = t.obj.size;
    item.method = t.obj.method;
    item.crc = t.obj.crc;
    item.attributes = t.obj.attributes;
    item.header_length = t.obj.header_length;
    item.dos_datetime = t.obj.date;
    item.skip = t.obj.status == install_keep;
    // With a single archive the entries' offsets count from byte 65536 of the file: an offset of
    // 1000 becomes 66536.
    item.header_offset = int32_t(t.obj.header_offset + reader.start_offset);
    // A kept file adds nothing to the total, but it still gets its entry below; leaving it out
    // would shift the indices that extract_entry uses.
    if (!item.skip) reader.total_bytes += t.obj.compressed_size;
    reader.add_entry(file, item);
  }
  reader.on_progress = [this](int percent) { on_extract_progress(percent); };
  reader.on_next_volume = [this](int number, std::string& path) { ask_next_disk(number, path); };
  shared_list.clear();

  std::vector<std::string> folders;
  for (size_t i = 0; i < target_list.size(); ++i) {
    const Target& t = target_list[i];
    if (prog_form) {
      prog_form->Label1->SetCaption(shown_path(t.path));
      prog_form->Repaint();
    }
    if (!reader.extract_entry(int(i))) {
      SetCursor(crDefault);
      if (!reader.error)
        message(format_message(msg("CopyError"), shown_path(t.path)), caption_warning, BoxButtons::ok, BoxIcon::warning);
      return false;
    }
    if (uninstall_log && file_exists(t.path)) {
      if (t.obj.shared) shared_list.push_back(t.path);
      // For a file in use, t.path is still the old file and the new one lies under its copy name,
      // so neither the file nor its folder is logged here. Kept files are logged. The key is the
      // target's index, so the numbers can have gaps.
      if (t.obj.status != install_in_use) {
        uninstall_log->write_string("Files", std::to_string(i), t.path);
        const std::string folder = folder_part(t.path) + "\\";
        if (std::none_of(folders.begin(), folders.end(), [&](const std::string& f) { return iequals(f, folder); }))
          folders.push_back(folder);
      }
    }
  }
  if (uninstall_log && !folders.empty()) {
    // Sorting makes the numbering independent of the order of the file list.
    std::sort(folders.begin(), folders.end(),
              [](const std::string& a, const std::string& b) { return icompare(a, b) < 0; });
    for (size_t i = 0; i < folders.size(); ++i) uninstall_log->write_string("Folders", std::to_string(i), folders[i]);
  }
  if (!renames.empty()) {
    force_directories(windows_dir);
    TInsFile wininit(wininit_path(windows_dir));
    // Written as target=copy, the order in which apply_pending_renames reads the two names.
    for (const auto& [target, copy] : renames) wininit.write_string("Rename", target, copy);
    reboot_needed = true;
  }
  SetCursor(crDefault);
  return true;
}

void TForm1::on_extract_progress(int percent) {
  if (!prog_form) return;
  prog_form->ProgressBar1->SetPosition(percent);
  prog_form->Repaint();
}

void TForm1::ask_next_disk(int number, std::string& path) {
  char ext[16];
  // At least two digits: 2 gives ".d02", 100 gives ".d100".
  std::snprintf(ext, sizeof ext, ".d%.2d", number);
  const size_t dot = path.rfind('.');
  // A dot counts as the start of an extension only when no separator follows it. For volume 2,
  // "A:\disk.d01" becomes "A:\disk.d02", while "C:\my.dir\disk" becomes "C:\my.dir\disk.d02".
  const std::string wanted =
      (dot == std::string::npos || path.find_first_of("\\/", dot) != std::string::npos ? path : path.substr(0, dot)) +
      ext;
  const std::string text = format_message(msg("NextDisk"), int64_t(number));
  // No question is asked when the volume is already there. Otherwise the question returns until
  // the file appears or the user cancels; an empty path tells the caller of the cancel.
  while (!file_exists(wanted)) {
    if (message(text, title_text(*settings, "NextDisk"), BoxButtons::ok_cancel, BoxIcon::none) == BoxResult::cancel) {
      path.clear();
      return;
    }
  }
  path = wanted;
  if (prog_form) {
    prog_form->Show();
    prog_form->Repaint();
  }
  Application->ProcessMessages();
}

// Carries out the [Rename] lines now and keeps those that could not be done, so they can be tried
// again later.
void TForm1::apply_pending_renames() {
  TInsFile wininit(wininit_path(windows_dir));
  const std::vector<std::string> lines = wininit.lines();
  std::vector<std::string> keep;
  for (const std::string& line : lines) {
    const size_t eq = line.find('=');
    bool done = false;
    if (eq != std::string::npos && line[0] != '[') {
      const std::string target = native_path(line.substr(0, eq)), copy = native_path(line.substr(eq + 1));
      // rename puts the copy in place of an existing target in one step. It changes the folder
      // entry, not the old file's contents, so it can succeed even while a program runs from the
      // old file.
      done = !target.empty() && !copy.empty() && std::rename(copy.c_str(), target.c_str()) == 0;
    }
    if (!done) keep.push_back(line);
  }
  // No rename succeeded, so the file is left as it is, empty sections included.
  if (keep.size() == lines.size()) return;
  wininit.set_lines(without_empty_sections(keep));
  wininit.modified = wininit.line_count() > 0;
  if (!wininit.modified) std::remove(native_path(wininit.path).c_str());  // nothing left to do at a restart
}

}  // namespace tessetup
