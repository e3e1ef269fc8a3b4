// The playing levels and the size of the transposition tables.
#include <cctype>
#include <string>

#include "game_record.h"
#include "level_settings.h"
#include "main_window.h"
#include "transposition.h"

namespace {

// The menu items of the rows of kLevels, in its order.
constexpr TMenuItem* Levels::*kLevelItems[] = {
    &Levels::Dbutant1,        &Levels::Niveau01,         &Levels::Niveau02,         &Levels::Niveau03,
    &Levels::Niveau04,        &Levels::Niveau05,         &Levels::Niveau06,         &Levels::Niveau07,
    &Levels::Niveau081,       &Levels::N150coupsen3mn1,  &Levels::N250coupsen5mn1,  &Levels::N350coupsen10mn1,
    &Levels::N450coupsen30mn1, &Levels::N550coupsen1h1,  &Levels::N650coupsen2h1,   &Levels::N7longlong1,
};
// One row index addresses both this table and kLevels, so their lengths must agree. Only the count
// is checked: two rows swapped in one table alone still compile, and the wrong item gets the mark.
static_assert(std::size(kLevelItems) == std::size(kLevels));

// The menu item is held as a pointer to member, so the table can be constant although the items
// themselves exist only once a window has been built.
struct SizeRow {
  TMenuItem* Levels::*item;
  int16_t units;
  int8_t depth_offset;
};

// The row number is what the size handlers pass to choose_size. Row 4, for instance, sets tt_units
// to 350 and tt_depth_offset to 2.
constexpr SizeRow kSizes[] = {
    {&Levels::N0Mo1, 1, -4},    {&Levels::N07Mo1, 50, 0},  {&Levels::N15Mo1, 100, 2},
    {&Levels::N3Mo1, 200, 2},   {&Levels::N5Mo1, 350, 2},  {&Levels::N10Mo1, 700, 4},
    {&Levels::N15Mo2, 1000, 6}, {&Levels::N30Mo1, 2000, 8},
};

// `row` indexes kLevels and kLevelItems and is not range-checked. The old marks are cleared before
// the new one is set, which leaves a single level checked. The minutes also go into the "Autre"
// edit, so that panel next opens with the chosen level's value.
void choose_level(Levels& l, int row) {
  const LevelSettings& r = kLevels[row];
  clear_level_checks(&l.form());
  time_budget = r.time_budget;
  time_limit = r.time_limit;
  l.Nbminutes->SetText(std::to_string(r.minutes));
  (l.*kLevelItems[row])->SetChecked(true);
  level_number = r.level_number;
}

// The order matters: tt_units must be set before reset_tt_size_menu, which resizes the table from
// it, and the new mark must come after, because the same call unchecks all the size items.
void choose_size(Levels& l, int row) {
  const SizeRow& r = kSizes[row];
  tt_units = r.units;
  tt_depth_offset = r.depth_offset;
  reset_tt_size_menu(&l.form());
  (l.*r.item)->SetChecked(true);
}

}  // namespace

// " +12mn" gives 12, "3.5" gives 3, "-4" gives -4, and an empty text gives 0.
int32_t leading_number(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  // At most one sign is consumed, so "--5" stops at the second one and yields 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t n = 0;
  // The running value is held at kMaxOtherMinutes + 1. However many digits follow, it can't
  // overflow, and it still differs from the largest accepted number.
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    n = std::min<int64_t>(n * 10 + (text[i] - '0'), kMaxOtherMinutes + 1);
  return int32_t(negative ? -n : n);
}

// The handlers pass table rows, not level numbers: the nine levels are rows 0 to 8 and the time
// controls follow as rows 9 to 15.
void Levels::Dbutant1Click(TObject*) { choose_level(*this, 0); }
void Levels::Niveau01Click(TObject*) { choose_level(*this, 1); }
void Levels::Niveau02Click(TObject*) { choose_level(*this, 2); }
void Levels::Niveau03Click(TObject*) { choose_level(*this, 3); }
void Levels::Niveau04Click(TObject*) { choose_level(*this, 4); }
void Levels::Niveau05Click(TObject*) { choose_level(*this, 5); }
void Levels::Niveau06Click(TObject*) { choose_level(*this, 6); }
void Levels::Niveau07Click(TObject*) { choose_level(*this, 7); }
void Levels::Niveau081Click(TObject*) { choose_level(*this, 8); }
void Levels::niveau1(TObject*) { choose_level(*this, 9); }
void Levels::niveau2(TObject*) { choose_level(*this, 10); }
void Levels::niveau3(TObject*) { choose_level(*this, 11); }
void Levels::niveau4(TObject*) { choose_level(*this, 12); }
void Levels::niveau5(TObject*) { choose_level(*this, 13); }
void Levels::niveau6(TObject*) { choose_level(*this, 14); }
void Levels::niveau7(TObject*) { choose_level(*this, 15); }

