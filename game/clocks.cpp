// The two clocks: the one-second timer, the thinking side's clock, reset and pause.
#include <string>

#include "think.h"
#include "game_record.h"
#include "main_window.h"

int32_t turn_start_white = 0, turn_start_black = 0;
int32_t live_clock_white = 0, live_clock_black = 0, live_clock = 0;

namespace {
std::string seconds_text(int32_t s, bool leading_zero) {
  std::string text = std::to_string(s);
  if (leading_zero && s >= 0 && s < 10) text.insert(text.begin(), '0');
  return text;
}

// A side's shown clock from its value in seconds.
void split_clock(Side side, int32_t value) {
  int32_t minutes = value / 60, seconds = value - 60 * minutes;
  (side == BLACK ? clock_black_min : clock_white_min) = minutes;
  (side == BLACK ? clock_black_sec : clock_white_sec) = seconds;
}
}  // namespace

void TForm1::write_clock_labels(Side side, bool leading_zero) {
  bool black = side == BLACK;
  std::string min = std::to_string(black ? clock_black_min : clock_white_min);
  std::string sec = seconds_text(black ? clock_black_sec : clock_white_sec, leading_zero);
  (black ? minnoir : minblanc)->SetCaption(min);
  (black ? minnoir3d : minblanc3d)->SetCaption(min);
  (black ? secnoir : secblanc)->SetCaption(sec);
  (black ? secnoir3d : secblanc3d)->SetCaption(sec);
}

void TForm1::ajouter_temps(TObject*) {
  if (computer_to_move == 1) return;
  Side side = side_to_move == BLACK ? BLACK : WHITE;
  int32_t value = side == BLACK ? clock_black + clock_seconds() - turn_start_black
                                : clock_white + clock_seconds() - turn_start_white;
  live_clock = value;
  (side == BLACK ? live_clock_black : live_clock_white) = value;
  split_clock(side, value);
  write_clock_labels(side, true);
}

void set_thinking_clock(TForm1* f, int32_t t) {
  if (pondering != 0) return;
  Side side = side_to_move == BLACK ? BLACK : WHITE;
  (side == BLACK ? clock_black : clock_white) = t;
  split_clock(side, t);
  f->write_clock_labels(side, true);
}

void TForm1::Horlogeszro1Click(TObject*) {
  clock_white = clock_black = 0;
  clock_white_min = clock_white_sec = clock_black_min = clock_black_sec = 0;
  match_state = 0;
  turn_start_white = turn_start_black = clock_seconds();
  for (TLabel* l : {minnoir, secnoir, minblanc, secblanc, minnoir3d, secnoir3d, minblanc3d, secblanc3d})
    l->SetCaption("0");
}

void TForm1::Pause2Click(TObject*) {
  if (Timer1.Enabled()) {
    Timer1.SetEnabled(false);
    Pause2->SetChecked(true);
  } else {
    turn_start_white = turn_start_black = clock_seconds();
    Timer1.SetEnabled(true);
    Pause2->SetChecked(false);
  }
}
