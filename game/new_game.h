// A new game: the dialog "Nouveau" (training, rated match, human against human) and the new game
// from the initial position that the start-up, the analysis, the import and the set-up page share.
#pragma once
#include <string>

#include "form_part.h"

struct NewGame : FormPart<NewGame> {
  TMenuItem* Nouveau2 = nullptr;

  TPageControl* Nouvelle_partie = nullptr;
  TTabSheet *Entrainement = nullptr, *Match1 = nullptr, *Humain = nullptr;
  TLabel *Label15 = nullptr, *Label16 = nullptr, *Label17 = nullptr, *Label18 = nullptr, *Label19 = nullptr,
         *Nom_blancs = nullptr, *Nom_noirs = nullptr;
  TEdit *Joueur0 = nullptr, *Joueur1 = nullptr, *Joueur2 = nullptr, *Joueur3 = nullptr;
  TListBox *ListBox8 = nullptr, *ListBox9 = nullptr, *ListBox10 = nullptr, *ListBox11 = nullptr,
           *ListBox12 = nullptr, *ListBox13 = nullptr, *ListBox14 = nullptr;
  TGroupBox *Choixcouleur1 = nullptr, *RadioGroup2 = nullptr;
  TRadioButton *Tovalune_noir = nullptr, *Tovalune_blanc = nullptr, *Tovalune_noir1 = nullptr,
               *Tovalune_blanc1 = nullptr;
  TButton* RamenerTovalune = nullptr;
  TBitBtn *BitBtn15 = nullptr, *BitBtn16 = nullptr, *BitBtn17 = nullptr, *BitBtn18 = nullptr, *BitBtn19 = nullptr,
          *Annule_nouveau = nullptr;

  void remplir(TObject* Sender);

  // The dialog: its opening (Ctrl+N), the lists, the OK and Cancel buttons of its three tabs,
  // and the reset of the program's rating.
  void Nouveau2Click(TObject* Sender);
  void ListBox8Click(TObject* Sender);
  void ListBox9Click(TObject* Sender);
  void ListBox10Click(TObject* Sender);
  void ListBox11Click(TObject* Sender);
  void BitBtn15Click(TObject* Sender);
  void BitBtn16Click(TObject* Sender);
  void BitBtn17Click(TObject* Sender);
  void BitBtn18Click(TObject* Sender);
  void BitBtn19Click(TObject* Sender);
  void Annule_nouveauClick(TObject* Sender);
  void RamenerTovaluneClick(TObject* Sender);

  void build_new_game_dialog();

 private:
  void program_plays_black(const std::string& human);
  void program_plays_white(TObject* Sender, const std::string& human);
  bool named_like_the_program() const;
  // Whether the lists came from the files at the dialog's last opening: a rated match whose end
  // writes them back must not start from lists that the files did not give.
  bool lists_from_files_ = false;
};
