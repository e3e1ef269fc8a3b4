// The playing levels (menu "Niveau", the panel "Autre") and the size of the transposition tables.
#pragma once
#include "form_part.h"

struct Levels : FormPart<Levels> {
  TMenuItem *Niveau1 = nullptr, *Dbutant1 = nullptr, *Niveau01 = nullptr, *Niveau02 = nullptr, *Niveau03 = nullptr,
            *Niveau04 = nullptr, *Niveau05 = nullptr, *Niveau06 = nullptr, *Niveau07 = nullptr, *Niveau081 = nullptr,
            *XSpecial1 = nullptr, *N150coupsen3mn1 = nullptr, *N250coupsen5mn1 = nullptr,
            *N350coupsen10mn1 = nullptr, *N450coupsen30mn1 = nullptr, *N550coupsen1h1 = nullptr,
            *N650coupsen2h1 = nullptr, *N7longlong1 = nullptr, *N8Autre1 = nullptr;
  TMenuItem *Tailledestablesdetransposition1 = nullptr, *N0Mo1 = nullptr, *N07Mo1 = nullptr, *N15Mo1 = nullptr,
            *N3Mo1 = nullptr, *N5Mo1 = nullptr, *N10Mo1 = nullptr, *N15Mo2 = nullptr, *N30Mo1 = nullptr;

  // "Autre": 30 moves in a number of minutes.
  TPanel* Panel9 = nullptr;
  TLabel* N50coupsen = nullptr;
  TEdit* Nbminutes = nullptr;
  TBitBtn *BitBtn24 = nullptr, *BitBtn25 = nullptr;

  void build_levels();
};

// The menu item of a level number (0 to 8, 11 to 18), or nullptr.
TMenuItem* level_item(TForm1* form, int level);
void clear_level_checks(TForm1* form);
