// The two clocks: the one-second timer, the thinking side's clock, reset and pause.
#include <string>

#include "think.h"
#include "game_record.h"
#include "main_window.h"

namespace {
// Keeps each side's time and shows it on the 2D and 3D clocks. The timer advances the clock of a
// side the computer is not playing for, while set_thinking_clock stores and shows the time handed
// to it. Both split seconds into minutes and seconds before writing the labels. clocks_stopped and
// game_end_ply tie the stop to the ply where the game ended.
std::string seconds_text(int32_t s, bool leading_zero) {
  std::string text = std::to_string(s);
  if (leading_zero && s >= 0 && s < 10) text.insert(text.begin(), '0');
  return text;
}

// A side's shown clock from its value in seconds.
void split_clock(Side side, int32_t value) {
  // 125 seconds become 2 minutes and 5 seconds.
  int32_t minutes = value / 60, seconds = value - 60 * minutes;
  (side == BLACK ? clock_black_min : clock_white_min) = minutes;
  (side == BLACK ? clock_black_sec : clock_white_sec) = seconds;
}
}  // namespace

void Clocks::write_clock_labels(Side side, bool leading_zero) {
  bool black = side == BLACK;
  std::string min = std::to_string(black ? clock_black_min : clock_white_min);
  std::string sec = seconds_text(black ? clock_black_sec : clock_white_sec, leading_zero);
  TForm1& f = form();
  (black ? f.minnoir : f.minblanc)->SetCaption(min);
  (black ? f.minnoir3d : f.minblanc3d)->SetCaption(min);
  (black ? f.secnoir : f.secblanc)->SetCaption(sec);
  (black ? f.secnoir3d : f.secblanc3d)->SetCaption(sec);
}

void Clocks::ajouter_temps(TObject*) {
  if (computer_to_move == 1 || !clocks_started || clocks_stopped) return;
  Side side = side_to_move == BLACK ? BLACK : WHITE;
  // The stored total is not changed by a tick: 100 stored and 7 seconds since the turn began show
  // 107.
  int32_t value = side == BLACK ? clock_black + clock_seconds() - turn_start_black
                                : clock_white + clock_seconds() - turn_start_white;
  live_clock = value;
  (side == BLACK ? live_clock_black : live_clock_white) = value;
  split_clock(side, value);
  write_clock_labels(side, true);
}

void set_thinking_clock(TForm1* f, int32_t t) {
  // While pondering, neither the stored time nor the labels change.
  if (pondering != 0) return;
  Side side = side_to_move == BLACK ? BLACK : WHITE;
  (side == BLACK ? clock_black : clock_white) = t;
  split_clock(side, t);
  f->write_clock_labels(side, true);
}

void stop_clocks_at_game_end() {
  clocks_stopped = 1;
  game_end_ply = game_ply;
}

void restart_stopped_clocks() {
  // Read before forget_game_end clears it. The turns then start now, so that the stopped time is
  // not charged.
  const bool stopped = clocks_stopped;
  forget_game_end();
  if (stopped) turn_start_white = turn_start_black = clock_seconds();
}

void forget_game_end() {
  clocks_stopped = 0;
  // No ply is -1, so no recorded position matches.
  game_end_ply = -1;
}

// After an end at ply 40, going back to 39 lets the clocks run, and returning to 40 stops them.
void clocks_follow_recorded_position() { clocks_stopped = game_ply == game_end_ply; }

void Clocks::Horlogeszro1Click(TObject*) {
  clock_white = clock_black = 0;
  clock_white_min = clock_white_sec = clock_black_min = clock_black_sec = 0;
  match_state = 0;
  turn_start_white = turn_start_black = clock_seconds();
  TForm1& f = form();
  for (TLabel* l : {f.minnoir, f.secnoir, f.minblanc, f.secblanc, f.minnoir3d, f.secnoir3d, f.minblanc3d, f.secblanc3d})
    l->SetCaption("0");
}

void Clocks::Pause2Click(TObject*) {
  // The timer's own state decides, and the check mark follows it.
  if (Timer1.Enabled()) {
    Timer1.SetEnabled(false);
    Pause2->SetChecked(true);
  } else {
    turn_start_white = turn_start_black = clock_seconds();
    Timer1.SetEnabled(true);
    Pause2->SetChecked(false);
  }
}

void Clocks::build_clocks() {
  Timer1.OnTimer = on(&TForm1::ajouter_temps);
  Timer1.Start();
  Horlogeszro1->OnClick = on(&TForm1::Horlogeszro1Click);
  Pause2->OnClick = on(&TForm1::Pause2Click);
}
