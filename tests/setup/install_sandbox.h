// A fresh home for an installer run: HOME, the XDG folders, the registry file, the Windows and
// TEMP folders all inside one temporary folder, the installer's settings where the launcher puts
// them, the parameters dialog answered and every message box recorded.
#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ins_file.h"
#include "registry.h"
#include "setup_form.h"
#include "temp_folder.h"
#include "win_path.h"

namespace fs = std::filesystem;

struct Box {
  std::string text, caption;
  BoxButtons buttons;
  BoxIcon icon;
  bool owned;
};

struct ScopedVar {
  std::string name;
  std::optional<std::string> old;
  ScopedVar(const std::string& n, const std::optional<std::string>& value) : name(n) {
    if (const char* v = std::getenv(n.c_str())) old = v;
    if (value) setenv(n.c_str(), value->c_str(), 1);
    else unsetenv(n.c_str());
  }
  ~ScopedVar() {
    if (old) setenv(name.c_str(), old->c_str(), 1);
    else unsetenv(name.c_str());
  }
};

inline const fs::path package_dir = PACKAGE_DIR;
inline const fs::path program_folder = ARDENIX_DIR;

struct Sandbox {
  TempFolder root;
  std::vector<std::unique_ptr<ScopedVar>> vars;
  std::vector<Box> boxes;
  // Answers a box (the default answers OK, and No to a question).
  std::function<BoxResult(const Box&)> answer;
  // Acts as the user in the parameters dialog (the default confirms the destination below).
  std::function<void(tessetup::TParamDlg&)> dialog;
  std::string dest;                   // native destination folder
  std::vector<std::string> proposals; // Edit1 as the dialog opened
  int dialogs = 0;

  fs::path home() const { return root.path / "home"; }
  fs::path temp() const { return root.path / "tmp"; }
  fs::path applications() const { return home() / ".local/share/applications"; }
  fs::path windows() const { return root.path / "windows"; }

  std::string cwd = fs::current_path().string();  // a command line's run changes it

  Sandbox() {
    for (const char* d : {"home", "tmp", "home/.config", "home/.local/share", "home/.cache"})
      fs::create_directories(root.path / d);
    set("HOME", home().string());
    set("XDG_CONFIG_HOME", (home() / ".config").string());
    set("XDG_DATA_HOME", (home() / ".local/share").string());
    set("XDG_CACHE_HOME", (home() / ".cache").string());
    set("TESSETUP_REGISTRY", (root.path / "registry.reg").string());
    set("TESSETUP_WINDOWS", windows().string());
    set("TMPDIR", temp().string());
    set("TESSETUP_NO_PAUSE", "1");
    set("TESSETUP_FREE_SPACE_LIMIT", std::nullopt);
    set("LANG", "fr_FR.UTF-8");
    set("LC_ALL", std::nullopt);
    dest = (home() / ".local/opt/Ardenix").string();
    answer = [](const Box& b) { return b.buttons == BoxButtons::yes_no ? BoxResult::no : BoxResult::ok; };
    dialog = [this](tessetup::TParamDlg& d) {
      d.Edit1->TypeText(dest);
      d.OKBtn->Click();
    };
    setup_ui().message_box = [this](const std::string& text, const std::string& caption, BoxButtons buttons,
                                    BoxIcon icon, bool owned) {
      boxes.push_back({text, caption, buttons, icon, owned});
      return answer(boxes.back());
    };
    TForm::ModalHook = [this](TForm& form) {
      auto& d = dynamic_cast<tessetup::TParamDlg&>(form);
      ++dialogs;
      proposals.push_back(d.Edit1->Text());
      dialog(d);
    };
  }
  ~Sandbox() {
    fs::current_path(cwd);
    setup_ui().message_box = nullptr;
    TForm::ModalHook = nullptr;
  }
  void set(const std::string& name, const std::optional<std::string>& value) {
    vars.push_back(std::make_unique<ScopedVar>(name, value));
  }

  // The launcher's work: the installer's settings into the TEMP folder, from a package folder.
  void stage(const fs::path& from = package_dir) {
    for (const char* f : {"install.dat", "msgins.dat"})
      fs::copy_file(from / f, temp() / f, fs::copy_options::overwrite_existing);
  }
  std::string installer() const { return (temp() / "tessetup").string(); }

  // One run of the installer with the carrier's path; true when it completed. after sees the
  // main window as the run left it.
  bool run(const std::string& carrier = (package_dir / "setup.pak").string(),
           const std::function<void(tessetup::TForm1&)>& after = {}) {
    boxes.clear();
    std::vector<std::string> args = {installer()};
    if (!carrier.empty()) args.push_back(carrier);
    tessetup::TForm1 form(args);
    if (after) after(form);
    return form.completed;
  }

  // Changes one setting of the staged "install.dat".
  void setting(const std::string& section, const std::string& key, const std::string& value) {
    TInsFile f((temp() / "install.dat").string());
    f.write_string(section, key, value);
  }

  std::vector<std::string> captions() const {
    std::vector<std::string> r;
    for (const Box& b : boxes) r.push_back(b.caption + ": " + b.text);
    return r;
  }
  std::string uninstal(const std::string& section, const std::string& key) const {
    TInsFile f(dest + "/uninstal.dat");
    return f.read_string(section, key, "<none>");
  }
  static std::string win(const std::string& native) { return windows_path(native); }
};

// Every file under folder, relative, sorted.
inline std::vector<std::string> files_under(const fs::path& folder) {
  std::vector<std::string> r;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.is_regular_file()) r.push_back(fs::relative(e.path(), folder).string());
  std::sort(r.begin(), r.end());
  return r;
}

// A program file held running (so that it cannot be opened for writing) until the guard ends.
struct RunningProgram {
  pid_t pid = -1;
  explicit RunningProgram(const std::string& path) {
    fs::copy_file("/bin/sleep", path, fs::copy_options::overwrite_existing);
    pid = fork();
    if (pid == 0) {
      execl(path.c_str(), path.c_str(), "60", (char*)nullptr);
      _exit(127);
    }
    usleep(200000);
  }
  ~RunningProgram() {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
};
