// Command lines as Windows programs receive them, and starting one without a shell.
#pragma once
#include <string>
#include <vector>

// The words of a command line: separated by blanks; a double-quoted stretch keeps its blanks,
// and "" inside one stands for a quote.
std::vector<std::string> split_command_line(const std::string& line);
// Starts the command line with folder (a native path, or empty) as its current folder and does
// not wait for it. The program (its first word, a Windows or Linux path, or a name found on PATH)
// is executed directly, never through a shell. Returns a value of 32 or more on success, as the
// system's program starter does, and 2 (file not found) or 5 (access denied) on failure. A quiet
// program's output goes nowhere.
int start_command_line(const std::string& line, const std::string& folder, bool quiet = false);
