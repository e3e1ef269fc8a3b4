// The window system's file chooser, run until the user closes it.
#pragma once
#include <string>

class Fl_File_Chooser;
class Fl_Input;
class Fl_Widget;

// The chosen name, or empty when the user cancelled. `type` is the chooser's SINGLE, CREATE or
// DIRECTORY; `filter` its "Description\t*.ext" list.
std::string run_file_chooser(const std::string& folder, const std::string& filter, int type, const char* title);

// The chooser turns a name typed into its name field into a whole path at the first letter,
// against the current folder instead of the folder it shows, and puts the cursor before it, so
// that the next letters land in front of the folder. With this the name is made whole against the
// folder shown and the cursor stays after the typing. `kept` holds the chooser's own handler of the
// field, which still runs, and must live as long as the chooser. Returns the field (null when
// there is none).
struct ChooserHandler {
  Fl_File_Chooser* chooser = nullptr;
  void (*callback)(Fl_Widget*, void*) = nullptr;
  void* data = nullptr;
};
Fl_Input* keep_cursor_after_typed_name(Fl_File_Chooser& chooser, ChooserHandler& kept);
