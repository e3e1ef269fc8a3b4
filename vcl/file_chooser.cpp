#include "file_chooser.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_File_Chooser.H>

namespace {

Fl_File_Input* name_field_in(Fl_Group& group) {
  for (int i = 0; i < group.children(); ++i) {
    Fl_Widget* w = group.child(i);
    if (auto* input = dynamic_cast<Fl_File_Input*>(w)) return input;
    if (auto* inner = w->as_group())
      if (Fl_File_Input* input = name_field_in(*inner)) return input;
  }
  return nullptr;
}

// The chooser makes a name typed without a folder whole against the current folder, not the one
// it shows, and leaves the cursor before it: the name is made whole here first, against the
// folder shown, with the cursor after the typing.
void name_field_changed(Fl_Widget* w, void* p) {
  auto* input = static_cast<Fl_Input*>(w);
  const auto* kept = static_cast<const ChooserHandler*>(p);
  const std::string typed = input->value();
  if (!typed.empty() && typed[0] != '/' && typed[0] != '~' && typed[0] != '$') {
    const char* shown = kept->chooser->directory();
    std::string folder = shown ? shown : "";
    if (folder.empty() || folder.back() != '/') folder += '/';
    const int cursor = input->position() + int(folder.size());
    input->value((folder + typed).c_str());
    input->position(cursor);
  }
  kept->callback(w, kept->data);
}

// The chooser's window, reached through a widget of no size added to it.
Fl_Window* chooser_window(Fl_File_Chooser& chooser) {
  auto* probe = new Fl_Box(0, 0, 0, 0);
  chooser.add_extra(probe);
  Fl_Window* window = probe->window();
  chooser.add_extra(nullptr);
  delete probe;
  return window;
}

}  // namespace

Fl_Input* keep_cursor_after_typed_name(Fl_File_Chooser& chooser, ChooserHandler& kept) {
  Fl_Window* window = chooser_window(chooser);
  Fl_File_Input* field = window ? name_field_in(*window) : nullptr;
  if (!field || field->callback() == name_field_changed) return field;
  kept = {&chooser, field->callback(), field->user_data()};
  field->callback(name_field_changed, &kept);
  return field;
}

std::string run_file_chooser(const std::string& folder, const std::string& filter, int type, const char* title) {
  Fl_File_Chooser chooser(folder.c_str(), filter.empty() ? nullptr : filter.c_str(), type, title);
  chooser.preview(0);
  ChooserHandler kept;
  keep_cursor_after_typed_name(chooser, kept);
  chooser.show();
  while (chooser.shown()) Fl::wait();
  return chooser.value() ? chooser.value() : "";
}
