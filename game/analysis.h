// Analysis of a game: the menu "Analyse", the page "Calcul" with the search lists, and the
// analysis list.
#pragma once
#include "form_part.h"

struct Analysis : FormPart<Analysis> {
  TMenuItem *Analyse2 = nullptr, *Dbuteruneanalyse1 = nullptr, *Arrtercettephase1 = nullptr,
            *Terminerlanalyse1 = nullptr;

  // The page "Calcul": the search information and the root moves.
  TTabSheet* Calcul = nullptr;
  TListBox *ListBox2 = nullptr, *ListBox5 = nullptr;
  TButton *Button9 = nullptr, *Button10 = nullptr, *Button11 = nullptr, *Button12 = nullptr, *Button13 = nullptr;

  TPanel* Panel17 = nullptr;
  TListBox* ListBox6 = nullptr;

  void build_analysis();
};
