// The other six windows of the program: the opening-list editors TForm2 (White) and TForm3
// (Black), the analysis window TForm4, and the parameter windows TForm5 to TForm7.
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

class TForm4 : public TForm {
 public:
  TForm4();
  TListBox* ListBox1;  // the analysis report
  TBitBtn *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;
};

class TForm5 : public TForm {
 public:
  TForm5() : TForm("Form5", "Paramètres", 760, 560) {}
};

class TForm6 : public TForm {
 public:
  TForm6() : TForm("Form6", "Paramètres 12x12", 400, 300) {}
};

class TForm7 : public TForm {
 public:
  TForm7() : TForm("Form7", "Paramètres 10x10", 400, 300) {}
};

extern TForm2* Form2;
extern TForm3* Form3;
extern TForm4* Form4;
extern TForm5* Form5;
extern TForm6* Form6;
extern TForm7* Form7;
