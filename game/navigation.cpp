// Moving through the game record.
#include "main_window.h"

void Navigation::build_navigation() {
  TForm1& f = form();
  const struct {
    TSpeedButton** button;
    const char *name, *caption, *hint;
  } nav[] = {{&SpeedButton4, "SpeedButton4", "|◀", "Revenir au début"},
             {&SpeedButton1, "SpeedButton1", "◀", "Reculer d'un coup"},
             {&SpeedButton2, "SpeedButton2", "▶", "Avancer d'un coup"},
             {&SpeedButton5, "SpeedButton5", "▶|", "Aller à la fin"},
             {&SpeedButton3, "SpeedButton3", "⇅", "Inverser le damier"}};
  int x = 4;
  for (const auto& n : nav) {
    *n.button = new TSpeedButton(f.Liste, n.name, {x, 440, 46, 32}, n.caption);
    (*n.button)->SetHint(n.hint);
    x += 50;
  }
  SpeedButton3->OnClick = on(&TForm1::Inverser);
}
