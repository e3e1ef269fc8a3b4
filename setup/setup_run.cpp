// The installer's run: TForm1::FormCreate in its steps, from the command line to the end of the run.
#include <dirent.h>
#include <unistd.h>

#include <algorithm>

#include <chrono>
#include <cstdio>
#include <thread>

#include "check_value.h"
#include "folders.h"
#include "setup_form.h"
#include "shell_services.h"
#include "system_folders.h"
#include "uninstall_log.h"
#include "win_path.h"
#include "zip_reader.h"

namespace tessetup {

// The constructor calls this before FormCreate, whose steps write to the window's labels.
void build_main_window(TForm1& f);

namespace {

// The result keeps its final separator, as "\", so that a file name can be appended directly:
// "C:\a\b.exe" gives "C:\a\". A bare name gives an empty string.
std::string folder_of(const std::string& path) {
  const size_t cut = path.find_last_of("\\/");
  std::string dir = cut == std::string::npos ? "" : path.substr(0, cut + 1);
  if (!dir.empty() && dir.back() == '/') dir.back() = '\\';
  return dir;
}

// The first argument as a Windows path: a relative one is taken from the current folder.
std::string absolute_argument(const std::string& arg) {
  if (arg.empty() || arg[0] == '/' || (arg.size() >= 2 && arg[1] == ':')) return arg;
  char cwd[4096];
  // If the current folder cannot be read, the argument comes back still relative.
  return getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + arg : arg;
}

std::string as_windows(const std::string& path) { return !path.empty() && path[0] == '/' ? windows_path(path) : path; }

// The folder of the program as started by its path, else of the running program file.
std::string own_folder(const std::string& argv0) {
  if (!argv0.empty() && argv0[0] == '/') return folder_of(windows_path(argv0));
  char exe[4096];
  // A relative argv0 may be a bare name found through PATH, so the running file is asked first.
  // readlink adds no terminating zero, which is why the string is built from its length n.
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  return folder_of(n > 0 ? windows_path(std::string(exe, size_t(n))) : as_windows(absolute_argument(argv0)));
}

// Returns the position just after the inserted text, or npos when there was no %d or %s. Other
// characters after "%" are stepped over as a pair, so "%%d" stays as it is.
size_t replace_first_spec(std::string& text, const std::string& by, size_t from = 0) {
  for (size_t i = text.find('%', from); i != std::string::npos && i + 1 < text.size(); i = text.find('%', i + 2)) {
    if (text[i + 1] == 'd' || text[i + 1] == 's') {
      text.replace(i, 2, by);
      return i + by.size();
    }
  }
  return std::string::npos;
}

}  // namespace

std::string format_message(const std::string& format, const std::string& argument) {
  std::string r = format;
  replace_first_spec(r, argument);
  return r;
}

std::string format_message(const std::string& format, int64_t number) {
  return format_message(format, std::to_string(number));
}

std::string format_message(const std::string& format, int64_t first, int64_t second) {
  std::string r = format;
  // The second search starts behind the first number: "%d of %d" with 3 and 12 becomes "3 of %d",
  // then "3 of 12".
  const size_t at = replace_first_spec(r, std::to_string(first));
  if (at != std::string::npos) replace_first_spec(r, std::to_string(second), at);
  return r;
}

TForm1::TForm1(std::vector<std::string> arguments)
    : TForm("Form1", "Tessel Setup 3", 537, 383), Image1(nullptr), args(std::move(arguments)) {
  build_main_window(*this);
  // The whole installation runs inside this call, so the form is finished with its work once it is
  // constructed.
  FormCreate();
}

TForm1::~TForm1() = default;

BoxResult TForm1::message(const std::string& text, const std::string& caption, BoxButtons buttons, BoxIcon icon) {
  // The run works under an hourglass; the box needs the normal pointer. A caller that goes on
  // working sets the hourglass again.
  SetCursor(crDefault);
  return show_message(text, caption, buttons, icon, true);
}

// The values go in by position and must follow the field order of TokenFolders. dest_dir is empty
// until ask_parameters has filled it.
TokenFolders TForm1::token_folders() const { return {dest_dir, windows_dir, system_dir, common_files_dir, source_dir}; }

std::string TForm1::expand(const std::string& text) const { return expand_path_tokens(text, token_folders()); }

void TForm1::show_progress(const std::string& caption, const std::string& text) {
  // There is a progress window only from its creation in run_steps until end_of_run; outside that
  // span the call does nothing.
  if (!prog_form) return;
  prog_form->SetCaption(caption);
  prog_form->Label1->SetCaption(text);
  prog_form->Repaint();
}

// The run's pauses let the user read the progress window; headless runs may skip them
// (TESSETUP_NO_PAUSE, for tests).
void TForm1::pause(int ms) {
  if (Application->HasDisplay()) {
    // With a display the wait is cut into slices of at most 0.05 s, so window messages are still
    // handled. The steady clock keeps the length right when the system time is changed.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) Application->WaitMessage(0.05);
  } else if (const char* fast = std::getenv("TESSETUP_NO_PAUSE"); !(fast && *fast)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
}

void TForm1::get_system_folders() {
  windows_dir = windows_folder();
  system_dir = system_folder();
  temp_dir = temp_folder();
  programs_dir = get_shell_folder(0);
  program_files_dir = get_shell_folder(15);
  // This folder is given a final "\" here, while the other shell folders stay as get_shell_folder
  // returned them.
  if (!program_files_dir.empty() && program_files_dir.back() != '\\') program_files_dir += '\\';
  start_menu_dir = get_shell_folder(5);
  desktop_dir = get_shell_folder(1);
  sendto_dir = get_shell_folder(4);
  startup_dir = get_shell_folder(6);
  common_files_dir = get_shell_folder(16);
}

// Checks the arguments and "install.dat", loads the settings, then hands over to run_steps. The
// two early returns skip end_of_run, which needs settings for its message texts.
void TForm1::FormCreate() {
  if (args.size() < 2) {
    show_message(
        "Ce fichier ne peut pas être exécuté ici. Sa présence est nécessaire pour être compressé lors de la "
        "génération des supports d'installation",
        "Erreur", BoxButtons::ok, BoxIcon::warning, false);
    Application->Terminate();
    return;
  }
  // Made absolute before source_dir is cut from it: "setup.exe" started in /media/cd becomes
  // "C:\media\cd\setup.exe", and source_dir "C:\media\cd\".
  args[1] = as_windows(absolute_argument(args[1]));
  source_dir = folder_of(args[1]);
  single_archive = !file_exists(source_dir + "disk.d01");
  get_system_folders();
  installer_dir = own_folder(args[0]);
  if (!file_exists(installer_dir + "install.dat")) {
    // The translated messages come from the settings, which cannot be loaded here, so the text is
    // chosen by the system's language.
    message(system_language_is_french() ? "Fichier INSTALL.DAT introuvable. Veuillez relancer INSTALL.EXE"
                                        : "File INSTALL.DAT not found. Please run INSTALL.EXE again",
            "Install", BoxButtons::ok, BoxIcon::error);
    Application->Terminate();
    return;
  }
  SetCursor(crHourGlass);
  settings = std::make_unique<TInsFile>(installer_dir + "install.dat");
  caption_information = title_text(*settings, "Information");
  caption_error = title_text(*settings, "Error");
  caption_warning = title_text(*settings, "Warning");
  caption_progression = title_text(*settings, "Progression");
  // An exception's text is kept until end_of_run has closed the uninstall log and removed the
  // temporary files, and is shown after that.
  std::string escaped;
  try {
    run_steps();
  } catch (const std::exception& e) {
    escaped = e.what();
  } catch (...) {
    escaped = "Installation interrupted";
  }
  end_of_run();
  if (!escaped.empty()) show_message(escaped, "Tessel Setup 3", BoxButtons::ok, BoxIcon::error, false);
}

// Each early return of false leaves completed false, so end_of_run then reports the failed
// installation. FormCreate does not look at the result itself.
bool TForm1::run_steps() {
  app = read_application_settings(*settings);
  // A decoded id of 0 counts as an incomplete "install.dat" and gets its own message, apart from
  // the mismatch tested below.
  if (decode_check_id(app.id) == 0) {
    message(msg("IncompleteDAT"), caption_error, BoxButtons::ok, BoxIcon::warning);
    return false;
  }
  Titre1->SetCaption(app.title);
  Titre2->SetCaption(app.title);
  Comm1->SetCaption(app.comment1);
  Cp->SetCaption(app.copyright);
  Comm2->SetCaption(app.comment2);
  if (decode_check_id(app.id) != check_value(app.name, app.title, app.copyright)) {
    message(msg("InvalidDAT"), caption_error, BoxButtons::ok, BoxIcon::warning);
    return false;
  }
  load_branding();

  if (!ask_parameters()) return false;
  FormPaint();
  SetCursor(crHourGlass);
  Application->ProcessMessages();
  // The folders made here are collected in created_folders, which end_of_run writes to the
  // uninstall log.
  if (!force_directories(dest_dir, &created_folders)) {
    message(format_message(msg("FolderError"), shown_path(dest_dir)), caption_error, BoxButtons::ok, BoxIcon::none);
    return false;
  }

  total_size = app.total_size;
  shared_list.clear();
  reboot_needed = false;
  read_file_list();
  if (!check_free_space()) return false;

  prog_form = std::make_unique<TProgForm>();
  if (app.uninstall) {
    {
      // The inner block destroys this reader before extract_files begins. An archive without
      // "uninstal.exe" gives a negative index, and the run goes on without it.
      TZipFile reader(args[1]);
      reader.start_offset = 65536;
      reader.default_dest_dir = dest_dir + "\\";
      reader.scan_local_headers();
      if (const int i = reader.index_of("uninstal.exe"); i >= 0) reader.extract_entry(i);
    }
    // Exists only when app.uninstall is set; end_of_run tests the pointer for that reason.
    uninstall_log = std::make_unique<TInsFile>(dest_dir + "\\uninstal.dat");
    begin_uninstall_log(*uninstall_log, *settings);
  }

  prog_form->SetCaption(title_text(*settings, "Copying"));
  prog_form->Label1->SetCaption("");
  prog_form->Show();
  prog_form->Repaint();
  if (!extract_files()) return false;

  create_links();
  // From here on the run counts as successful. An exception in a later step is still shown, but
  // the "InstallError" message is not, and the program returns 0.
  completed = true;
  update_registry();
  register_activex_files();

  show_progress(caption_progression, msg("EndInstall"));
  pause(800);
  // The question is put only when reboot_needed is set; answering no leaves the renames undone.
  if (reboot_needed &&
      message(msg("Reboot"), title_text(*settings, "Reboot"), BoxButtons::yes_no, BoxIcon::none) == BoxResult::yes)
    apply_pending_renames();
  // Comes after the renames, so that a command started here finds the files under their final
  // names.
  run_command_line();
  return true;
}

// Fills the dialog, shows it and takes dest_dir and group_name from its fields. False means the
// user cancelled or left the folder empty.
bool TForm1::ask_parameters() {
  dest_dir.clear();
  TParamDlg dlg;
  dlg.settings = settings.get();
  // The user sees and edits a Linux path: "C:\opt\Game" is shown as "/opt/Game" and turned back by
  // as_windows after the dialog.
  dlg.proposed_dest = shown_path(propose_destination(app.default_dir, program_files_dir));
  dlg.Edit1->SetText(dlg.proposed_dest);
  dlg.Edit2->SetText(app.default_group);
  // The default group stays at the top, ahead of the sorted groups found on disk.
  dlg.ListBox1->Items.Add(app.default_group);
  const std::string programs = native_path(programs_dir);
  if (!programs_dir.empty() && !programs.empty()) {
    std::vector<std::string> groups;
    if (DIR* d = opendir(programs.c_str())) {
      while (const dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        // Skipping names with a dot drops ".", "..", hidden entries and files such as
        // "game.desktop"; a folder called "Game 1.5" is left out as well.
        if (name.find('.') == std::string::npos) groups.push_back(name);
      }
      closedir(d);
    }
    // readdir gives no useful order. The comparison is by character code, so capitals come before
    // small letters.
    std::sort(groups.begin(), groups.end());
    for (const std::string& g : groups) dlg.ListBox1->Items.Add(g);
  }
  dlg.SetCaption(title_text(*settings, "Params"));
  set_label_caption(dlg.Label1, title_text(*settings, "DestFolder"));
  set_label_caption(dlg.Label2, title_text(*settings, "GroupFolder"));
  dlg.BtnBrowse->SetCaption(title_text(*settings, "BtnBrowse"));
  dlg.OKBtn->SetCaption(title_text(*settings, "BtnContinue"));
  dlg.CancelBtn->SetCaption(title_text(*settings, "BtnCancel"));
  if (app.user_no_change_dir)
    for (TControl* c : std::initializer_list<TControl*>{dlg.Label1, dlg.Edit1, dlg.BtnBrowse}) c->SetEnabled(false);
  if (dlg.ShowModal() != mrOk) return false;
  // Disabled fields are read too, so a fixed folder arrives as proposed. Final "\" are then
  // stripped because later code appends its own: "/opt/Game/" ends as "C:\opt\Game". The limit of
  // 3 characters preserves "C:\".
  dest_dir = as_windows(dlg.Edit1->Text());
  while (dest_dir.size() > 3 && dest_dir.back() == '\\') dest_dir.pop_back();
  group_name = dlg.Edit2->Text();
  return !dest_dir.empty();
}

// The order matters: the created folders are logged while the uninstall log is open, and settings
// goes only after the last use of msg.
void TForm1::end_of_run() {
  prog_form.reset();
  if (uninstall_log) log_created_folders(*uninstall_log, created_folders);
  uninstall_log.reset();
  shared_list.clear();
  target_list.clear();
  if (!completed) message(msg("InstallError"), caption_information, BoxButtons::ok, BoxIcon::information);
  for (const char* name : {"install.dat", "msgins.dat"}) {
    // temp_dir already ends in "\". native_path also finds the file when its name is in another
    // case, and a file that is missing is ignored.
    const std::string native = native_path(temp_dir + name);
    if (!native.empty()) std::remove(native.c_str());
  }
  settings.reset();
  Application->Terminate();
}

// Buttons and icon are separate bit groups joined with "|": yes_no with warning gives MB_YESNO |
// MB_ICONWARNING. BoxIcon::none adds 0.
int message_box_flags(BoxButtons buttons, BoxIcon icon) {
  const int kind = buttons == BoxButtons::ok_cancel ? MB_OKCANCEL : buttons == BoxButtons::yes_no ? MB_YESNO : MB_OK;
  const int mark = icon == BoxIcon::information ? MB_ICONINFORMATION
                   : icon == BoxIcon::warning   ? MB_ICONWARNING
                   : icon == BoxIcon::error     ? MB_ICONERROR
                                                : 0;
  return kind | mark;
}

MessageButtonTexts installer_button_texts() {
  if (system_language_is_french()) return {"OK", "Annuler", "Oui", "Non"};
  return {"OK", "Cancel", "Yes", "No"};
}

DialogTexts installer_dialog_texts() {
  if (system_language_is_french()) return {};  // the window layer's own texts are French
  DialogTexts t;
  t.ok = "OK", t.cancel = "Cancel", t.yes = "Yes", t.no = "No", t.close = "Close";
  t.show = "Show:", t.favorites = "Favorites", t.add_favorites = "Add to favorites";
  t.manage_favorites = "Manage favorites", t.filesystems = "File systems", t.file_name = "File name:";
  t.preview = "Preview", t.hidden_files = "Hidden files", t.new_folder = "New folder?";
  t.new_folder_tip = "Create a new folder.", t.all_files = "All files (*)", t.custom_filter = "Custom filter";
  t.existing_file = "Please choose an existing file!", t.save = "Save";
  return t;
}

// Everything the boxes need is set up before TForm1 is constructed, because its constructor
// already shows them. Returns 1 without a display or when the run did not complete, else 0.
int tessetup_main(int argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::fprintf(stderr, "tessetup: no display to show the installation on (DISPLAY is not set)\n");
    return 1;
  }
  Application->Initialize(true);
  Application->Title = "Tessel Setup 3";
  Application->ButtonTexts = installer_button_texts();
  SetDialogTexts(installer_dialog_texts());
  // A callback set beforehand is kept, which lets a caller answer the boxes itself.
  if (!setup_ui().message_box)
    setup_ui().message_box = [](const std::string& text, const std::string& caption, BoxButtons buttons, BoxIcon icon,
                                bool) {
      const int r = Application->MessageBox(text, caption, message_box_flags(buttons, icon));
      // Any answer other than yes, no or cancel is passed on as OK.
      return r == IDYES ? BoxResult::yes : r == IDNO ? BoxResult::no : r == IDCANCEL ? BoxResult::cancel : BoxResult::ok;
    };
  std::vector<std::string> args(argv, argv + argc);
  TForm1 form(args);
  Application->Run();
  // A run that did not complete fails, so that the launcher says so.
  return form.completed ? 0 : 1;
}

}  // namespace tessetup
