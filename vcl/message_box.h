// The layer's message box window (not part of its interface).
#pragma once
#include <string>

#include "forms.h"

// Shows a modal box with the look's icon and buttons; returns the answer of the button pressed.
int show_message_box(const std::string& text, const std::string& caption, const MessageBoxLook& look);
