/*
 * Ends the process after a hook, which can stop the exit by throwing.
 */
#include "program_exit.h"

#include <cstdio>
#include <cstdlib>

std::function<void(int)> program_exit_hook;

void end_program(int code) {
  if (program_exit_hook) program_exit_hook(code);
  std::fflush(nullptr);
  std::exit(code);
}
