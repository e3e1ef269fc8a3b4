// The two clocks: the one-second timer, the thinking side's clock, reset and pause.
#pragma once
#include <cstdint>

#include "board.h"
#include "form_part.h"

struct Clocks : FormPart<Clocks> {
  TMenuItem *Pause2 = nullptr, *Horlogeszro1 = nullptr;
  TTimer Timer1{1000};

  void ajouter_temps(TObject* Sender);
  void Horlogeszro1Click(TObject* Sender);
  void Pause2Click(TObject* Sender);
  void write_clock_labels(Side side, bool leading_zero);

  void build_clocks();
};

void set_thinking_clock(TForm1* form, int32_t seconds);
