// Writing one language's column of the caption table.
#include <cassert>
#include <cstring>

#include "caption_table.h"

namespace {

// The fifth character picks the window: "Form3" gives '3' - '1' = 2, the third entry, which may be
// null.
TForm* form_of(const CaptionForms& forms, const CaptionRow& row) {
  const int index = row.form[4] - '1';
  assert(std::strncmp(row.form, "Form", 4) == 0 && index >= 0 && index < 4);
  return forms[size_t(index)];
}

// Each state of a two-state control has its own row. Only the row of the state now shown finds a
// match, so the other state's row writes nothing; text already in the target language is left
// alone too.
void write_toggle(TControl* c, const CaptionRow& row, int language) {
  for (int other = 0; other < lang::kLanguageCount; ++other)
    if (other != language && c->Text() == row.text[size_t(other)]) {
      c->SetText(row.text[size_t(language)]);
      return;
    }
}

}  // namespace

TMenuItem* caption_menu_item(const CaptionForms& forms, const CaptionRow& row) {
  TForm* f = form_of(forms, row);
  return f && f->Menu() ? f->Menu()->Find(row.control) : nullptr;
}

TControl* caption_control(const CaptionForms& forms, const CaptionRow& row) {
  TForm* f = form_of(forms, row);
  return f ? f->FindControl(row.control) : nullptr;
}

void apply_caption_column(int language, const CaptionForms& forms) {
  assert(language >= 0 && language < lang::kLanguageCount);
  // The order matters: a plain control named in both tables ends with the text of the second.
  for (std::span<const CaptionRow> table : {caption_table(), further_caption_table()})
    for (const CaptionRow& row : table) {
      const char* text = row.text[size_t(language)];
      if (row.kind == CaptionKind::menu) {
        if (TMenuItem* m = caption_menu_item(forms, row)) m->SetCaption(text);
      } else if (TControl* c = caption_control(forms, row)) {
        if (row.kind == CaptionKind::toggle) write_toggle(c, row, language);
        else if (row.kind == CaptionKind::hint) c->SetHint(text);
        else c->SetText(text);
      }
    }
}