// Over the result panel or a draw offer that may be on the board.
void Levels::N8Autre1Click(TObject*) {
  Panel9->BringToFront();
  Panel9->Show();
}

void Levels::BitBtn24Click(TObject*) {
  const std::string& text = Nbminutes->Text();
  const auto settings = other_level(leading_number(text));
  // An empty text would read as 0, so it is tested by itself. A refused entry changes neither the
  // times nor the checked level.
  if (text.empty() || !settings) return;  // the panel stays open
  Panel9->Hide();
  clear_level_checks(&form());
  time_budget = settings->time_budget;
  time_limit = settings->time_limit;
  N8Autre1->SetChecked(true);
  level_number = kOtherLevel;
}

// Cancelling leaves the level and its times as they were and redraws the pieces.
void Levels::BitBtn25Click(TObject* Sender) {
  Panel9->Hide();
  form().placer_pions(Sender);
}

void Levels::N0Mo1Click(TObject*) { choose_size(*this, 0); }
void Levels::N07Mo1Click(TObject*) { choose_size(*this, 1); }
void Levels::N15Mo1Click(TObject*) { choose_size(*this, 2); }
void Levels::N3Mo1Click(TObject*) { choose_size(*this, 3); }
void Levels::N5Mo1Click(TObject*) { choose_size(*this, 4); }
void Levels::N10Mo1Click(TObject*) { choose_size(*this, 5); }
void Levels::N15Mo2Click(TObject*) { choose_size(*this, 6); }
void Levels::N30Mo1Click(TObject*) { choose_size(*this, 7); }

// The menu items must already exist, since their OnClick is set through the pointers here.
void Levels::build_levels() {
  TForm1& f = form();
  Panel9 = hidden(new TPanel(&f, "Panel9", {110, 220, 300, 90}));
  N50coupsen = new TLabel(Panel9, "N50coupsen", {10, 16, 110, 22}, "30 coups en : ");
  Nbminutes = new TEdit(Panel9, "Nbminutes", {124, 12, 60, 24}, "3");
  new TLabel(Panel9, "Label_mn", {190, 16, 40, 22}, "mn");
  BitBtn24 = new TBitBtn(Panel9, "BitBtn24", {40, 50, 100, 30}, "", bkOK);
  BitBtn25 = new TBitBtn(Panel9, "BitBtn25", {160, 50, 100, 30}, "", bkCancel);

  const TNotifyEvent level_handlers[] = {
      on(&TForm1::Dbutant1Click), on(&TForm1::Niveau01Click), on(&TForm1::Niveau02Click),
      on(&TForm1::Niveau03Click), on(&TForm1::Niveau04Click), on(&TForm1::Niveau05Click),
      on(&TForm1::Niveau06Click), on(&TForm1::Niveau07Click), on(&TForm1::Niveau081Click),
      on(&TForm1::niveau1),       on(&TForm1::niveau2),       on(&TForm1::niveau3),
      on(&TForm1::niveau4),       on(&TForm1::niveau5),       on(&TForm1::niveau6),
      on(&TForm1::niveau7)};
  // The handlers are paired with the items by position, and the loop runs to the length of the
  // item table. A new level therefore needs its handler at the same index.
  for (size_t i = 0; i < std::size(kLevelItems); ++i) (this->*kLevelItems[i])->OnClick = level_handlers[i];
  N8Autre1->OnClick = on(&TForm1::N8Autre1Click);
  BitBtn24->OnClick = on(&TForm1::BitBtn24Click);
  BitBtn25->OnClick = on(&TForm1::BitBtn25Click);

  const TNotifyEvent size_handlers[] = {on(&TForm1::N0Mo1Click),  on(&TForm1::N07Mo1Click), on(&TForm1::N15Mo1Click),
                                        on(&TForm1::N3Mo1Click),  on(&TForm1::N5Mo1Click),  on(&TForm1::N10Mo1Click),
                                        on(&TForm1::N15Mo2Click), on(&TForm1::N30Mo1Click)};
  for (size_t i = 0; i < std::size(kSizes); ++i) (this->*kSizes[i].item)->OnClick = size_handlers[i];
}

// kOtherLevel has no row in kLevels and is answered first. A number found nowhere gives nullptr,
// which the caller must test.
TMenuItem* level_item(TForm1* f, int level) {
  if (level == kOtherLevel) return f->N8Autre1;
  for (size_t i = 0; i < std::size(kLevels); ++i)
    if (kLevels[i].level_number == level) return f->*kLevelItems[i];
  return nullptr;
}

void clear_level_checks(TForm1* f) {
  for (TMenuItem* Levels::*item : kLevelItems) (f->*item)->SetChecked(false);
  f->N8Autre1->SetChecked(false);
}

// The table is resized from the current tt_units, so a caller changing the size sets that first.
void reset_tt_size_menu(TForm1* f) {
  for (const SizeRow& r : kSizes) (f->*r.item)->SetChecked(false);
  resize_tt();
}
