// File and print dialogs.
#pragma once
#include <functional>
#include <string>

#include "controls.h"

class TCommonDialog : public TObject {
 public:
  std::string Title;
  // Without a display, Execute asks this hook (which may set FileName); the default cancels.
  static std::function<bool(TCommonDialog& dialog)> Hook;
  virtual bool Execute() = 0;
};

class TFileDialog : public TCommonDialog {
 public:
  // "Description (*.dam)|*.DAM|..." pairs, as the original platform writes them.
  std::string Filter;
  std::string DefaultExt;
  std::string FileName;
  std::string InitialDir;
  bool Saving() const { return saving_; }

 protected:
  explicit TFileDialog(bool saving) : saving_(saving) {}
  bool run();
  bool saving_;
};

// A confirmed choice makes the chosen file's folder current, as the original platform's
// dialogs do; a name typed without extension gets DefaultExt.
class TOpenDialog : public TFileDialog {
 public:
  TOpenDialog() : TFileDialog(false) {}
  bool Execute() override { return run(); }
};

class TSaveDialog : public TFileDialog {
 public:
  TSaveDialog() : TFileDialog(true) {}
  bool Execute() override { return run(); }
};

class TPrintDialog : public TCommonDialog {
 public:
  std::string Printer;  // the printer named in the question; empty: the default one
  bool Execute() override;
};

// The filter in the window system's form: "Description\t*.{dam,DAM}".
std::string fltk_filter(const std::string& filter);

// The folder chooser: true with the chosen folder in folder (which gives the starting one).
// Without a display it asks the hook; the default cancels.
bool SelectDirectory(const std::string& caption, std::string& folder);
extern std::function<bool(const std::string& caption, std::string& folder)> SelectDirectoryHook;
