// Files the main window opens, without a display: the first byte picks a saved game, a lesson or a
// text of games, the rest is the file. A refused file changes nothing shown; a taken one is walked
// by the step commands and written out as text, always within the record.
#include <cstring>
#include <filesystem>

#include "fuzz_sandbox.h"
#include "game_record.h"
#include "main_window.h"
#include "other_windows.h"
#include "position_key.h"
#include "program_exit.h"
#include "startup.h"
#include "time_control.h"
#include "window_state.h"

namespace {

int boxes = 0;
int chosen_line = 0;  // the line the games' chooser is answered with
TForm1* form = nullptr;

struct ProgramEnded {};

// What a refused file leaves alone.
struct Shown {
  std::vector<uint8_t> record, board_now;
  int32_t len;
  uint8_t ply;
  Side side;
  std::vector<std::string> lines;
  static Shown now() {
    Shown s;
    const auto* r = reinterpret_cast<const uint8_t*>(game_record);
    s.record.assign(r, r + sizeof game_record);
    s.board_now.assign(shown_board, shown_board + 33);
    s.len = record_len;
    s.ply = game_ply;
    s.side = side_to_move;
    s.lines = form->ListBox1->Items.Lines();
    return s;
  }
  bool operator==(const Shown&) const = default;
};

void write_key_file() {
  std::vector<uint8_t> keys(kKeyFileSize);
  uint32_t x = 2463534242u;
  for (uint8_t& b : keys) x ^= x << 13, x ^= x >> 17, x ^= x << 5, b = uint8_t(x);
  write_input("hashkey33.dat", keys.data(), keys.size());
}

// The program folder (a key file, no other data) and the window, started as the 2D button does.
void start_window() {
  namespace fs = std::filesystem;
  fs::current_path(fuzz_folder());
  for (const char* folder : {"Sauve", "Problemes", "Parametres"}) fs::create_directories(folder);
  write_key_file();
  Application->MessageBoxHook = [](const std::string&, const std::string&, int) {
    ++boxes;
    return IDOK;
  };
  Application->MessageHook = [] {
    if (!form || !form->Panel2->Visible()) return;
    const int n = form->ListBox16->Items.Count();
    if (chosen_line < n) form->ListBox16->ClickLine(chosen_line);
    (chosen_line < n ? form->ListeOK : form->ListeCancel)->Click();
  };
  program_exit_hook = [](int) { throw ProgramEnded{}; };
  Form2 = new TForm2();
  Form3 = new TForm3();
  form = new TForm1();
  install_engine_host();
  reset_window_state();
  form->Introduction(form);
  form->SpeedButton6Click(form);
  reload_last_game(form, form);
}

void answer_dialogs_with(const std::string& name) {
  TCommonDialog::Hook = [name](TCommonDialog& d) {
    static_cast<TFileDialog&>(d).FileName = name;
    return true;
  };
}

void check_shown() {
  FUZZ_CHECK(game_ply <= kMaxGamePly && record_len >= 0 && record_len <= kMaxGamePly);
  for (int s = 1; s <= 32; ++s) FUZZ_CHECK(shown_board[s] <= BLACK_KING);
  FUZZ_CHECK(std::memcmp(shown_board + 1, game_record[game_ply].squares, 32) == 0);  // the position of its ply
  FUZZ_CHECK(form->ListBox1->Items.Count() <= (kMaxGamePly + 1) / 2);
}

// Every step command from the end to the start and back, a chosen line, and the game as text.
void walk_the_record(uint8_t seed) {
  form->Aller_fin(form);
  check_shown();
  for (int i = 0; i < 4; ++i) form->reprise(form), check_shown();
  form->revenir_debut(form);
  check_shown();
  for (int i = 0; i < 4; ++i) form->avancer(form), check_shown();
  if (const int n = form->ListBox1->Items.Count(); n > 0) {
    form->ListBox1->SetItemIndex(seed % n);
    form->revenir_n(form);
    check_shown();
  }
  answer_dialogs_with(fuzz_folder() + "/export.txt");
  form->Crerunfichiertexte1Click(form);
  // An hour on the clock of the side to move, as the clock's timer shows it.
  turn_start_white = turn_start_black = clock_seconds() - 3600;
  form->ajouter_temps(form);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = (start_window(), true);
  (void)started;
  if (size == 0) return 0;
  const int kind = data[0] % 3;
  const char* file = kind == 0 ? "Sauve/partie.dam" : kind == 1 ? "Problemes/lecon.dam" : "parties.txt";
  const std::string path = fuzz_folder() + "/" + file;
  write_input(path, data + 1, size - 1);
  chosen_line = data[0] / 3 % 4;

  const Shown before = Shown::now();
  const int boxes_before = boxes;
  answer_dialogs_with(path);
  if (kind == 0) form->Ouvrir1->Click();
  if (kind == 1) form->Problmes1->Click();
  if (kind == 2) form->Ouvrirunfichiertexte1Click(form);
  TCommonDialog::Hook = nullptr;
  // A text of games takes the legal moves of the game chosen, if any: the text import's own target
  // checks its refusals.
  const bool refused = kind != 2 && boxes != boxes_before;
  if (refused) FUZZ_CHECK(Shown::now() == before);
  check_shown();
  if (!refused) walk_the_record(data[0]);
  std::remove(path.c_str());
  return 0;
}
