#include "host.h"

EngineHost engine_host;

void host_show_error_box(const char* text, const char* caption) {
  if (engine_host.show_error_box) engine_host.show_error_box(text, caption);
}

void host_process_messages() {
  if (engine_host.process_messages) engine_host.process_messages();
}
