/*
 * Gives each test a main window in a temporary program folder and takes both away afterwards.
 * SetUp changes into that folder before it builds the forms, and replaces message boxes and
 * program exit with hooks, so neither can block or end the test run. Tests then call start_up to
 * reach play, or write_game to leave a saved game in the folder. The game state is global, so it
 * is reset at both ends of a test.
 */
#include "game_fixture.h"

#include <unistd.h>

#include <cstring>
#include <fstream>

#include "game_record.h"
#include "level_settings.h"
#include "program_exit.h"
#include "think.h"
#include "transposition.h"

namespace fs = std::filesystem;

void GameTest::SetUp() {
  // The process id and test name keep tests that run at the same time out of each other's folders.
  dir = fs::temp_directory_path() / ("game_test_" + std::to_string(::getpid()) + "_" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(dir);
  fs::create_directories(dir / "Parametres");
  fs::copy_file(fs::path(ARDENIX_DIR) / "hashkey33.dat", dir / "hashkey33.dat");
  fs::copy_file(fs::path(ARDENIX_DIR) / "Parametres" / "defaut.par", dir / "Parametres" / "defaut.par");
  old_dir = fs::current_path();
  fs::current_path(dir);
  Application->MessageBoxHook = [this](const std::string& text, const std::string& caption, int) {
    boxes.push_back(caption + ": " + text);
    return IDOK;
  };
  // The exception unwinds to the test, which can catch it and check the exit code.
  program_exit_hook = [](int code) { throw ProgramEnded{code}; };
  form2 = std::make_unique<TForm2>();
  form3 = std::make_unique<TForm3>();
  Form2 = form2.get();
  Form3 = form3.get();
  form = std::make_unique<TForm1>();
  install_engine_host();
  reset_window_state();
}

void GameTest::TearDown() {
  // The hook may hold references to locals of the test body, which are gone by now, so it is
  // cleared first.
  Application->MessageHook = nullptr;
  reset_window_state();  // the next test may start without a last game
  free_hash_tables();
  form.reset();
  form2.reset();
  form3.reset();
  program_exit_hook = nullptr;
  Application->MessageBoxHook = nullptr;
  // Leaves the folder before deleting it, so the process never stands in a removed directory.
  fs::current_path(old_dir);
  fs::remove_all(dir);
}

void GameTest::start_up() {
  form->Introduction(form.get());
  form->SpeedButton6Click(form.get());
  reload_last_game(form.get(), form.get());
}

// Entry 0 holds the initial position and entry k the position after half-move k. Moves are not
// checked for legality. A ply below the number of moves saves a game that was partly taken back.
void GameTest::write_game(const std::string& name, const std::vector<std::string>& moves, uint8_t ply,
                          uint8_t level, uint8_t language, int32_t minutes) {
  std::memset(game_record, 0, sizeof game_record);
  set_initial_position(board);
  for (size_t k = 0; k <= moves.size(); ++k) {
    GameRecordEntry& e = game_record[k];
    if (k > 0) {
      const std::string& m = moves[k - 1];
      // For "22x15" the separator is at index 2, which gives from 22, to 15 and a capture.
      size_t sep = m.find_first_of("-x");
      e.from = Square(std::stoi(m.substr(0, sep)));
      e.to = Square(std::stoi(m.substr(sep + 1)));
      e.captured = m[sep] == 'x';
      board[e.to] = board[e.from];
      board[e.from] = EMPTY;
    }
    // Square s is stored at index s - 1, hence the copy from board + 1.
    std::memcpy(e.squares, board + 1, 32);
    std::snprintf(e.white_name, kNameSize, "%s", "Paul");
    std::snprintf(e.black_name, kNameSize, "%s", "Ardenix");
    e.computer_colour = 1;
  }
  game_record[0].lead = uint8_t(moves.size());
  game_ply = ply;
  side_to_move = ply % 2;
  level_number = level;
  ui_language = language;
  minutes_setting = minutes;
  // The budget and limit of the level, as the game saves them: a load refuses any others.
  time_budget = 540, time_limit = 598;
  for (const LevelSettings& l : kLevels)
    if (l.level_number == level) time_budget = l.time_budget, time_limit = l.time_limit;
  // With 3 minutes this gives a budget of 165 and a limit of 178.
  if (level == kOtherLevel) time_budget = 55 * minutes, time_limit = 60 * minutes - 2;
  save_game(name.c_str());
  // Clears what was just saved, so a later load must get these values from the file.
  std::memset(game_record, 0, sizeof game_record);
  game_ply = 0;
  ui_language = 0;
  level_number = 0;
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string.
std::string GameTest::read_file(const std::string& name) const {
  std::ifstream in(dir / name, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}
