// System integration: the program group's shortcuts, the registry entries, the ActiveX
// registrations and the final command line, each logged in "uninstal.dat".
#include <unistd.h>

#include "command_line.h"
#include "desktop_entry.h"
#include "folders.h"
#include "registry.h"
#include "setup_form.h"
#include "shell_services.h"
#include "uninstall_log.h"
#include "win_path.h"

namespace tessetup {

namespace {

// Text with a "$" is refused before it is parsed. On failure number is left untouched, so a
// caller's default survives.
bool decimal(const std::string& text, int& number) {
  int32_t n;
  if (text.empty() || text.find('$') != std::string::npos || !parse_integer(text, n)) return false;
  number = n;
  return true;
}

// Without a separator the search gives npos, and adding 1 wraps to 0, so the whole text is
// returned.
std::string file_name_of(const std::string& path) { return path.substr(path.find_last_of("\\/") + 1); }

}  // namespace

// Returns true when there is nothing to create, and false only when the group's folder cannot be
// made. A single link that fails is skipped without stopping the others.
bool TForm1::create_links() {
  if (group_name.empty() || programs_dir.empty()) return true;
  show_progress(caption_progression, msg("CreatingLinks"));
  if (prog_form) prog_form->ProgressBar1->SetPosition(0);
  const std::vector<ListLine> icons = read_list(*settings, "Icons");
  if (icons.empty()) return true;
  const std::string group = programs_dir + "\\" + group_name;
  if (!force_directories(group, &created_folders)) {
    message(format_message(msg("FolderError"), shown_path(group)), caption_warning, BoxButtons::ok, BoxIcon::warning);
    return false;
  }
  const std::string extra_folders[] = {programs_dir, start_menu_dir, sendto_dir, desktop_dir};
  for (size_t i = 0; i < icons.size(); ++i) {
    if (prog_form) {
      // The bar counts the current link as done: the first of three shows 33 and the last 100.
      prog_form->ProgressBar1->SetPosition(int((i + 1) * 100 / icons.size()));
      prog_form->Repaint();
    }
    Application->ProcessMessages();
    const std::string& value = icons[i].value;
    // The copy in the group comes first; when it cannot be made, the other places are not tried
    // either.
    if (!create_link(value, group, 0)) continue;
    int placement = 0;
    // The text after the last semicolon is the placement. When it is missing or not a number, the
    // link stays in the group only.
    if (const size_t last = value.rfind(';'); last == std::string::npos || !decimal(value.substr(last + 1), placement))
      placement = 0;
    // A placement above 15 asks for a copy in the startup folder as well, and the low four bits
    // then choose one more folder. 18 gives the startup folder and, as 18 & 15 is 2, the start
    // menu.
    if (placement > 15) {
      if (!startup_dir.empty()) create_link(value, startup_dir, 1);
      placement &= 15;
    }
    // Placements count from 1 and the array from 0. Other numbers, or a folder whose path is
    // empty, add no copy.
    if (placement >= 1 && placement <= 4 && !extra_folders[placement - 1].empty())
      create_link(value, extra_folders[placement - 1], 2);
  }
  return true;
}

// Reads one line of the form name;target arguments;icon file;icon index;working folder;show
// command, writes the desktop entry and logs it. It returns false, with nothing logged, when the
// target is missing, the index is not a number or the entry cannot be saved.
bool TForm1::create_link(const std::string& value, const std::string& folder, int copy_number) {
  size_t at = 0;
  std::string name;
  if (!next_field(value, at, name)) name = value, at = value.size();
  std::string target_field = value.substr(at), arguments;
  size_t rest = value.size();
  if (const size_t semi = value.find(';', at); semi != std::string::npos) {
    target_field = value.substr(at, semi - at);
    rest = semi + 1;
  }
  std::string target = target_field;
  // Quotes protect spaces in the path: "C:\Mes jeux\t.exe" /x in the field splits after the
  // closing quote, leaving /x as the arguments. Without quotes the first space ends the path.
  if (!target_field.empty() && target_field[0] == '"') {
    const size_t close = target_field.find('"', 1);
    if (close != std::string::npos && close + 1 < target_field.size() && target_field[close + 1] == ' ') {
      arguments = target_field.substr(close + 2);
      target = target_field.substr(0, close + 1);
    }
  } else if (const size_t space = target_field.find(' '); space != std::string::npos) {
    arguments = target_field.substr(space + 1);
    target = target_field.substr(0, space);
  }
  // The quotes only marked the path's limits and must go before the path is expanded and looked
  // up.
  if (!target.empty() && target.front() == '"') target.erase(0, 1);
  if (!target.empty() && target.back() == '"') target.pop_back();
  target = expand(target);
  if (!arguments.empty()) arguments = expand(arguments);
  if (!file_exists(target)) return false;

  ShellLink link;
  link.path = native_path(target);
  link.arguments = arguments;
  if (name.empty()) name = file_name_of(target);
  link.description = name;
  std::string icon_file, icon_index_text, work_dir, show_text;
  at = rest;
  // The fields are read in order, each only if the one before it was found, so a line may stop
  // early and the remaining settings keep their defaults.
  const bool has_icon = next_field(value, at, icon_file);
  const bool has_index = has_icon && next_field(value, at, icon_index_text);
  const bool has_dir = has_index && next_field(value, at, work_dir);
  const bool has_show = has_dir && next_field(value, at, show_text);
  int icon_index = 0;
  // An empty index counts as 0, but other text that is not a number rejects the whole link.
  if (has_index && !icon_index_text.empty() && !decimal(icon_index_text, icon_index)) return false;
  icon_file = has_icon ? expand(icon_file) : "";
  if (!icon_file.empty()) {
    link.icon_file = native_path(icon_file);
    link.icon_index = icon_index;
  } else if (icon_index > 0) {
    // An index above 0 without an icon file picks an icon out of the target program itself.
    link.icon_file = link.path;
    link.icon_index = icon_index;
  }
  if (has_dir && !work_dir.empty()) link.work_dir = native_path(expand(work_dir));
  link.show_command = 5;
  // decimal leaves the 5 in place when it fails, so the 0 for unreadable text has to be set here.
  if (has_show && !show_text.empty() && !decimal(show_text, link.show_command)) link.show_command = 0;

  // The file name loses characters such as ":" and "?", while the description keeps them: "Aide:
  // jeu?" is saved as "Aide jeu.desktop".
  const std::string file = folder + "\\" + strip_link_name_chars(name) + ".desktop";
  // The extra folders may not exist yet, as create_links makes only the group's folder. A failure
  // here shows up when the entry is saved.
  force_directories(folder, &created_folders);
  const std::string native = native_path(file);
  if (native.empty() || !save_desktop_entry(link, native)) return false;
  // The copy number keeps the log keys of one link apart: "Jeu" in the group, "Jeu1" in the
  // startup folder and "Jeu2" in the extra one.
  if (uninstall_log)
    uninstall_log->write_string("Icons", log_key(copy_number > 0 ? name + std::to_string(copy_number) : name), file);
  return true;
}

// Writes the application's keys, its file association, the shared file counts and the uninstall
// entry, then the [Registry] lines. A key that cannot be created for the program, the association,
// the uninstall entry or a [Registry] line ends the step with an exception.
bool TForm1::update_registry() {
  show_progress(caption_progression, msg("ModifyingReg"));
  pause(300);
  // This local name hides the global log_key that escapes text, which is why the document type
  // entries below call ::log_key.
  const auto log_key = [this](const std::string& key, const std::string& path) {
    if (uninstall_log) uninstall_log->write_string("Reg_CreateKey", key, path);
  };
  // A [Registry] line without a known root keeps the root that the steps before it used last.
  RootKey last_root = RootKey::current_user;
  if (!app.reg_app_key.empty()) {
    // Only the first part of the key goes into the log: for "Editeur\Jeu" the uninstaller is given
    // "Software\Editeur".
    const std::string first = app.reg_app_key.substr(0, app.reg_app_key.find('\\'));
    const struct {
      bool on;
      RootKey root;
      const char* log_name;
    } app_keys[] = {{app.reg_app_key_local, RootKey::local_machine, "RegAppKeyLocal"},
                    {app.reg_app_key_user, RootKey::current_user, "RegAppKeyUser"}};
    for (const auto& k : app_keys) {
      if (!k.on) continue;
      // The assignment inside the call records the root for the [Registry] lines further down; the
      // other blocks do the same.
      TRegistry reg(last_root = k.root);
      if (reg.create_key("SOFTWARE\\" + app.reg_app_key) && app.uninstall && app.reg_app_key_delete)
        log_key(k.log_name, std::string(root_key_name(k.root)) + "\\Software\\" + first);
    }
  }
  // A negative index means no main program, so both the program path and the file association are
  // skipped.
  if (app.app_exe_index >= 0) {
    if (size_t(app.app_exe_index) >= target_list.size())
      throw SetupError("AppExeIndex " + std::to_string(app.app_exe_index) + " is beyond the list of files");
    const std::string program = target_list[size_t(app.app_exe_index)].path;
    if (app.reg_def_app_path || !app.reg_app_path.empty()) {
      const std::string key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\" + file_name_of(program);
      TRegistry reg(last_root = RootKey::local_machine);
      if (!reg.open_key(key, true)) throw RegistryError("Cannot create key " + key);
      reg.write_string("", program);
      if (!app.reg_app_path.empty()) reg.write_string("Path", expand(app.reg_app_path));
      log_key("RegAppPath", "HKEY_LOCAL_MACHINE\\" + key);
    }
    if (!app.reg_associated_ext.empty()) {
      std::string ext = app.reg_associated_ext;
      // "tes" becomes ".tes"; an extension that already contains a dot is left as it is.
      if (ext.find('.') == std::string::npos) ext = "." + ext;
      TRegistry reg(last_root = RootKey::classes_root);
      // An empty value name writes the key's default value. Closing the key lets the same object
      // open the next one from the root again.
      const auto set_default = [&reg](const std::string& key, const std::string& data) {
        if (!reg.open_key(key, true)) throw RegistryError("Cannot create key " + key);
        reg.write_string("", data);
        reg.close_key();
      };
      // The extension points to the application's name, and the key of that name holds the
      // description, the icon and the open command. Both halves are needed for the association to
      // work.
      set_default(ext, app.name);
      log_key("AssociatedExt", "HKEY_CLASSES_ROOT\\" + ext);
      set_default(app.name, app.reg_doc_type.empty() ? "Fichier " + app.name : app.reg_doc_type);
      log_key("AppID", "HKEY_CLASSES_ROOT\\" + app.name);
      set_default(app.name + "\\DefaultIcon", program + ",0");
      set_default(app.name + "\\Shell\\Open\\Command", program + " %1");
      // What a Linux desktop reads: the type of the extension and the entry that opens it.
      std::vector<std::string> written;
      std::vector<std::string> made;
      register_document_type(app.name, ext, app.reg_doc_type.empty() ? "Fichier " + app.name : app.reg_doc_type,
                             native_path(program), written, &made);
      for (const std::string& m : made) created_folders.push_back(windows_path(m));
      // These files are logged under "Icons" so that the uninstaller removes them along with the
      // shortcuts. For "Jeu" and ".tes" the keys are "Jeu .tes type" for the first file and "Jeu
      // .tes open" for the next.
      for (size_t k = 0; k < written.size() && uninstall_log; ++k)
        uninstall_log->write_string("Icons", ::log_key(app.name + " " + ext + (k ? " open" : " type")),
                                    windows_path(written[k]));
    }
  }
  if (!shared_list.empty()) {
    TRegistry reg(last_root = RootKey::local_machine);
    // The key is not created when it is missing; in that case no use is counted and none is
    // logged.
    if (reg.open_key("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", false)) {
      for (const std::string& file : shared_list) {
        // The log receives the count found before this installation: a count of 2 becomes 3 and 2
        // is logged. The uninstaller never lowers the count below that number.
        const uint32_t count = reg.read_dword(file).value_or(0);
        reg.write_dword(file, count + 1);
        if (uninstall_log) uninstall_log->write_integer("Reg_SharedDLLs", file, int32_t(count));
      }
    }
  }
  if (app.uninstall && file_exists(dest_dir + "\\uninstal.exe")) {
    TRegistry reg(last_root = RootKey::local_machine);
    const std::string key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + app.name;
    if (!reg.open_key(key, true)) throw RegistryError("Cannot create key " + key);
    reg.write_string("DisplayName", app.name);
    // remove_uninstall_entry compares this value with its own location before deleting the entry,
    // so the two must name the same file.
    reg.write_string("UninstallString", dest_dir + "\\uninstal.exe");
  }

  TRegistry reg(last_root);
  const std::vector<ListLine> lines = read_list(*settings, "Registry");
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& v = lines[i].value;
    if (v.empty() || v.find("HKEY_") == std::string::npos || v.find('\\') == std::string::npos) continue;
    const size_t slash = v.find('\\');
    // The object lives through the whole loop, so a line with an unknown root uses the root of the
    // line before it.
    if (const auto root = root_key_from_name(v.substr(0, slash))) reg.root_key = *root;
    const std::string rest = v.substr(slash + 1), root_name = root_key_name(reg.root_key);
    const std::string index = std::to_string(i);
    const size_t semi = rest.find(';');
    // A line without a semicolon names a key alone; a line with one also sets a value.
    if (semi == std::string::npos) {
      std::string key = rest;
      if (!key.empty() && key.back() == '\\') key.pop_back();
      // This must be asked before the key is created. Only keys that are new go into the log, so
      // the uninstaller leaves those that were there before.
      const bool existed = reg.key_exists(key);
      if (!reg.create_key(key)) throw RegistryError("Cannot create key " + key);
      if (!existed && uninstall_log) uninstall_log->write_string("Reg_CreateKey", index, root_name + "\\" + key);
      continue;
    }
    // The search runs backwards from the semicolon, so backslashes in the data do not count.
    // "Software\Jeu\Dir;C:\Jeux" gives the key "Software\Jeu", the value name "Dir" and the data
    // "C:\Jeux".
    const size_t name_start = rest.rfind('\\', semi);
    const std::string key = name_start == std::string::npos ? "" : rest.substr(0, name_start);
    const std::string value_name =
        rest.substr(name_start == std::string::npos ? 0 : name_start + 1, semi - (name_start == std::string::npos ? 0 : name_start + 1));
    const std::string data = expand(rest.substr(semi + 1));
    const bool existed = reg.key_exists(key);
    if (!reg.open_key(key, true)) throw RegistryError("Cannot create key " + key);
    if (!existed && uninstall_log) uninstall_log->write_string("Reg_CreateKey", index, root_name + "\\" + key);
    // A value is logged only when its key was there before, since the logged key already covers
    // the values of a new one. The test has to precede the write, which makes the value exist.
    if (existed && !reg.value_exists(value_name) && uninstall_log)
      uninstall_log->write_string("Reg_CreateValue", index, root_name + "\\" + key + "\\" + value_name);
    reg.write_string(value_name, data);
    reg.close_key();
  }
  pause(300);
  return true;
}

void TForm1::register_activex_files() {
  if (shared_list.empty()) return;
  show_progress(caption_progression, msg("RegisterActiveX"));
  pause(300);
  for (size_t i = 0; i < shared_list.size(); ++i) {
    const std::string& path = shared_list[i];
    if (path.empty() || !file_exists(path)) continue;
    // Only successful registrations are logged, because the uninstaller calls DllUnregisterServer
    // for the files listed here. The position in the list keeps the log keys distinct.
    if (register_activex_server(path) && uninstall_log)
      uninstall_log->write_string("ActiveX", std::to_string(i), path);
  }
}

void TForm1::run_command_line() {
  if (app.command_line.empty()) return;
  const std::string folder = native_path(dest_dir);
  // The command may use paths relative to the destination, so failing to enter that folder stops
  // the step with an exception.
  if (folder.empty() || chdir(folder.c_str()) != 0)
    throw SetupError("Cannot make " + dest_dir + " the current folder");
  // A result below 32 means the command did not start, as with WinExec. This brings only a
  // warning, since the files are already in place.
  if (start_command_line(app.command_line, folder) < 32)
    message(format_message(msg("CmdLineError"), app.command_line), caption_error, BoxButtons::ok, BoxIcon::warning);
}

}  // namespace tessetup
