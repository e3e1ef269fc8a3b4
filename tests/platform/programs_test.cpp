/*
 * Registers a recording handler for one program name and runs command lines against it, checking
 * that case and a missing ".exe" do not matter and that the remainder arrives as a single
 * argument.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs.h"

TEST(Programs, TheLineNamesTheProgramAndHandsOverTheRestAsItStands) {
  std::vector<std::string> seen;
  register_program("notepad.exe", [&](const std::string& argument) { seen.push_back(argument); });
  const struct {
    const char* line;
    bool runs;
    const char* argument;
  } cases[] = {
      {"notepad.exe C:\\jeu\\Problemes\\01 a.damt", true, "C:\\jeu\\Problemes\\01 a.damt"},
      {"NOTEPAD lecon.damt", true, "lecon.damt"},
      {"  notepad.exe   x; rm -rf y", true, "x; rm -rf y"},  // no shell: the rest is one name
      {"notepad.exe", true, ""},
      {"sh -c notepad.exe", false, nullptr},
      {"", false, nullptr},
  };
  for (const auto& c : cases) {
    seen.clear();
    EXPECT_EQ(run_command_line(c.line), c.runs) << c.line;
    // Comparing the whole vector also proves that the handler ran exactly once.
    if (c.runs) EXPECT_EQ(seen, std::vector<std::string>{c.argument}) << c.line;
    else EXPECT_TRUE(seen.empty()) << c.line;
  }
}
