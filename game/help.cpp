// The menu "Aide" and the about panel.
#include "intro_texts.h"
#include "main_window.h"

// The menu items must exist before this runs: they start as null and are not created here, yet
// their OnClick is set below.
void Help::build_about_panel() {
  TForm1& f = form();
  // The labels, image and button take Panel8 as their parent, not the window, so showing or hiding
  // the panel covers them all.
  Panel8 = hidden(new TPanel(&f, "Panel8", {60, 90, 400, 320}));
  Label5 = new TLabel(Panel8, "Label5", {10, 12, 380, 34}, "ARDENIX 3D");
  Label5->SetFont(font(20, true));
  Label5->SetAlignment(taCenter);
  Label6 = new TLabel(Panel8, "Label6", {10, 50, 380, 20}, "Version 6.20L");
  Label6->SetAlignment(taCenter);
  Image1 = new TImage(Panel8, "Image1", {20, 84, 120, 120});
  Label7 = new TLabel(Panel8, "Label7", {150, 84, 240, 40}, "Jeu de dames sur le damier de 64 cases.");
  Label9 = new TLabel(Panel8, "Label9", {150, 128, 240, 40}, "Moteur, damiers 2D et 3D, listes d'ouvertures.");
  Label77 = new TLabel(Panel8, "Label77", {150, 172, 240, 40}, "Merci aux joueurs qui ont testé le programme.");
  BitBtn6 = new TBitBtn(Panel8, "BitBtn6", {160, 272, 80, 30}, "", bkOK);

  Guide1->OnClick = on(&TForm1::Guide1Click);
  Rgles1->OnClick = on(&TForm1::Rgles1Click);
  Apropos1->OnClick = on(&TForm1::Apropos1Click);
  BitBtn6->OnClick = on(&TForm1::BitBtn6Click);
}

// The guide and the rules share the one HelpFile property, so each command sets it anew just
// before HelpCommand; otherwise the file opened last would come up again.
void open_help_contents() {
  Application->HelpFile = guide_help_file(Form1->checked_language());
  Application->HelpCommand(HELP_CONTENTS, 0);
}

void Help::Guide1Click(TObject*) { open_help_contents(); }

void Help::Rgles1Click(TObject*) {
  Application->HelpFile = rules_help_file(form().checked_language());
  Application->HelpCommand(HELP_CONTENTS, 0);
}

void Help::Apropos1Click(TObject*) { Panel8->Show(); }

void Help::BitBtn6Click(TObject* Sender) {
  Panel8->Hide();
  form().placer_pions(Sender);
}
