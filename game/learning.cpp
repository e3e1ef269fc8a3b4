// Learning series.
#include "main_window.h"

void Learning::build_learning() {
  TForm1& f = form();
  Learn = hidden(new TPanel(&f, "Learn", {150, 200, 220, 90}, ""));
  new TLabel(Learn, "Label_learn", {10, 10, 200, 22}, "Apprendre ?");
  Learn_yes = new TButton(Learn, "Learn_yes", {20, 46, 80, 30}, "Oui");
  Learn_no = new TButton(Learn, "Learn_no", {120, 46, 80, 30}, "Non");
  Patientez = hidden(new TPanel(&f, "Patientez", {150, 230, 220, 40}, "Patientez..."));
}

// A learning series analyses each finished game before the next: that analysis joins later.
void analyse_learning_game(TForm1*) {}
