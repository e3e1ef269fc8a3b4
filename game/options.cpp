// Options kept as check marks of menu items, and the choice of who plays.
#include "main_window.h"

namespace {
// The check mark is itself the stored option; there is no second variable to keep in step for the
// items that use only this.
void toggle(TMenuItem* m) { m->SetChecked(!m->Checked()); }
}  // namespace

// Expects the menu items to exist already, since each pointer is dereferenced.
void Options::build_options() {
  Numroterlescase1->OnClick = on(&TForm1::numerotation);
  Humaincontrehumain1->OnClick = on(&TForm1::Ordinateur);
  Ordinateurcontreordinateur1->OnClick = on(&TForm1::Ordinateurcontreordinateur1Click);
  Rflexionsurtempsadverse1->OnClick = on(&TForm1::Rflexionsurtempsadverse1Click);
  Arretrflexionparclicsouris1->OnClick = on(&TForm1::Arretrflexionparclicsouris1Click);
  Indicationdesmouvements1->OnClick = on(&TForm1::Indicationdesmouvements1Click);
  Bipchaquecoup2->OnClick = on(&TForm1::Bipchaquecoup2Click);
  Commentaires1->OnClick = on(&TForm1::Commentaires1Click);
}

void Options::Ordinateur(TObject*) {
  toggle(Humaincontrehumain1);
  // vs_computer is flipped rather than derived from the mark, so mark and value must enter in
  // step: checked goes with 0, unchecked with 1.
  vs_computer = 1 - vs_computer;
}

void Options::Ordinateurcontreordinateur1Click(TObject*) {
  toggle(Ordinateurcontreordinateur1);
  // Unchecked and 1 are set together, whichever way the mark above went, which keeps the pairing
  // that Ordinateur relies on.
  Humaincontrehumain1->SetChecked(false);
  vs_computer = 1;
}

void Options::Rflexionsurtempsadverse1Click(TObject*) { toggle(Rflexionsurtempsadverse1); }
void Options::Arretrflexionparclicsouris1Click(TObject*) { toggle(Arretrflexionparclicsouris1); }
void Options::Indicationdesmouvements1Click(TObject*) { toggle(Indicationdesmouvements1); }
void Options::Bipchaquecoup2Click(TObject*) { toggle(Bipchaquecoup2); }
void Options::Commentaires1Click(TObject*) { toggle(Commentaires1); }

