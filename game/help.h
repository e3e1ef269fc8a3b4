// The menu "Aide": the guide, the rules and the about panel.
#pragma once
#include "form_part.h"

struct Help : FormPart<Help> {
  TMenuItem *Aide1 = nullptr, *Guide1 = nullptr, *Rgles1 = nullptr, *Apropos1 = nullptr;

  // The about panel.
  TPanel* Panel8 = nullptr;
  TLabel *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label9 = nullptr, *Label77 = nullptr;
  TImage* Image1 = nullptr;
  TBitBtn* BitBtn6 = nullptr;

  void Guide1Click(TObject* Sender);
  void Rgles1Click(TObject* Sender);
  void Apropos1Click(TObject* Sender);
  void BitBtn6Click(TObject* Sender);

  void build_about_panel();
};

// Opens the guide of the checked language at its contents page (the English one for the
// languages without a guide of their own).
void open_help_contents();
