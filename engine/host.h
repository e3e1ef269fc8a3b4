// The engine's only way to reach the main window. The game installs the real callbacks;
// tests install fakes. Every callback may be left null: the engine then does nothing.
#pragma once
#include <cstdint>

struct EngineHost {
  void (*show_error_box)(const char* text, const char* caption) = nullptr;
  void (*process_messages)() = nullptr;
};

extern EngineHost engine_host;

void host_show_error_box(const char* text, const char* caption);
void host_process_messages();
