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

  void build_navigation();
};
