/*
 * Turns a set of flags into a look (icon mark, buttons with their answers, escape answer) and
 * shows a look as a modal FLTK window. The two halves meet only in that structure, so the choice
 * of buttons can be examined without a display. While the window is up its answer field holds the
 * result: it starts as the escape answer, and a button's callback overwrites it and hides the
 * window, which ends the waiting loop.
 */
#include "message_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <memory>
#include <vector>

#include "controls.h"

namespace {

const char* icon_mark(int flags) {
  // Bits 4 to 7 choose the icon. An unmatched value gives an empty mark, for which the window
  // reserves no icon column.
  switch (flags & 0xF0) {
    case MB_ICONERROR: return "X";
    case MB_ICONQUESTION: return "?";
    case MB_ICONWARNING: return "!";
    case MB_ICONINFORMATION: return "i";
    default: return "";
  }
}

}  // namespace

MessageBoxLook message_box_look(int flags, const MessageButtonTexts& texts) {
  MessageBoxLook look{icon_mark(flags), {}, IDOK};
  switch (flags & 0xF) {
    case MB_OKCANCEL:
      look.buttons = {{texts.ok, IDOK}, {texts.cancel, IDCANCEL}};
      look.escape = IDCANCEL;
      break;
    case MB_YESNO:
      look.buttons = {{texts.yes, IDYES}, {texts.no, IDNO}};
      look.escape = IDNO;
      break;
    // Any other button value falls back to a lone OK, so closing the window also answers IDOK.
    default:
      look.buttons = {{texts.ok, IDOK}};
      look.escape = IDOK;
      break;
  }
  return look;
}

namespace {

constexpr int margin = 10, icon_size = 50, button_w = 90, button_h = 25, text_max_w = 420;

struct BoxWindow : Fl_Double_Window {
  int answer;
  BoxWindow(int w, int h, int escape) : Fl_Double_Window(w, h), answer(escape) {}
};

void answer_cb(Fl_Widget* button, void* answer) {
  auto* window = static_cast<BoxWindow*>(button->window());
  window->answer = int(reinterpret_cast<intptr_t>(answer));
  window->hide();
}

}  // namespace

int show_message_box(const std::string& text, const std::string& caption, const MessageBoxLook& look) {
  const std::string shown = drawable_text(text);
  fl_font(FL_HELVETICA, 14);
  // fl_measure reads tw as the wrapping width and overwrites it with the width actually used.
  int tw = text_max_w, th = 0;
  fl_measure(shown.c_str(), tw, th);
  tw = std::max(tw + 8, 120);  // a little room, so that the drawn text wraps where it was measured
  th = std::max(th, look.icon.empty() ? 20 : icon_size);
  const int text_x = margin + (look.icon.empty() ? 0 : icon_size + margin);
  const int buttons_w = int(look.buttons.size()) * (button_w + margin) - margin;
  // With one button, no icon and a short text this is max(10 + 120, 90) + 10 = 140, which puts the
  // button at x = 40.
  const int w = std::max(text_x + tw, buttons_w) + margin;
  const int h = margin + th + margin + button_h + margin;

  // The constructor opens the window as FLTK's current group, so widgets created before end()
  // become its children and are deleted with it.
  BoxWindow window(w, h, look.escape);
  window.label(caption.c_str());
  if (!look.icon.empty()) {
    auto* icon = new Fl_Box(margin, margin, icon_size, icon_size, look.icon.c_str());
    icon->box(FL_THIN_UP_BOX);
    icon->labelfont(FL_TIMES_BOLD);
    icon->labelsize(34);
    icon->color(FL_WHITE);
    icon->labelcolor(FL_BLUE);
  }
  auto* message = new Fl_Box(text_x, margin, tw, th, shown.c_str());
  message->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  message->labelsize(14);
  int x = w - margin - buttons_w;
  for (size_t i = 0; i < look.buttons.size(); ++i, x += button_w + margin) {
    const auto& [label, answer] = look.buttons[i];
    Fl_Button* b = i == 0 ? new Fl_Return_Button(x, h - margin - button_h, button_w, button_h)
                          : new Fl_Button(x, h - margin - button_h, button_w, button_h);
    b->copy_label(label.c_str());
    // The answer travels inside the callback's pointer argument, and answer_cb converts it back.
    b->callback(answer_cb, reinterpret_cast<void*>(intptr_t(answer)));
  }
  window.end();
  window.set_modal();
  window.hotspot(&window);
  window.show();
  while (window.shown()) Fl::wait();
  return window.answer;
}
