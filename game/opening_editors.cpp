// The opening-list editors.
#include "opening_editors.h"

TForm2* Form2 = nullptr;
TForm3* Form3 = nullptr;

TOpeningEditor::TOpeningEditor(const char* name, const char* caption, const char* box_caption)
    : TForm(name, caption, 800, 560) {
  Maximized = true;
  Fiche_Ouvertures = new TGroupBox(this, "Fiche_Ouvertures", {8, 8, 784, 544}, box_caption);
  Nouvelle_Ouverture = new TEdit(Fiche_Ouvertures, "Nouvelle_Ouverture", {12, 24, 760, 24});
  Valide_Ouverture = new TButton(Fiche_Ouvertures, "Valide_Ouverture", {12, 56, 120, 28}, "Ajouter");
  Effacer = new TButton(Fiche_Ouvertures, "Effacer", {140, 56, 120, 28}, "Effacer");
  Liste_Ouvertures = new TListBox(Fiche_Ouvertures, "Liste_Ouvertures", {12, 92, 760, 400});
  Liste_Ouvertures->SetSorted(true);
  TFont fixed;
  fixed.Name = "Courier New";
  fixed.Size = 9;
  Liste_Ouvertures->SetFont(fixed);
  Nouvelle_Ouverture->SetFont(fixed);
  BitBtn1 = new TBitBtn(Fiche_Ouvertures, "BitBtn1", {12, 502, 140, 30}, "Enregistrer");
  BitBtn2 = new TBitBtn(Fiche_Ouvertures, "BitBtn2", {160, 502, 140, 30}, "", bkCancel);
  BitBtn3 = new TBitBtn(Fiche_Ouvertures, "BitBtn3", {308, 502, 200, 30}, "Construire et enregistrer");
  BitBtn3->Hide();
}
