// The opening lists.
#include "main_window.h"
#include "think.h"

void Openings::build_openings() { Bibliothquesactives1->OnClick = on(&TForm1::Bibliothquesactives1Click); }

void Openings::Bibliothquesactives1Click(TObject*) {
  Bibliothquesactives1->SetChecked(!Bibliothquesactives1->Checked());
  use_book = 1 - use_book;
}
