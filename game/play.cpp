// The side column of the 2D board and the panels of the end of a game.
#include "main_window.h"

// Creates the controls of the column and connects them. Pause1 is not created here but is
// dereferenced below, so the menu must be built first.
void Play::build_side_column() {
  TForm1& f = form();
  // Builds one clock panel and stores its labels through the reference parameters, so the same
  // code fills the members of either side. The names come in the order player, minutes, seconds,
  // count.
  auto clock_panel = [&](const char* name, int top, TLabel*& who, TLabel*& min, TLabel*& sec, TLabel*& count,
                         const char* names[4]) {
    auto* p = new TPanel(&f, name, {522, top, 250, 76});
    p->BevelOuter = bvLowered;
    who = new TLabel(p, names[0], {6, 4, 238, 18});
    who->SetFont(font(9, true));
    min = new TLabel(p, names[1], {10, 28, 56, 34}, "0");
    // Right-aligned so that a second or third digit grows to the left, away from the colon.
    min->SetAlignment(taRightJustify);
    auto* colon = new TLabel(p, std::string(names[1]) + "_sep", {68, 28, 12, 34}, ":");
    sec = new TLabel(p, names[2], {82, 28, 56, 34}, "00");
    for (TLabel* l : {min, colon, sec}) l->SetFont(font(18, true));
    count = new TLabel(p, names[3], {170, 34, 70, 24}, " 12");
    count->SetFont(font(11));
    // Both clock panels start hidden; show_play_window shows them.
    return hidden(p);
  };
  const char* black[4] = {"Nom_noir", "minnoir", "secnoir", "Nbpionsnoirs"};
  const char* white[4] = {"Nom_blanc", "minblanc", "secblanc", "Nbpionsblancs"};
  Panel6 = clock_panel("Panel6", 8, Nom_noir, minnoir, secnoir, Nbpionsnoirs, black);
  // Black's panel covers 8 to 84 and White's 428 to 504. The controls below have to fit in
  // between: Joue, the lowest, ends at 390 + 30 = 420.
  Panel7 = clock_panel("Panel7", 428, Nom_blanc, minblanc, secblanc, Nbpionsblancs, white);

  Panel11 = new TPanel(&f, "Panel11", {522, 100, 250, 26}, "Entraînement");
  Panel11->SetFont(font(10, true));
  Abandon = hidden(new TPanel(&f, "Abandon", {522, 132, 250, 26}, "Abandonner"));
  Abandon1 = hidden(new TButton(&f, "Abandon1", {522, 162, 250, 26}, "J'abandonne"));
  Proposernul = new TPanel(&f, "Proposernul", {522, 200, 250, 26}, "Proposer nul");
  Nulrefus = hidden(new TPanel(&f, "Nulrefus", {522, 230, 250, 26}, "Nul refusé"));
  Joue = hidden(new TButton(&f, "Joue", {522, 390, 250, 30}, "Arrêter le calcul"));
  Zut = hidden(new TLabel(&f, "Zut", {10, 516, 500, 20}, "Zut ! ce n'est pas cela que je voulais jouer."));
  Zut->SetFont(font(10, true));
  // A lambda instead of on(), as this handler takes the button, shift state and position too. It
  // captures this, so the Play object must live as long as the form can call it.
  f.OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState k, int x, int y) { clic(s, b, k, x, y); };
  Joue->OnClick = on(&TForm1::pause);
  // The menu item and the button Joue share one handler, so both stop the calculation in the same
  // way.
  Pause1->OnClick = on(&TForm1::pause);
  Proposernul->OnClick = on(&TForm1::ProposernulClick);
  // The refusal panel reacts like the offer panel, so a click on either one reaches the same
  // handler.
  Nulrefus->OnClick = on(&TForm1::ProposernulClick);
  // Panel and button have different types; the casts give the list the single element type that
  // its deduction needs.
  for (TControl* c : {static_cast<TControl*>(Abandon), static_cast<TControl*>(Abandon1)})
    c->OnClick = on(&TForm1::AbandonClick);
}

// Creates both panels hidden and leaves the result labels without text; rating_update, for one,
// fills Resultat_blanc and Resultat_noir later.
void Play::build_result_panels() {
  TForm1& f = form();
  fin_de_parties = hidden(new TPanel(&f, "fin_de_parties", {70, 170, 380, 160}));
  qui_gagne = new TLabel(fin_de_parties, "qui_gagne", {10, 14, 360, 30});
  qui_gagne->SetFont(font(14, true));
  qui_gagne->SetAlignment(taCenter);
  Resultat_blanc = new TLabel(fin_de_parties, "Resultat_blanc", {10, 54, 360, 20});
  Resultat_noir = new TLabel(fin_de_parties, "Resultat_noir", {10, 78, 360, 20});
  BitBtn13 = new TBitBtn(fin_de_parties, "BitBtn13", {150, 116, 80, 30}, "", bkOK);

  Match_nul = hidden(new TPanel(&f, "Match_nul", {90, 190, 340, 120}));
  Label13 = new TLabel(Match_nul, "Label13", {10, 14, 320, 22}, "Ardenix propose le match nul");
  Label13->SetFont(font(11, true));
  Label14 = new TLabel(Match_nul, "Label14", {10, 40, 320, 22}, "Acceptez-vous ?");
  BitBtn14 = new TBitBtn(Match_nul, "BitBtn14", {60, 78, 100, 30}, "", bkOK);
  Annul_nul = new TBitBtn(Match_nul, "Annul_nul", {180, 78, 100, 30}, "", bkCancel);
  // Both show up while the user may be clicking on the board (the computer's answer came at
  // once): a click meant for the board must not close or answer them.
  for (TPanel* p : {fin_de_parties, Match_nul}) p->ClickDelay = std::chrono::milliseconds(1000);
  // The draw offer has separate handlers for accepting and declining, while the result panel has a
  // single button to close it.
  BitBtn14->OnClick = on(&TForm1::BitBtn14Click);
  Annul_nul->OnClick = on(&TForm1::Annul_nulClick);
  BitBtn13->OnClick = on(&TForm1::BitBtn13Click);
}
