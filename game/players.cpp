// The players and their ratings.
#include "main_window.h"

void Players::build_players() {
  TForm1& f = form();
  Nouveau_joueur = hidden(new TPanel(&f, "Nouveau_joueur", {100, 140, 320, 220}));
  new TLabel(Nouveau_joueur, "Label_joueur", {10, 12, 300, 20}, "Nom du nouveau joueur :");
  Joueur = new TEdit(Nouveau_joueur, "Joueur", {10, 34, 300, 24});
  RadioGroup3 = new TGroupBox(Nouveau_joueur, "RadioGroup3", {10, 66, 300, 100}, "Classement de départ");
  K1600 = new TRadioButton(RadioGroup3, "K1600", {12, 20, 200, 22}, "1600 : débutant");
  K1700 = new TRadioButton(RadioGroup3, "K1700", {12, 44, 200, 22}, "1700 : joueur de club");
  K1800 = new TRadioButton(RadioGroup3, "K1800", {12, 68, 200, 22}, "1800 : joueur confirmé");
  K1800->SetChecked(true);
  BitBtn22 = new TBitBtn(Nouveau_joueur, "BitBtn22", {50, 176, 100, 30}, "", bkOK);
  BitBtn23 = new TBitBtn(Nouveau_joueur, "BitBtn23", {170, 176, 100, 30}, "", bkCancel);

  Efface_j = hidden(new TPanel(&f, "Efface_j", {100, 100, 320, 300}));
  new TLabel(Efface_j, "Label_efface", {10, 10, 300, 20}, "Joueur à effacer :");
  ListBox15 = new TListBox(Efface_j, "ListBox15", {10, 32, 300, 180});
  joueur_efface = new TEdit(Efface_j, "joueur_efface", {10, 220, 300, 24});
  BitBtn20 = new TBitBtn(Efface_j, "BitBtn20", {50, 256, 100, 30}, "", bkOK);
  BitBtn21 = new TBitBtn(Efface_j, "BitBtn21", {170, 256, 100, 30}, "", bkCancel);

  Joueurs = hidden(new TPanel(&f, "Joueurs", {100, 160, 320, 160}));
  new TLabel(Joueurs, "Label_blancs", {10, 16, 80, 20}, "Blancs :");
  Edit2 = new TEdit(Joueurs, "Edit2", {90, 12, 220, 24});
  new TLabel(Joueurs, "Label_noirs", {10, 52, 80, 20}, "Noirs :");
  Edit3 = new TEdit(Joueurs, "Edit3", {90, 48, 220, 24});
  OKjoueur = new TBitBtn(Joueurs, "OKjoueur", {50, 110, 100, 30}, "", bkOK);
  Cancel_joueurs = new TBitBtn(Joueurs, "Cancel_joueurs", {170, 110, 100, 30}, "", bkCancel);
}

// The players' ratings after a rated match: the players' lists and "points.dat" join later.
void rating_update(TForm1*, int) {}
