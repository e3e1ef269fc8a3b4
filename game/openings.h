// The opening lists: the active books and the two lists' editors.
#pragma once
#include "form_part.h"

struct Openings : FormPart<Openings> {
  TMenuItem *Bibliothquesactives1 = nullptr, *Changerbibliothqueouvertures1 = nullptr,
            *Ouverturespourlesblancs1 = nullptr, *Ouverturespourlesnoirs1 = nullptr;

  void Bibliothquesactives1Click(TObject* Sender);

  void build_openings();
};
