// The opening-list editors TForm2 (White) and TForm3 (Black).
#pragma once
#include "vcl.h"

class TOpeningEditor : public TForm {
 public:
  // list_file: the list in the program folder; suffix: its name in a library ("_b.ouv").
  TOpeningEditor(const char* name, const char* caption, const char* box_caption, const char* list_file,
                 const char* suffix);
  TGroupBox* Fiche_Ouvertures;
  TEdit* Nouvelle_Ouverture;
  TButton *Valide_Ouverture, *Effacer;
  TListBox* Liste_Ouvertures;  // sorted: also the engine's opening book
  TBitBtn *BitBtn1, *BitBtn2, *BitBtn3;

  const char* const list_file;
  const char* const library_suffix;

  // Fiche_Ouvertures shown, the list reloaded from its file, the window shown.
  void open_editor();

  void Valide_OuvertureClick(TObject* Sender);
  void EffacerClick(TObject* Sender);
  void Liste_OuverturesClick(TObject* Sender);
  void BitBtn1Click(TObject* Sender);
  void BitBtn2Click(TObject* Sender);

 private:
  TOpeningEditor& other() const;
  bool save_library(const std::string& library);
  void back_to_play();
};

class TForm2 : public TOpeningEditor {
 public:
  TForm2() : TOpeningEditor("Form2", "White", "Ouvertures (Blancs)", "Ouvert_b.ouv", "_b.ouv") {}
};

class TForm3 : public TOpeningEditor {
 public:
  TForm3() : TOpeningEditor("Form3", "Black", "Ouvertures (Noirs)", "Ouvert_n.ouv", "_n.ouv") {}
};

extern TForm2* Form2;
extern TForm3* Form3;
