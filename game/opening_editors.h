// The opening-list editors TForm2 (White) and TForm3 (Black).
#pragma once
#include "vcl.h"

class TOpeningEditor : public TForm {
 public:
  TOpeningEditor(const char* name, const char* caption, const char* box_caption);
  TGroupBox* Fiche_Ouvertures;
  TEdit* Nouvelle_Ouverture;
  TButton *Valide_Ouverture, *Effacer;
  TListBox* Liste_Ouvertures;  // sorted: also the engine's opening book
  TBitBtn *BitBtn1, *BitBtn2, *BitBtn3;
};

class TForm2 : public TOpeningEditor {
 public:
  TForm2() : TOpeningEditor("Form2", "White", "Ouvertures (Blancs)") {}
};

class TForm3 : public TOpeningEditor {
 public:
  TForm3() : TOpeningEditor("Form3", "Black", "Ouvertures (Noirs)") {}
};

extern TForm2* Form2;
extern TForm3* Form3;
