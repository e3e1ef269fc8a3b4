#include "text_window.h"

#include <algorithm>

#include <FL/Fl.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Display.H>


#include "widgets.h"

namespace {
// The buffer outlives the display, whose destructor (run later by FLTK) still reaches it.
struct BufferHolder {
  Fl_Text_Buffer text_buffer;
};
struct MemoDisplay : BufferHolder, Fl_Text_Display {
  MemoDisplay(int x, int y, int w, int h) : Fl_Text_Display(x, y, w, h) { buffer(&text_buffer); }
};
}  // namespace

TMemo::TMemo(TWinControl* parent, std::string name, Bounds b)
    : TControl(parent, std::move(name), b), Lines([this] { Changed(); }) {
  color_ = clWindow;
}

Fl_Widget* TMemo::CreateWidget(int x, int y, int w, int h) { return new MemoDisplay(x, y, w, h); }

void TMemo::Sync() {
  TControl::Sync();
  auto* d = static_cast<MemoDisplay*>(widget_);
  d->color(fl_color_of(color_));
  d->textfont(FL_COURIER);
  d->textsize(fl_size_of(font_));
  std::string text;
  for (const std::string& l : Lines.Lines()) text += l + "\n";
  d->text_buffer.text(text.c_str());
}

TTextWindow::TTextWindow() : TForm("TextWindow", "", 640, 480) {
  Memo = Own(new TMemo(this, "Memo", {0, 0, 640, 480}));
  // Beside the main window, which opens at the screen's top left: the lower right corner.
  Positioned = true;
  SetLeft(std::max(0, Application->ScreenWidth() - ClientWidth() - 8));
  SetTop(std::max(0, Application->ScreenHeight() - ClientHeight() - 8));
}

namespace {
// Like the program's other windows it lives until the process ends: freeing it among the
// static destructors would reach the window system after it is gone.
TTextWindow* shared_window = nullptr;
}  // namespace

TTextWindow* text_window() { return shared_window; }

TTextWindow& show_text_window(const std::string& title, const std::vector<std::string>& lines) {
  if (!shared_window) shared_window = new TTextWindow();
  shared_window->SetCaption(title);
  shared_window->Memo->Lines.Assign(lines);
  shared_window->Show();
  return *shared_window;
}

bool show_text_file(const std::string& path) {
  TStrings lines;
  if (!lines.LoadFromFile(path)) return false;
  const size_t slash = path.find_last_of("/\\");
  show_text_window(slash == std::string::npos ? path : path.substr(slash + 1), lines.Lines());
  return true;
}
