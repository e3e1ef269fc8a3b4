/*
 * Passes the engine's requests to the callbacks installed in engine_host, testing each pointer
 * first so that a null one makes its request do nothing. The book arrays carry data the other way:
 * the lookup callback leaves its moves in them.
 */
#include "host.h"

EngineHost engine_host;

int32_t book_count = 0;
int32_t book_from[kMaxBookMoves] = {}, book_to[kMaxBookMoves] = {};

void host_show_error_box(const char* text, const char* caption) {
  if (engine_host.show_error_box) engine_host.show_error_box(text, caption);
}

void host_process_messages() {
  if (engine_host.process_messages) engine_host.process_messages();
}

void host_clear_search_info() {
  if (engine_host.clear_search_info) engine_host.clear_search_info();
}

void host_add_search_info_line(const char* text) {
  if (engine_host.add_search_info_line) engine_host.add_search_info_line(text);
}

void host_clear_root_lines() {
  if (engine_host.clear_root_lines) engine_host.clear_root_lines();
}

void host_set_root_line(int index, const char* text) {
  if (engine_host.set_root_line) engine_host.set_root_line(index, text);
}

void host_set_thinking_clock(int32_t seconds) {
  if (engine_host.set_thinking_clock) engine_host.set_thinking_clock(seconds);
}

void host_lookup_opening_lines() {
  // Zeroed before the callback is tested, so without one the count does not keep moves found for
  // an earlier position.
  book_count = 0;
  if (engine_host.lookup_opening_lines) engine_host.lookup_opening_lines();
}

void host_clear_import_list() {
  if (engine_host.clear_import_list) engine_host.clear_import_list();
}

void host_add_import_line(const char* text) {
  if (engine_host.add_import_line) engine_host.add_import_line(text);
}

void host_show_import_chooser(bool shown) {
  if (engine_host.show_import_chooser) engine_host.show_import_chooser(shown);
}

bool host_wait_messages() {
  // A null wait_messages falls back to plain message processing; false lets a caller that loops
  // for input give up instead of looping for ever.
  if (engine_host.wait_messages) engine_host.wait_messages();
  else if (engine_host.process_messages) engine_host.process_messages();
  else return false;
  return true;
}
