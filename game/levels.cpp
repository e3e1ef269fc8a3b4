// The playing levels and the size of the transposition tables.
#include "main_window.h"

void Levels::build_levels() {
  TForm1& f = form();
  Panel9 = hidden(new TPanel(&f, "Panel9", {110, 220, 300, 90}));
  N50coupsen = new TLabel(Panel9, "N50coupsen", {10, 16, 110, 22}, "30 coups en : ");
  Nbminutes = new TEdit(Panel9, "Nbminutes", {124, 12, 60, 24}, "3");
  new TLabel(Panel9, "Label_mn", {190, 16, 40, 22}, "mn");
  BitBtn24 = new TBitBtn(Panel9, "BitBtn24", {40, 50, 100, 30}, "", bkOK);
  BitBtn25 = new TBitBtn(Panel9, "BitBtn25", {160, 50, 100, 30}, "", bkCancel);
}

TMenuItem* level_item(TForm1* f, int level) {
  switch (level) {
    case 0: return f->Dbutant1;
    case 1: return f->Niveau01;
    case 2: return f->Niveau02;
    case 3: return f->Niveau03;
    case 4: return f->Niveau04;
    case 5: return f->Niveau05;
    case 6: return f->Niveau06;
    case 7: return f->Niveau07;
    case 8: return f->Niveau081;
    case 11: return f->N150coupsen3mn1;
    case 12: return f->N250coupsen5mn1;
    case 13: return f->N350coupsen10mn1;
    case 14: return f->N450coupsen30mn1;
    case 15: return f->N550coupsen1h1;
    case 16: return f->N650coupsen2h1;
    case 17: return f->N7longlong1;
    case 18: return f->N8Autre1;
    default: return nullptr;
  }
}

void clear_level_checks(TForm1* f) {
  for (int level = 0; level <= 18; ++level)
    if (TMenuItem* m = level_item(f, level)) m->SetChecked(false);
}
