// Whether the texts of a window fit their controls, measured as the window system draws them
// (needs a display).
#pragma once
#include <string>
#include <vector>

#include "forms.h"

// "Name: why" for each control (and the menu bar) of the form whose text its box cannot show:
// a wrapped label or panel taller than its box or with a word wider than it, a button, check box
// or group box caption wider than its room, tabs wider than their page control together.
std::vector<std::string> text_overflows(TForm& form);
