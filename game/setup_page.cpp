// The set-up page "Probleme".
#include "main_window.h"

void SetupPage::build_setup_page() {
  Probleme = hidden(new TGroupBox(Probleme0, "Probleme", {4, 4, 248, 470}, "PLACEZ LES PIONS"));
  const char* chooser[] = {"SpeedButton10", "SpeedButton11", "SpeedButton12", "SpeedButton13", "SpeedButton14"};
  TSpeedButton** choosers[] = {&SpeedButton10, &SpeedButton11, &SpeedButton12, &SpeedButton13, &SpeedButton14};
  for (int i = 0; i < 5; ++i) *choosers[i] = new TSpeedButton(Probleme, chooser[i], {6 + 45 * i, 22, 44, 44});
  Piontemoin = new TImage(Probleme, "Piontemoin", {95, 74, 48, 48});
  Piontemoin->SetHint("Indique le type pion sélectionné");
  vider1 = new TButton(Probleme, "vider1", {10, 132, 218, 28}, "Vider le damier");
  remplir1 = new TButton(Probleme, "remplir1", {10, 166, 218, 28}, "Remplir le damier");
  Bas_Haut = new TPanel(Probleme, "Bas_Haut", {10, 210, 218, 28}, "Blancs:Bas->Haut");
  Couleurordi = new TPanel(Probleme, "Couleurordi", {10, 244, 218, 28}, "Ordinateur noir");
  Couleurjoue = new TPanel(Probleme, "Couleurjoue", {10, 278, 218, 28}, "Joueur joue");
  Blancs = new TEdit(Probleme, "Blancs", {10, 326, 218, 24});
  Noirs = new TEdit(Probleme, "Noirs", {10, 356, 218, 24});
  Blancs->ReadOnly = Noirs->ReadOnly = true;
  remplir1->OnClick = on(&TForm1::remplir);
}
