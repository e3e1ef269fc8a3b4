/*
 * Measures captions with FLTK's font metrics and describes those that need more pixels than their
 * control has. The entry function opens the display, walks the control tree depth first and
 * finally adds the top level of the menu. An empty string from the helpers means that the text
 * fits. The selected font is global FLTK state, so it is set again before measuring.
 */
#include "text_fit.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "widgets.h"

namespace {

int text_width(const std::string& s, const TFont& font) {
  fl_font(fl_font_of(font), fl_size_of(font));
  return int(fl_width(s.c_str()));
}

// A wrapped text in a box of the given width: the width its longest line or word needs and its height.
void wrapped_size(const std::string& s, const TFont& font, int width, int& w, int& h) {
  fl_font(fl_font_of(font), fl_size_of(font));
  // The width goes in as the wrapping limit and comes back as the widest line, which exceeds the
  // limit when a single word is too long to break.
  w = width;
  h = 0;
  fl_measure(s.c_str(), w, h, 0);
}

std::string overflow_of(const TControl& c) {
  const std::string& s = c.Caption();
  if (s.empty() || !c.Visible()) return {};
  const auto too_wide = [&](int need, int room) {
    return need > room ? "needs " + std::to_string(need) + " px, has " + std::to_string(room) : std::string();
  };
  if (dynamic_cast<const TLabel*>(&c) || dynamic_cast<const TPanel*>(&c)) {
    // A panel 100 px wide wraps its text at 96, a label of that width at 100.
    const int room = dynamic_cast<const TPanel*>(&c) ? c.Width() - 4 : c.Width();
    int w, h;
    wrapped_size(s, c.Font(), room, w, h);
    if (w > room) return too_wide(w, room);
    if (h > c.Height()) return "needs " + std::to_string(h) + " px of height, has " + std::to_string(c.Height());
    return {};
  }
  // A 60 px caption needs 90 px here, or 68 when the kind is bkCustom.
  if (const auto* b = dynamic_cast<const TBitBtn*>(&c))
    return too_wide(text_width(s, c.Font()) + (b->Kind() != bkCustom ? 30 : 8), c.Width());
  if (dynamic_cast<const TButton*>(&c)) return too_wide(text_width(s, c.Font()) + 8, c.Width());
  if (dynamic_cast<const TCheckBox*>(&c)) return too_wide(text_width(s, c.Font()) + 24, c.Width());
  if (dynamic_cast<const TGroupBox*>(&c)) return too_wide(text_width(" " + s, c.Font()) + 12, c.Width());
  return {};
}

// Adds 20 px to each visible page's caption: three captions of 40 px need 180, and a control
// exactly that wide passes.
std::string tabs_overflow(const TPageControl& p) {
  int need = 0;
  for (int i = 0; i < p.PageCount(); ++i)
    if (p.Pages(i)->Visible()) need += text_width(p.Pages(i)->Caption(), p.Font()) + 20;
  return need > p.Width() ? "tabs need " + std::to_string(need) + " px, has " + std::to_string(p.Width()) : "";
}

void walk(const TWinControl& parent, std::vector<std::string>& out) {
  for (const TControl* c : parent.Controls()) {
    std::string why = overflow_of(*c);
    // For a page control the tabs' result replaces the one for its own caption.
    if (const auto* p = dynamic_cast<const TPageControl*>(c)) why = tabs_overflow(*p);
    if (!why.empty()) out.push_back(c->Name() + " \"" + c->Caption() + "\": " + why);
    // Children are visited even when their parent is hidden or already reported.
    if (const auto* w = dynamic_cast<const TWinControl*>(c)) walk(*w, out);
  }
}

}  // namespace

std::vector<std::string> text_overflows(TForm& form) {
  // Fonts can't be measured before the display is open, and no window need have been shown yet.
  fl_open_display();
  std::vector<std::string> out;
  walk(form, out);
  if (TMainMenu* menu = form.Menu()) {
    int need = 0;
    fl_font(FL_HELVETICA, 14);  // the menu bar's
    for (const auto& item : menu->Root().Items())
      if (item->Visible()) need += int(fl_width(item->Caption().c_str())) + 18;
    if (need > form.ClientWidth())
      out.push_back("menu bar: needs " + std::to_string(need) + " px, has " + std::to_string(form.ClientWidth()));
  }
  return out;
}
