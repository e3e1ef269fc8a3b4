// Command lines that start another program ("notepad.exe FILE"). No shell sees them: the
// first word names the program, the rest is handed over as one argument, as it stands. The
// programs are the game's own stand-ins, registered by name.
#pragma once
#include <functional>
#include <string>

using ProgramEntry = std::function<void(const std::string& argument)>;

// Names match without regard to case, with or without ".exe".
void register_program(const std::string& name, ProgramEntry entry);
// False when the line names no registered program; nothing runs then.
bool run_command_line(const std::string& line);
