// The two clocks: the one-second timer, the thinking side's clock, reset and pause.
#pragma once
#include <cstdint>

#include "board.h"
#include "form_part.h"

struct Clocks : FormPart<Clocks> {
  TMenuItem *Pause2 = nullptr, *Horlogeszro1 = nullptr;
  TTimer Timer1{1000};
  // Play has begun and the turns' start times are set: before that (behind the start-up's boxes)
  // the timer has nothing to show.
  bool clocks_started = false;

  void ajouter_temps(TObject* Sender);
  void Horlogeszro1Click(TObject* Sender);
  void Pause2Click(TObject* Sender);
  void write_clock_labels(Side side, bool leading_zero);

  void build_clocks();
};

void set_thinking_clock(TForm1* form, int32_t seconds);
// The game ends at the position shown: both clocks stop.
void stop_clocks_at_game_end();
// Play goes on after a game has ended: both clocks run again from their totals.
void restart_stopped_clocks();
// A new, loaded or continued game: nothing of an ended one holds the clocks.
void forget_game_end();
// A step in the record: the clocks stand still on the position where the game ended.
void clocks_follow_recorded_position();
