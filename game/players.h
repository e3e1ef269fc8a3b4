// The players: a new player, erasing a player, changing the names, and the ratings after a
// rated match.
#pragma once
#include "form_part.h"

struct Players : FormPart<Players> {
  TMenuItem *Joueurs1 = nullptr, *Match21 = nullptr, *Effacerunjoueur1 = nullptr, *Changerlesnoms1 = nullptr;

  TPanel* Nouveau_joueur = nullptr;
  TEdit* Joueur = nullptr;
  TGroupBox* RadioGroup3 = nullptr;
  TRadioButton *K1600 = nullptr, *K1700 = nullptr, *K1800 = nullptr;
  TBitBtn *BitBtn22 = nullptr, *BitBtn23 = nullptr;
  TPanel* Efface_j = nullptr;
  TListBox* ListBox15 = nullptr;
  TEdit* joueur_efface = nullptr;
  TBitBtn *BitBtn20 = nullptr, *BitBtn21 = nullptr;
  TPanel* Joueurs = nullptr;
  TEdit *Edit2 = nullptr, *Edit3 = nullptr;
  TBitBtn *OKjoueur = nullptr, *Cancel_joueurs = nullptr;

  void build_players();
};

// The players' ratings after a rated match.
void rating_update(TForm1* form, int result);
