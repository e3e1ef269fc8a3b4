// Ending the process from inside a command (quit, close), with a hook so tests can watch.
#pragma once
#include <functional>

// Tests set this to observe the end (for example by throwing); by default the process exits.
extern std::function<void(int code)> program_exit_hook;
[[noreturn]] void end_program(int code);
