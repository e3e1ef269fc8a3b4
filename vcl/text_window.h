// The program's read-only text window, where a commentary or a report is shown (the desktop
// has no Notepad of the original platform). One window serves every caller.
#pragma once
#include <string>
#include <vector>

#include "controls.h"
#include "forms.h"

// A read-only, scrolled text of several lines.
class TMemo : public TControl {
 public:
  TMemo(TWinControl* parent, std::string name, Bounds b);
  TStrings Lines;

 protected:
  Fl_Widget* CreateWidget(int x, int y, int w, int h) override;
  void Sync() override;
};

class TTextWindow : public TForm {
 public:
  TTextWindow();
  TMemo* Memo;
};

// Shows lines under a title in the shared window (made on first use), replacing what it held.
TTextWindow& show_text_window(const std::string& title, const std::vector<std::string>& lines);
// Shows a text file (LF or CR LF lines, names as the file layer resolves them); false, with
// nothing shown, when it cannot be read.
bool show_text_file(const std::string& path);
// The shared window, or null before the first show.
TTextWindow* text_window();
