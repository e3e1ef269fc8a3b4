// The engine's only way to reach the main window. The game installs the real callbacks;
// tests install fakes. Every callback may be left null: the engine then does nothing.
#pragma once
#include <cstdint>

struct EngineHost {
  void (*show_error_box)(const char* text, const char* caption) = nullptr;
  void (*process_messages)() = nullptr;
  // ListBox2, the search statistics.
  void (*clear_search_info)() = nullptr;
  void (*add_search_info_line)(const char* text) = nullptr;
  // ListBox5, one line per root move: set_root_line deletes line index when it exists and
  // inserts text at index.
  void (*clear_root_lines)() = nullptr;
  void (*set_root_line)(int index, const char* text) = nullptr;
  // The thinking side's running clock, in seconds.
  void (*set_thinking_clock)(int32_t seconds) = nullptr;
  // The opening lists' next moves for the game so far into book_count, book_from, book_to.
  void (*lookup_opening_lines)() = nullptr;
  // Replaces clock_seconds() for the search (tests and benchmarks).
  int32_t (*clock_seconds)() = nullptr;
  // Panel2, the text import's chooser: its list ListBox16, and showing or hiding it. While it
  // waits, the import calls wait_messages (or process_messages when that is null).
  void (*clear_import_list)() = nullptr;
  void (*add_import_line)(const char* text) = nullptr;
  void (*show_import_chooser)(bool shown) = nullptr;
  void (*wait_messages)() = nullptr;
  // After each iteration of think, before its message processing (tests and benchmarks).
  void (*iteration_done)() = nullptr;
};

extern EngineHost engine_host;

constexpr int kMaxBookMoves = 20;
extern int32_t book_count;
extern int32_t book_from[kMaxBookMoves], book_to[kMaxBookMoves];

void host_show_error_box(const char* text, const char* caption);
void host_process_messages();
void host_clear_search_info();
void host_add_search_info_line(const char* text);
void host_clear_root_lines();
void host_set_root_line(int index, const char* text);
void host_set_thinking_clock(int32_t seconds);
void host_lookup_opening_lines();
void host_clear_import_list();
void host_add_import_line(const char* text);
void host_show_import_chooser(bool shown);
// One wait for the user: false when the host can neither wait nor process messages.
bool host_wait_messages();
