// The main window without a display, in a program folder of its own.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "main_window.h"
#include "other_windows.h"

struct ProgramEnded {
  int code;
};

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The start-up of play as the introduction's 2D button runs it, without the game loop.
  void start_up();
  // A game file of the given half-moves (each "from-to", "x" for a capture), saved as name.
  void write_game(const std::string& name, const std::vector<std::string>& moves, uint8_t ply,
                  uint8_t level, uint8_t language, int32_t minutes = 3);
  std::string read_file(const std::string& name) const;

  std::filesystem::path dir, old_dir;
  std::unique_ptr<TForm1> form;
  std::unique_ptr<TForm2> form2;
  std::unique_ptr<TForm3> form3;
  std::vector<std::string> boxes;  // "caption: text" of every message box shown
};
