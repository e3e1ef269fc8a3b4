/*
 * Asks the user for files, folders and print confirmation through FLTK when there is a display,
 * and through hooks when there is none. The open and save dialogs share one path: it translates
 * the filter, runs the chooser, then completes the name and changes the current folder, whichever
 * source the name came from. The texts are kept in one shared copy, which each dialog reads when
 * it runs.
 */
#include "dialogs.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/fl_ask.H>

#include <cctype>

#include "file_chooser.h"
#include "files.h"
#include "forms.h"

std::function<bool(TCommonDialog&)> TCommonDialog::Hook;

namespace {
// Until SetDialogTexts runs, these defaults reach only the file choosers' titles and the print
// box; FLTK's own labels stay as they are.
DialogTexts dialog_texts;
}

void SetDialogTexts(const DialogTexts& t) {
  dialog_texts = t;
  fl_ok = t.ok;
  fl_cancel = t.cancel;
  fl_yes = t.yes;
  fl_no = t.no;
  fl_close = t.close;
  Fl_File_Chooser::show_label = t.show;
  Fl_File_Chooser::favorites_label = t.favorites;
  Fl_File_Chooser::add_favorites_label = t.add_favorites;
  Fl_File_Chooser::manage_favorites_label = t.manage_favorites;
  Fl_File_Chooser::filesystems_label = t.filesystems;
  Fl_File_Chooser::filename_label = t.file_name;
  Fl_File_Chooser::preview_label = t.preview;
  Fl_File_Chooser::hidden_label = t.hidden_files;
  Fl_File_Chooser::new_directory_label = t.new_folder;
  Fl_File_Chooser::new_directory_tooltip = t.new_folder_tip;
  Fl_File_Chooser::all_files_label = t.all_files;
  Fl_File_Chooser::custom_filter_label = t.custom_filter;
  Fl_File_Chooser::existing_file_label = t.existing_file;
  Fl_File_Chooser::save_label = t.save;
}

const DialogTexts& CurrentDialogTexts() { return dialog_texts; }

std::string fltk_filter(const std::string& filter) {
  std::vector<std::string> parts;
  size_t pos = 0;
  // The <= keeps an empty last part: "A|" gives "A" and "". An empty filter gives one part, so no
  // pair and an empty result.
  while (pos <= filter.size()) {
    size_t bar = filter.find('|', pos);
    if (bar == std::string::npos) bar = filter.size();
    parts.push_back(filter.substr(pos, bar - pos));
    pos = bar + 1;
  }
  std::string out;
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string pattern = parts[i + 1];
    while (!pattern.empty() && pattern.back() == ' ') pattern.pop_back();
    if (pattern.empty()) continue;
    std::string any_case;
    // FLTK patterns tell case apart, so each letter becomes a set of both: "Games (*.dam)|*.DAM"
    // comes out as "Games (*.[dD][aA][mM])".
    for (char c : pattern) {
      if (std::isalpha(static_cast<unsigned char>(c)))
        any_case += std::string("[") + char(std::tolower(c)) + char(std::toupper(c)) + "]";
      else
        any_case += c == ';' ? ',' : c;
    }
    std::string name = parts[i];
    if (auto paren = name.find('('); paren != std::string::npos) name.erase(paren);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (!out.empty()) out += '\t';
    out += name + " (" + any_case + ")";
  }
  return out;
}

bool TFileDialog::run() {
  bool ok = false;
  if (!Application->HasDisplay()) {
    ok = Hook && Hook(*this);
  } else {
    const std::string dir = InitialDir.empty() ? "." : to_linux_path(InitialDir);
    const char* title = !Title.empty() ? Title.c_str() : saving_ ? dialog_texts.save_title : dialog_texts.open_title;
    const std::string chosen = run_file_chooser(dir, fltk_filter(Filter),
                                                saving_ ? Fl_File_Chooser::CREATE : Fl_File_Chooser::SINGLE, title);
    ok = !chosen.empty();
    if (ok) FileName = chosen;
  }
  if (!ok) return false;
  std::string name = to_linux_path(FileName);
  size_t slash = name.rfind('/');
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  // Only the last path component is searched for a dot, so one in a folder name doesn't count.
  // With "dam", "a.b/game" becomes "a.b/game.dam", while "game.v2" stays. Appending at the end
  // leaves the slash index valid.
  if (saving_ && !DefaultExt.empty() && base.find('.') == std::string::npos) name += "." + DefaultExt;
  if (slash != std::string::npos) {
    // For "/game.dam" the part before the slash is empty, hence the explicit root.
    change_dir(slash == 0 ? "/" : name.substr(0, slash));
  }
  FileName = resolve_path(name);
  return true;
}

bool TPrintDialog::Execute() {
  if (!Application->HasDisplay()) return Hook && Hook(*this);
  const DialogTexts& t = dialog_texts;
  fl_message_title(t.print_title);
  // fl_choice returns the button's index: 0 for cancel, also on Escape, and 1 for print.
  if (Printer.empty()) return fl_choice("%s", t.cancel, t.print, nullptr, t.print_on_default) == 1;
  return fl_choice(t.print_on_named, t.cancel, t.print, nullptr, Printer.c_str()) == 1;
}

std::function<bool(const std::string&, std::string&)> SelectDirectoryHook;

bool SelectDirectory(const std::string& caption, std::string& folder) {
  if (!Application->HasDisplay()) return SelectDirectoryHook && SelectDirectoryHook(caption, folder);
  std::string start = folder;
  if (!start.empty() && start.back() != '/') start += '/';
  const std::string chosen =
      run_file_chooser(start, "*", Fl_File_Chooser::CREATE | Fl_File_Chooser::DIRECTORY, caption.c_str());
  if (chosen.empty()) return false;
  // Reached only after a choice, so cancelling leaves the caller's folder untouched. Closing
  // slashes are then dropped, except that a lone "/" stays.
  folder = chosen;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return true;
}
