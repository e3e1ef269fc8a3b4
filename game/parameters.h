// The menu "Paramétrage" and its evaluation parameters: changing, loading and saving them.
#pragma once
#include "form_part.h"

struct Parameters : FormPart<Parameters> {
  TMenuItem *Ouvertures1 = nullptr;  // the menu "Paramétrage"
  TMenuItem *Changerlesparamtres1 = nullptr, *Chargerdesparamtres1 = nullptr, *Sauverlesparamtres1 = nullptr;

  void build_parameters();
};
