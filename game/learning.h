// Learning: a series of games of the computer against itself, with the question "Apprendre ?".
#pragma once
#include "form_part.h"

struct Learning : FormPart<Learning> {
  TMenuItem *Apprentissage1 = nullptr, *Lancerunesession1 = nullptr, *Arrterlasession1 = nullptr,
            *Chargerdesleons1 = nullptr;

  TPanel *Learn = nullptr, *Patientez = nullptr;
  TButton *Learn_yes = nullptr, *Learn_no = nullptr;

  void build_learning();
};

// A learning series analyses each finished game before the next.
void analyse_learning_game(TForm1* form);
