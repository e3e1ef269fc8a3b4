// The installer's windows and its run: the main window TForm1, whose creation runs the whole
// installation, the parameters dialog TParamDlg and the progress window TProgForm. The names
// live in their own namespace, apart from the game's windows of the same names.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs.h"
#include "forms.h"
#include "install_settings.h"
#include "path_tokens.h"
#include "setup_ui.h"

namespace tessetup {

enum InstallStatus : uint8_t { install_new = 0, install_replace = 1, install_in_use = 2, install_keep = 3 };

struct TInstallObj {
  int32_t size = 0;
  uint32_t date = 0;  // DOS date (high 16 bits) and time
  uint8_t status = install_new;
  int32_t compressed_size = 0, header_offset = 0, header_length = 0, attributes = 0;
  uint32_t crc = 0;
  uint16_t method = 0;
  bool shared = false;
};

struct Target {
  std::string path;  // full target path
  TInstallObj obj;
};

class TProgForm : public TForm {
 public:
  TProgForm();
  TLabel* Label1;
  TProgressBar* ProgressBar1;
  void Repaint();
};

class TParamDlg : public TForm {
 public:
  TParamDlg();
  TLabel *Label1, *Label2;
  TEdit *Edit1, *Edit2;
  TButton* BtnBrowse;
  TListBox* ListBox1;
  TPanel* Bevel1;
  TButton *OKBtn, *CancelBtn;
  std::string proposed_dest;
  const TInsFile* settings = nullptr;  // for the texts of its two messages

  void FormShow(TObject* sender);
  void ListBox1Click(TObject* sender);
  void OKBtnClick(TObject* sender);
  void BtnBrowseClick(TObject* sender);
};

class TForm1 : public TForm {
 public:
  // Builds the window and runs the installation with the program's arguments (args[0] is the
  // installer's own path).
  explicit TForm1(std::vector<std::string> args);
  ~TForm1() override;

  TImage* Image1;
  TLabel *Titre2, *Titre1, *Comm1, *Comm2, *Cp;

  void FormCreate();
  void FormShow();
  void FormResize();
  void FormPaint();
  void get_system_folders();

  // File installation.
  void read_file_list();
  bool check_free_space();
  bool extract_files();
  static bool file_is_locked(const std::string& path);
  void on_extract_progress(int percent);
  void ask_next_disk(int number, std::string& path);

  // System integration.
  bool create_links();
  bool create_link(const std::string& value, const std::string& folder, int copy_number);
  bool update_registry();
  void register_activex_files();
  void run_command_line();
  // The renames of "WININIT.INI" [Rename], applied at once (there is no restart to wait for).
  void apply_pending_renames();

  std::vector<std::string> args;
  std::unique_ptr<TInsFile> settings, uninstall_log;
  ApplicationSettings app;
  std::string source_dir, installer_dir;
  std::string windows_dir, system_dir, temp_dir, programs_dir, program_files_dir, start_menu_dir, desktop_dir,
      sendto_dir, startup_dir, common_files_dir;
  TColor background_color = clNavy;
  bool gradient = true;
  int band_red = 0, band_green = 0, band_blue = 0;
  std::string dest_dir, group_name;
  int64_t total_size = 0;
  std::vector<Target> target_list;
  std::vector<std::string> shared_list;
  std::vector<std::string> created_folders;  // made by this run, for the uninstaller
  bool single_archive = true, reboot_needed = false, completed = false;
  std::string caption_information, caption_error, caption_warning, caption_progression;
  std::unique_ptr<TProgForm> prog_form;

 private:
  BoxResult message(const std::string& text, const std::string& caption, BoxButtons buttons, BoxIcon icon);
  std::string msg(const std::string& key) const { return install_message(*settings, key); }
  TokenFolders token_folders() const;
  std::string expand(const std::string& text) const;
  void show_progress(const std::string& caption, const std::string& text);
  void pause(int ms);
  void end_of_run();
  bool run_steps();
  void load_branding();
  bool ask_parameters();
};

// A Windows path on drive C as a Linux user reads it ("C:\home\ann" is "/home/ann"); others unchanged.
std::string shown_path(const std::string& path);
// A label's caption without its accelerator marks.
void set_label_caption(TLabel* label, const std::string& caption);

// The system's box for the installer's: its flags, and its buttons in the system's language.
int message_box_flags(BoxButtons buttons, BoxIcon icon);
MessageButtonTexts installer_button_texts();
// The folder chooser's texts in the same language.
DialogTexts installer_dialog_texts();

// The program entry: the application's title, the main window (which installs), the message loop.
int tessetup_main(int argc, char** argv);

// Format with one %d or %s, as the messages of "install.dat" use it.
std::string format_message(const std::string& format, const std::string& argument);
std::string format_message(const std::string& format, int64_t number);
std::string format_message(const std::string& format, int64_t first, int64_t second);

}  // namespace tessetup
