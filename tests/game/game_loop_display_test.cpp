// The game loop on a real display: a command that restarts play from inside the window
// system's event handling, while the computer searches, ends that search for good.
#include <FL/Fl.H>

#include <chrono>
#include <cstring>

#include "game_fixture.h"
#include "game_record.h"
#include "program_exit.h"
#include "think.h"

namespace {
int restarts = 0;

// Runs inside the event handling of the engine's message processing, as a command does.
void side_swap_command(void* p) {
  auto* f = static_cast<TForm1*>(p);
  ++restarts;
  std::memcpy(board, shown_board, sizeof board);
  computer_to_move = 0;
  run_game_loop(f);
}

void quit_command(void*) { quit_flag = 1; }
}  // namespace

TEST_F(GameTest, CommandRestartingPlayDuringTheSearchUnwindsItFromTheEventHandling) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  // With a display, message boxes wait for the user: the whole program folder, so none shows.
  std::filesystem::copy(ARDENIX_DIR, dir, std::filesystem::copy_options::recursive |
                                              std::filesystem::copy_options::overwrite_existing);
  Application->Initialize(true);
  start_up();
  form->Show();
  time_budget = 1680;  // level 8: only the command can end this search early
  time_limit = 1798;
  side_to_move = BLACK;
  computer_colour = 1;
  computer_to_move = 1;
  game_ply = 1;
  record_len = 1;
  record_position();
  Fl::add_timeout(0.5, side_swap_command, form.get());
  Fl::add_timeout(1.5, quit_command, nullptr);
  const auto start = std::chrono::steady_clock::now();
  try {
    run_game_loop(form.get());
  } catch (const ProgramEnded& e) {
    EXPECT_EQ(e.code, 0);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(game_ply, 1);  // the abandoned search's move was never played
  EXPECT_EQ(computer_to_move, 0);
  EXPECT_EQ(std::memcmp(board, shown_board, sizeof board), 0);
  EXPECT_LT(seconds, 60.0) << "the search ran on after the command";
}
