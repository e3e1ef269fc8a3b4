// Plain text to the desktop's print spooler: a job through `lp`, spawned without a shell, the
// text on its standard input.
#pragma once
#include <string>

enum class PrintStatus {
  Printed,
  NoPrintingSystem,  // no `lp` on the PATH
  Refused,           // `lp` did not take the job
};

// The default destination that `lpstat -d` names, or "" when there is none (or no lpstat).
std::string default_printer();

// Sends text as one job to printer (the spooler's default when empty).
PrintStatus print_text(const std::string& text, const std::string& printer = "");
