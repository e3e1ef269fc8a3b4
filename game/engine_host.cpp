// The engine's callbacks into the main window.
#include "host.h"
#include "main_window.h"

// The lambdas capture nothing and look Form1 up at each call, so they can be installed before the
// window exists but must not run until it does.
void install_engine_host() {
  engine_host.show_error_box = [](const char* text, const char* caption) {
    Application->MessageBox(text, caption, MB_OK | MB_ICONERROR);
  };
  // This is the game loop's own message pump: when a command has asked for a new loop it can
  // throw, and the exception then unwinds the search that called back.
  engine_host.process_messages = [] { process_messages(); };
  engine_host.clear_search_info = [] { Form1->ListBox2->Items.Clear(); };
  engine_host.add_search_info_line = [](const char* text) { add_search_info_line(Form1, text); };
  engine_host.clear_root_lines = [] { Form1->ListBox5->Items.Clear(); };
  engine_host.set_root_line = [](int i, const char* text) {
    TStrings& lines = Form1->ListBox5->Items;
    // Line i is replaced by delete and insert at the same index, so it must already exist; the
    // other lines keep their places.
    lines.Delete(i);
    lines.Insert(i, text);
  };
  engine_host.set_thinking_clock = [](int32_t seconds) { set_thinking_clock(Form1, seconds); };
  engine_host.clear_import_list = [] { Form1->ListBox16->Items.Clear(); };
  engine_host.add_import_line = [](const char* text) { Form1->ListBox16->Items.Add(text); };
  engine_host.show_import_chooser = [](bool shown) {
    if (shown) Form1->Panel2->BringToFront();  // over "Apprendre ?" or a result left on the board
    Form1->Panel2->SetVisible(shown);
  };
  engine_host.wait_messages = [] { wait_ms(20); };
  engine_host.lookup_opening_lines = [] { lookup_opening_lines(Form1); };
}
