// Options kept as check marks of the menu "Options", and the choice of who plays.
#pragma once
#include "form_part.h"

struct Options : FormPart<Options> {
  // All items start null and must be assigned before build_options runs.
  TMenuItem *Options1 = nullptr, *Numroterlescase1 = nullptr, *Alphabeticalnumber1 = nullptr,
            *Rflexionsurtempsadverse1 = nullptr, *Arretrflexionparclicsouris1 = nullptr,
            *Indicationdesmouvements1 = nullptr, *Bipchaquecoup1 = nullptr, *Bipchaquecoup2 = nullptr,
            *Commentaires1 = nullptr;
  // These two are linked: choosing the second clears the first, and both handlers also set
  // vs_computer.
  TMenuItem *Humaincontrehumain1 = nullptr, *Ordinateurcontreordinateur1 = nullptr;

  // The handler of Humaincontrehumain1, despite its name.
  void Ordinateur(TObject* Sender);
  void Ordinateurcontreordinateur1Click(TObject* Sender);
  void Rflexionsurtempsadverse1Click(TObject* Sender);
  void Arretrflexionparclicsouris1Click(TObject* Sender);
  void Indicationdesmouvements1Click(TObject* Sender);
  void Bipchaquecoup2Click(TObject* Sender);
  void Commentaires1Click(TObject* Sender);

  // Connects the items to their handlers; it creates no items.
  void build_options();
};
