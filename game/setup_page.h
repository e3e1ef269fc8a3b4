// The set-up page "Probleme": placing pieces, emptying and filling the board, the direction of
// play, the computer's colour and the static evaluations.
#pragma once
#include "board.h"
#include "form_part.h"

struct SetupPage : FormPart<SetupPage> {
  TMenuItem* Installeruneposition1 = nullptr;
  TTabSheet* Probleme0 = nullptr;
  TGroupBox* Probleme = nullptr;
  TSpeedButton *SpeedButton10 = nullptr, *SpeedButton11 = nullptr, *SpeedButton12 = nullptr,
               *SpeedButton13 = nullptr, *SpeedButton14 = nullptr;
  TImage* Piontemoin = nullptr;
  TButton *vider1 = nullptr, *remplir1 = nullptr;
  TPanel *Bas_Haut = nullptr, *Couleurordi = nullptr, *Couleurjoue = nullptr;
  TEdit *Blancs = nullptr, *Noirs = nullptr;

  // The set-up toggle: set-up mode on when it is off, off when it is on.
  void Entrerpositionclick(TObject* Sender);
  void Installeruneposition1Click(TObject* Sender);
  // The page guards, before and after a change of page of Onglet.
  void OngletChanging(TObject* Sender, bool& AllowChange);
  void OngletChange(TObject* Sender);
  void SpeedButton10Click(TObject* Sender);
  void SpeedButton11Click(TObject* Sender);
  void SpeedButton12Click(TObject* Sender);
  void SpeedButton13Click(TObject* Sender);
  void SpeedButton14Click(TObject* Sender);
  void vider(TObject* Sender);
  void Change_dir(TObject* Sender);
  void Change_couleur(TObject* Sender);
  void Couleur_joue(TObject* Sender);

  void build_setup_page();

 private:
  void choose_setup_piece(PieceCode code);
};

// The position on the board becomes entry 0 of an empty record: the game set up starts there.
void start_record_at_setup_position(TForm1* form);
// "Eval stat" of both sides into Blancs and Noirs: the static evaluation, halved.
void show_static_evaluations(TForm1* form);
// The chooser buttons' pictures from "Images1".
void load_chooser_glyphs(TForm1* form);
