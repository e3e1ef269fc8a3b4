// Options kept as check marks of menu items, and the about panel.
#include "main_window.h"
#include "think.h"

uint8_t vs_computer = 1;

namespace {
void toggle(TMenuItem* m) { m->SetChecked(!m->Checked()); }
}  // namespace

void TForm1::Ordinateur(TObject*) {
  toggle(Humaincontrehumain1);
  vs_computer = 1 - vs_computer;
}

void TForm1::Ordinateurcontreordinateur1Click(TObject*) {
  toggle(Ordinateurcontreordinateur1);
  Humaincontrehumain1->SetChecked(false);
  vs_computer = 1;
}

void TForm1::Rflexionsurtempsadverse1Click(TObject*) { toggle(Rflexionsurtempsadverse1); }
void TForm1::Arretrflexionparclicsouris1Click(TObject*) { toggle(Arretrflexionparclicsouris1); }
void TForm1::Indicationdesmouvements1Click(TObject*) { toggle(Indicationdesmouvements1); }
void TForm1::Bipchaquecoup2Click(TObject*) { toggle(Bipchaquecoup2); }
void TForm1::Commentaires1Click(TObject*) { toggle(Commentaires1); }

void TForm1::Bibliothquesactives1Click(TObject*) {
  toggle(Bibliothquesactives1);
  use_book = 1 - use_book;
}

void TForm1::Apropos1Click(TObject*) { Panel8->Show(); }

void TForm1::BitBtn6Click(TObject* Sender) {
  Panel8->Hide();
  placer_pions(Sender);
}
