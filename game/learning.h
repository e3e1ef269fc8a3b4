// Learning: the final position of an analysed game taught to the engine and kept in a learning
// file, learning files loaded back, and series of games of the computer against itself with the
// question "Apprendre ?".
#pragma once
#include <cstdint>

#include "form_part.h"

struct Learning : FormPart<Learning> {
  TMenuItem *Apprentissage1 = nullptr, *Lancerunesession1 = nullptr, *Arrterlasession1 = nullptr,
            *Chargerdesleons1 = nullptr;

  TPanel *Learn = nullptr, *Patientez = nullptr;
  TButton *Learn_yes = nullptr, *Learn_no = nullptr;

  uint8_t session_active = 0;  // a learning series runs: read by the game end and the analysis

  void Apprendreposition1Click(TObject* Sender);
  void Learn_noClick(TObject* Sender);
  void Lancerunesession1Click(TObject* Sender);
  void Arrterlasession1Click(TObject* Sender);
  void Chargerdesleons1Click(TObject* Sender);

  void build_learning();
};

// A learning series analyses each finished game before the next.
void analyse_learning_game(TForm1* form);
// The final position is worth learning: more than 20 half-moves, and material (men 3, kings 1)
// within 2 of even.
bool worth_learning();
