// What the installer asks of its window layer: message boxes and the folder browser. The window
// layer installs real ones; until then (and in tests) these callbacks stand in for them.
#pragma once
#include <functional>
#include <string>

enum class BoxIcon { none, information, warning, error };
enum class BoxButtons { ok, ok_cancel, yes_no };
enum class BoxResult { ok, cancel, yes, no };

struct SetupUi {
  // owned: the box belongs to the installer's main window (false: a box without owner).
  std::function<BoxResult(const std::string& text, const std::string& caption, BoxButtons buttons, BoxIcon icon,
                          bool owned)>
      message_box;
  // Starts at folder; true with the chosen folder in it, false when cancelled.
  std::function<bool(std::string& folder)> browse_folder;
};

// The callbacks in force. By default a box is written to standard error and answered OK (Cancel
// when it offers Cancel), and browsing is cancelled.
SetupUi& setup_ui();
BoxResult show_message(const std::string& text, const std::string& caption, BoxButtons buttons, BoxIcon icon,
                       bool owned = true);
