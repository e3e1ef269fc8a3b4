// Analysis of a game and the search lists of the page "Calcul".
#include "main_window.h"

void Analysis::build_analysis() {
  TForm1& f = form();
  ListBox2 = hidden(new TListBox(Calcul, "ListBox2", {4, 4, 248, 250}));
  ListBox5 = new TListBox(Calcul, "ListBox5", {4, 260, 248, 170});
  for (TListBox* l : {ListBox2, ListBox5}) l->SetFont(font(8, false, "Courier New"));
  Button9 = new TButton(Calcul, "Button9", {4, 440, 116, 30}, "Editer coups");
  Button10 = new TButton(Calcul, "Button10", {126, 440, 116, 30}, "Stop");
  Button11 = hidden(new TButton(Calcul, "Button11", {4, 400, 116, 30}, "Button11"));
  Button12 = hidden(new TButton(Calcul, "Button12", {126, 400, 116, 30}, "Button12"));
  Button13 = hidden(new TButton(Calcul, "Button13", {4, 360, 116, 30}, "Button13"));

  Panel17 = hidden(new TPanel(&f, "Panel17", {0, 600, 300, 80}));
  ListBox6 = new TListBox(Panel17, "ListBox6", {0, 0, 300, 80});
  Button10->OnClick = on(&TForm1::pause);
  Arrtercettephase1->OnClick = on(&TForm1::pause);
}
