// Moving through the game record: the menu "Edition" and the buttons under the move list; the
// side swap.
#pragma once
#include "form_part.h"

struct Navigation : FormPart<Navigation> {
  TMenuItem *Edition1 = nullptr, *Reprendrecoups1 = nullptr, *Avancercoups1 = nullptr, *Reveniraudbut1 = nullptr,
            *Allerlafin1 = nullptr;
  TMenuItem* Inverserlesjoueurs1 = nullptr;
  // Under the move list: to the start, back, forward, to the end, flip the board.
  TSpeedButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr,
               *SpeedButton5 = nullptr;

  void reprise(TObject* Sender);        // one half-move back
  void avancer(TObject* Sender);        // one half-move forward
  void revenir_debut(TObject* Sender);  // to the start
  void Aller_fin(TObject* Sender);      // to the end of the record
  void revenir_n(TObject* Sender);      // to the move of the selected line
  // The computer takes the side to move: inverser_joueurs also ends a rated match, the new-game
  // dialog calls inverser_joueurs1 alone. Neither comes back while the program runs.
  void inverser_joueurs(TObject* Sender);
  void inverser_joueurs1(TObject* Sender);

  void build_navigation();
};
