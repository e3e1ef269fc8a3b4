// The game loop: turn by turn on the one thread, its entry from a command, and the pause.
#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "game_record.h"
#include "learned_positions.h"
#include "main_window.h"
#include "program_exit.h"
#include "runtime_texts.h"
#include "think.h"
#include "transposition.h"

namespace {
// Thrown where messages were processed at the loop's own depth, once a command has asked for
// a new loop: it unwinds the abandoned loop and any search below it.
struct GameLoopRestart {};

bool loop_running = false;
bool restart_pending = false;
std::function<void()> loop_command;  // run by the next loop before its first turn
int loop_depth = 0;  // the message depth at which the loop runs
bool pondered_this_turn = false;

void unwind_if_restarting() {
  if (restart_pending && Application->MessageDepth() == loop_depth) throw GameLoopRestart{};
}

bool two_humans(TForm1* f) { return f->Humaincontrehumain1->Checked(); }

// In English while no language item is checked.
const char* training_caption(TForm1* f) {
  const int language = f->checked_language();
  return lang::text(lang::Text::TrainingMode, language < 0 ? lang::kEnglish : language);
}

void show_mode(TForm1* f) {
  bool resign = false;
  if (match_state != 0) {
    f->Panel11->SetCaption("Match");
    resign = true;
  } else if (!two_humans(f)) {
    f->Panel11->SetCaption(training_caption(f));
  }
  for (TControl* c : {static_cast<TControl*>(f->Abandon), static_cast<TControl*>(f->Abandon1),
                      static_cast<TControl*>(f->Abandon2)})
    c->SetVisible(resign);
}

void set_menu_states(TForm1* f) {
  const bool open = match_state != 1;
  for (TMenuItem* m : {f->Fichier1, f->Joueurs1, f->Analyse2, f->Ouvertures1, f->Rflexionsurtempsadverse1,
                       f->Horlogeszro1, f->Pause1, f->Reprendrecoups1, f->Avancercoups1, f->Reveniraudbut1,
                       f->Allerlafin1, f->Arretrflexionparclicsouris1})
    m->SetEnabled(open);
  f->Edition1->SetEnabled(true);
  f->Probleme->SetEnabled(open);
  f->Proposernul->SetEnabled(true);
  if (open) {
    f->Numroterlescase1->SetEnabled(true);
    f->Niveau1->SetEnabled(true);
  } else if (game_ply > 10) {
    f->Niveau1->SetEnabled(false);
  }
}

void enter_loop() {
  abort_search = 0;
  click_pending = 0;
  selected_piece = 0;  // a move half entered when a command restarted play is dropped
  entry_steps = 0;
  std::memset(entry_marks, 0, sizeof entry_marks);
  pondered_this_turn = false;
  restart_pending = false;
}

bool may_ponder(TForm1* f) {
  // A click recorded meanwhile would be lost under the search, which clears the stop request.
  return f->Rflexionsurtempsadverse1->Checked() && no_ponder == 0 && game_analysis_mode == 0 &&
         !pondered_this_turn && click_pending == 0;
}

void play_turn(TForm1* f) {
  if (force_computer_move == 1) computer_to_move = 1;
  if (computer_to_move == 1)
    for (TLabel* l : {f->Label29, f->Label30, f->Label31}) l->Hide();
  if (f->Ordinateurcontreordinateur1->Checked()) computer_to_move = 1;
  show_mode(f);
  set_menu_states(f);
  write_move_counter(f);
  process_messages();

  bool idle = true;
  if (setup_mode == 0) {
    if ((computer_to_move == 0 || two_humans(f)) && force_computer_move == 0) {
      stop_search = 0;
      if (two_humans(f)) std::memcpy(shown_board, board, sizeof shown_board);
      if (may_ponder(f)) {
        pondering = 1;
        if (!two_humans(f)) std::memcpy(board, shown_board, sizeof board);
        think(side_to_move);
        if (abort_search) {  // a record command moved: its position, not the search's
          abort_search = 0;
          restore_position();
          board[0] = OFF_BOARD;
          if (two_humans(f)) std::memcpy(shown_board, board, sizeof shown_board);
        }
        pondered_this_turn = true;
        idle = false;
      }
    } else {
      std::memcpy(board, shown_board, sizeof board);
      pondering = 0;
      play_computer_move(f);
      pondered_this_turn = false;
      idle = false;
    }
  }
  force_computer_move = 0;
  if (click_pending == 1) {
    click_pending = 0;
    f->clic1(click_x, click_y);
  } else if (idle) {
    Application->WaitMessage(0.05);  // nothing to do: sleep until an event or the next poll
    unwind_if_restarting();
  }
  trace_play_state(f);
}

void release_engine_tables_and_exit() {
  clear_tt();
  free_hash_tables();
  end_program(0);
}
}  // namespace

void process_messages() {
  Application->ProcessMessages();
  unwind_if_restarting();
}

void wait_ms(int ms) {
  if (!Application->HasDisplay()) {  // nothing is shown: the wait is one round of messages
    process_messages();
    return;
  }
  using clock = std::chrono::steady_clock;
  const auto end = clock::now() + std::chrono::milliseconds(ms);
  for (auto now = clock::now(); now < end; now = clock::now()) {
    const double left = std::chrono::duration<double>(end - now).count();
    Application->WaitMessage(left);
    unwind_if_restarting();
  }
}

void run_game_loop(TForm1* f) {
  if (loop_running) {
    restart_pending = true;
    unwind_if_restarting();  // called from the loop's own code: unwind now
    return;                  // inside a handler: the handler ends first
  }
  loop_running = true;
  loop_depth = Application->MessageDepth();
  try {
    for (;;) {
      try {
        enter_loop();
        if (loop_command) std::exchange(loop_command, nullptr)();
        while (quit_flag == 0) play_turn(f);
        break;
      } catch (const GameLoopRestart&) {
      }
    }
    release_engine_tables_and_exit();
  } catch (...) {
    loop_running = false;  // the process ends; tests watch it end by an exception
    throw;
  }
}

void run_from_game_loop(TForm1* f, std::function<void()> command) {
  if (!loop_running) {
    command();
    return;
  }
  stop_search = 1;
  abort_search = 1;
  loop_command = std::move(command);
  run_game_loop(f);
}

void Play::pause(TObject*) { stop_search = 1; }
