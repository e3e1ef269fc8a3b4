// The help viewer: shows a help file (HTML pages) at its contents page, with its own message
// when the file cannot be read.
#pragma once
#include <string>

// Opens (or brings back) the viewer window on `file`, a name resolved without regard to case.
void show_help_file(const std::string& file);
