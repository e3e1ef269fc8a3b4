// The set-up page "Probleme": placing pieces, emptying and filling the board, the direction of
// play, the computer's colour and the static evaluations.
#pragma once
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

  void build_setup_page();
};
