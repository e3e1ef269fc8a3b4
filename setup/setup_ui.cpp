/*
 * Keeps one SetupUi for the whole process, created on first use, and routes message boxes through
 * its callback; without one, a yes/no question is answered no.
 */
#include "setup_ui.h"

#include <cstdio>

SetupUi& setup_ui() {
  static SetupUi ui;
  return ui;
}

BoxResult show_message(const std::string& text, const std::string& caption, BoxButtons buttons, BoxIcon icon,
                       bool owned) {
  if (const auto& box = setup_ui().message_box) return box(text, caption, buttons, icon, owned);
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  if (buttons == BoxButtons::yes_no) return BoxResult::no;
  return buttons == BoxButtons::ok_cancel ? BoxResult::cancel : BoxResult::ok;
}
