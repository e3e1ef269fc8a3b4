// The language in force: the mark on its menu item and ui_language.
#include "game_record.h"
#include "main_window.h"

int Languages::checked_language() const {
  auto items = language_items();
  for (int l = 0; l < 6; ++l)
    if (items[size_t(l)]->Checked()) return l;
  return -1;
}

void Languages::apply_language(int language) {
  auto items = language_items();
  for (int l = 0; l < 6; ++l) items[size_t(l)]->SetChecked(l == language);
  ui_language = uint8_t(language);
}

void Languages::Franais1Click(TObject*) { apply_language(0); }
void Languages::English1Click(TObject*) { apply_language(1); }
void Languages::Nederlands1Click(TObject*) { apply_language(2); }
void Languages::Portugues1Click(TObject*) { apply_language(3); }
void Languages::Espanol1Click(TObject*) { apply_language(4); }
void Languages::Italiano1Click(TObject*) { apply_language(5); }

void Languages::build_languages() {
  Portugues1->OnClick = on(&TForm1::Portugues1Click);
  Franais1->OnClick = on(&TForm1::Franais1Click);
  English1->OnClick = on(&TForm1::English1Click);
  Nederlands1->OnClick = on(&TForm1::Nederlands1Click);
  Espanol1->OnClick = on(&TForm1::Espanol1Click);
  Italiano1->OnClick = on(&TForm1::Italiano1Click);
}
