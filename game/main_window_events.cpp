// Which handler each control and menu item runs.
#include "main_window.h"

// Connects the controls and menu items to the form's handlers, and starts the timer that drives
// ajouter_temps. It assigns through the control pointers, so the constructor calls it after the
// build functions have created them. Board styles and play are wired by their own functions, and
// an introduction button shares its handler with the menu item of the same language.
void TForm1::wire_events() {
  OnPaint = on(&TForm1::placer_pions);
  // A close handler also receives the close action, which on() has no parameter for, hence the
  // lambda.
  OnClose = [this](TObject* s, TCloseAction& a) { exiter(s, a); };
  Timer1.OnTimer = on(&TForm1::ajouter_temps);
  Timer1.Start();

  wire_board_style_events();
  Button5->OnClick = on(&TForm1::Franais1Click);
  Button6->OnClick = on(&TForm1::English1Click);
  Button7->OnClick = on(&TForm1::Nederlands1Click);
  Button8->OnClick = on(&TForm1::Portugues1Click);
  Button2->OnClick = on(&TForm1::Espanol1Click);
  Button1A->OnClick = on(&TForm1::Italiano1Click);
  Portugues1->OnClick = on(&TForm1::Portugues1Click);
  Franais1->OnClick = on(&TForm1::Franais1Click);
  English1->OnClick = on(&TForm1::English1Click);
  Nederlands1->OnClick = on(&TForm1::Nederlands1Click);
  Espanol1->OnClick = on(&TForm1::Espanol1Click);
  Italiano1->OnClick = on(&TForm1::Italiano1Click);

  Quitter1->OnClick = on(&TForm1::quitter);
  Numroterlescase1->OnClick = on(&TForm1::numerotation);
  Inverserdamier1->OnClick = on(&TForm1::Inverser);
  // The button under the move list and the menu item turn the board through the same handler.
  SpeedButton3->OnClick = on(&TForm1::Inverser);
  Horlogeszro1->OnClick = on(&TForm1::Horlogeszro1Click);
  Pause2->OnClick = on(&TForm1::Pause2Click);
  remplir1->OnClick = on(&TForm1::remplir);

  Humaincontrehumain1->OnClick = on(&TForm1::Ordinateur);
  Ordinateurcontreordinateur1->OnClick = on(&TForm1::Ordinateurcontreordinateur1Click);
  Rflexionsurtempsadverse1->OnClick = on(&TForm1::Rflexionsurtempsadverse1Click);
  Arretrflexionparclicsouris1->OnClick = on(&TForm1::Arretrflexionparclicsouris1Click);
  Indicationdesmouvements1->OnClick = on(&TForm1::Indicationdesmouvements1Click);
  Bipchaquecoup2->OnClick = on(&TForm1::Bipchaquecoup2Click);
  Commentaires1->OnClick = on(&TForm1::Commentaires1Click);
  Bibliothquesactives1->OnClick = on(&TForm1::Bibliothquesactives1Click);
  Apropos1->OnClick = on(&TForm1::Apropos1Click);
  BitBtn6->OnClick = on(&TForm1::BitBtn6Click);
  wire_play_events();
}
