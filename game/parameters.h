// The menu "Paramétrage" and its evaluation parameters: changing, loading and saving them.
#pragma once
#include "form_part.h"

struct Parameters : FormPart<Parameters> {
  TMenuItem *Ouvertures1 = nullptr;  // the menu "Paramétrage"
  TMenuItem *Changerlesparamtres1 = nullptr, *Chargerdesparamtres1 = nullptr, *Sauverlesparamtres1 = nullptr;

  // The parameter window, filled from the engine's tables; it stays open beside the game.
  void Changer1Click(TObject* Sender);
  // The window's OK: hidden, its fields read back into the tables.
  void parametreOKClick(TObject* Sender);
  void Sauverlesparamtres1Click(TObject* Sender);
  void Chargerdesparamtres1Click(TObject* Sender);

  void build_parameters();
};
