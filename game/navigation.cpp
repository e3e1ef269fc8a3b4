// Moving through the game record.
#include <algorithm>
#include <cstring>

#include "game_record.h"
#include "main_window.h"
#include "think.h"

namespace {

// Step 1 of every command: the search in progress returns at once and its move is dropped.
void stop_engine() {
  stop_search = 1;
  abort_search = 1;
}

// The shown names go through the players' confirm command into game_record[game_ply].
void keep_shown_names(TForm1& f) {
  f.Edit2->SetText(f.Nom_blanc->Caption());
  f.Edit3->SetText(f.Nom_noir->Caption());
  f.OKjoueurClick(&f);
}

void show_recorded_position(TForm1& f) {
  restore_position();
  board[0] = OFF_BOARD;
  std::memcpy(shown_board, board, sizeof shown_board);
  f.placer_pions(&f);
}

// Steps 3 to 6 of the four step commands, once game_ply is set.
void step_to_recorded_position(TForm1& f) {
  keep_shown_names(f);
  show_recorded_position(f);
  selected_piece = 0;
  entry_steps = 0;
  turn_start_white = turn_start_black = clock_seconds();
  clocks_follow_recorded_position();
}

void finish_step(TForm1& f) {
  update_piece_counts(&f);
  no_ponder = 1;
}

// The eight clock labels as plain numbers.
void write_clock_labels(TForm1& f) {
  f.write_clock_labels(WHITE, false);
  f.write_clock_labels(BLACK, false);
}

void restore_live_clocks() {
  live_clock_white = clock_white;
  live_clock_black = clock_black;
}

// The line of the move that led to game_ply (none before the first full move).
void select_move_line(TForm1& f) {
  const int line = game_ply / 2 - 1;
  f.ListBox1->SetItemIndex(line >= 0 ? line : -1);
}

// One half-move back (by -1) or forward (by 1): its recorded position, the other side to
// move, the clocks it was left with and its line in the move list.
void step_half_move(TForm1& f, int by) {
  stop_engine();
  game_ply = uint8_t(game_ply + by);
  step_to_recorded_position(f);
  side_to_move = Side(1 - side_to_move);
  restore_live_clocks();
  write_clock_labels(f);
  select_move_line(f);
}

}  // namespace

void Navigation::reprise(TObject*) {
  TForm1& f = form();
  computer_to_move = 0;
  if (game_ply > 0) step_half_move(f, -1);
  finish_step(f);
}

void Navigation::avancer(TObject*) {
  TForm1& f = form();
  if (game_ply < record_len && game_ply < kMaxGamePly) {
    match_state = 0;
    step_half_move(f, 1);
  }
  finish_step(f);
}

void Navigation::revenir_debut(TObject*) {
  TForm1& f = form();
  stop_engine();
  game_ply = 0;
  match_state = 0;
  step_to_recorded_position(f);
  side_to_move = WHITE;
  clock_white_min = clock_white_sec = clock_black_min = clock_black_sec = 0;
  finish_step(f);
}

void Navigation::Aller_fin(TObject*) {
  TForm1& f = form();
  stop_engine();
  game_ply = uint8_t(std::min<int32_t>(record_len, kMaxGamePly));
  match_state = 0;
  step_to_recorded_position(f);
  side_to_move = side_after_last_move;
  write_clock_labels(f);
  finish_step(f);
}

void Navigation::revenir_n(TObject*) {
  TForm1& f = form();
  const int line = f.ListBox1->ItemIndex();
  if (line < 0) return;  // no line selected: nothing to go to
  stop_engine();
  const int ply = game_ply % 2 == 0 ? 2 * line : 2 * line + 1;
  game_ply = uint8_t(std::min({ply, int(record_len), kMaxGamePly}));
  show_recorded_position(f);
  selected_piece = 0;
  write_clock_labels(f);
}

void Navigation::inverser_joueurs(TObject* Sender) {
  match_state = 0;
  inverser_joueurs1(Sender);
}

void Navigation::inverser_joueurs1(TObject*) {
  TForm1& f = form();
  computer_colour = uint8_t(1 - computer_colour);
  f.Couleurordi->SetCaption(computer_colour_text(&f, computer_colour == 1 ? BLACK : WHITE));
  std::memcpy(board, shown_board, sizeof board);
  computer_to_move = 1;
  run_game_loop(&f);
}


void Navigation::build_navigation() {
  TForm1& f = form();
  const struct {
    TSpeedButton** button;
    const char *name, *caption, *hint;
  } nav[] = {{&SpeedButton4, "SpeedButton4", "|◀", "Revenir au début"},
             {&SpeedButton1, "SpeedButton1", "◀", "Reculer d'un coup"},
             {&SpeedButton2, "SpeedButton2", "▶", "Avancer d'un coup"},
             {&SpeedButton5, "SpeedButton5", "▶|", "Aller à la fin"},
             {&SpeedButton3, "SpeedButton3", "⇅", "Inverser le damier"}};
  int x = 4;
  for (const auto& n : nav) {
    *n.button = new TSpeedButton(f.Liste, n.name, {x, 440, 46, 32}, n.caption);
    (*n.button)->SetHint(n.hint);
    x += 50;
  }
  SpeedButton3->OnClick = on(&TForm1::Inverser);
  SpeedButton1->OnClick = Reprendrecoups1->OnClick = on(&TForm1::reprise);
  SpeedButton2->OnClick = Avancercoups1->OnClick = on(&TForm1::avancer);
  SpeedButton4->OnClick = Reveniraudbut1->OnClick = on(&TForm1::revenir_debut);
  SpeedButton5->OnClick = Allerlafin1->OnClick = on(&TForm1::Aller_fin);
  f.ListBox1->OnDblClick = on(&TForm1::revenir_n);
  Inverserlesjoueurs1->OnClick = on(&TForm1::inverser_joueurs);
}
