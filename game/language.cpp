// The language in force: the mark on its menu item and ui_language.
#include "game_record.h"
#include "main_window.h"

int TForm1::checked_language() const {
  auto items = language_items();
  for (int l = 0; l < 6; ++l)
    if (items[size_t(l)]->Checked()) return l;
  return -1;
}

void TForm1::apply_language(int language) {
  auto items = language_items();
  for (int l = 0; l < 6; ++l) items[size_t(l)]->SetChecked(l == language);
  ui_language = uint8_t(language);
}

void TForm1::Franais1Click(TObject*) { apply_language(0); }
void TForm1::English1Click(TObject*) { apply_language(1); }
void TForm1::Nederlands1Click(TObject*) { apply_language(2); }
void TForm1::Portugues1Click(TObject*) { apply_language(3); }
void TForm1::Espanol1Click(TObject*) { apply_language(4); }
void TForm1::Italiano1Click(TObject*) { apply_language(5); }
