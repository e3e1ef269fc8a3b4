// The language in force: the mark on its menu item, ui_language, the caption table's column and
// the texts of the window caption and the introduction.
#include "caption_table.h"
#include "dialog_texts.h"
#include "game_record.h"
#include "intro_texts.h"
#include "main_window.h"
#include "other_windows.h"

namespace {

constexpr const char* kTitle = "ARDENIX 3D";
constexpr const char* kVersion = "Version 6.20L";

void set_captions(int language) { apply_caption_column(language, {Form1, Form2, Form3, Form4}); }

}  // namespace

void set_captions_french() { set_captions(lang::kFrench); }
void set_captions_english() { set_captions(lang::kEnglish); }
void set_captions_dutch() { set_captions(lang::kDutch); }
void set_captions_portuguese() { set_captions(lang::kPortuguese); }
void set_captions_spanish() { set_captions(lang::kSpanish); }
void set_captions_italian() { set_captions(lang::kItalian); }

// Label3 is written only while Tag is 0, before play; Label5 belongs to the about panel and is
// written at any time.
void reset_title_labels() {
  if (Form1->Tag == 0) Form1->Label3->SetCaption(kTitle);
  Form1->Label5->SetCaption(kTitle);
}

// A value outside the languages falls back to French, so the error boxes have a valid text column
// even when ui_language holds no language.
int language_in_force() { return ui_language < lang::kLanguageCount ? int(ui_language) : int(lang::kFrench); }

void error_box_in_force(const std::string& text) {
  Application->MessageBox(text, lang::text(lang::Text::ErrorCaption, language_in_force()), MB_OK | MB_ICONERROR);
}

void file_failure_box(lang::Text what, const std::string& file) {
  error_box_in_force(lang::text_with(what, language_in_force(), file));
}

// The index of the checked item is returned as the language number, so language_items() must keep
// the order of the lang constants. With none checked the result is -1, which callers must handle
// before using it as an index: computer_colour_text takes French then, training_caption English.
int Languages::checked_language() const {
  auto items = language_items();
  for (int l = 0; l < 6; ++l)
    if (items[size_t(l)]->Checked()) return l;
  return -1;
}

// language must be a valid number from 0 to 5, because it indexes the setters unchecked; -1 from
// checked_language() must not reach this point. The setters stand in the order of the lang
// constants.
void Languages::apply_language(int language) {
  static void (*const setters[lang::kLanguageCount])() = {set_captions_french,    set_captions_english,
                                                    set_captions_dutch,     set_captions_portuguese,
                                                    set_captions_spanish,   set_captions_italian};
  auto items = language_items();
  // Every item is written, not just the new one, so exactly one mark remains.
  for (int l = 0; l < 6; ++l) items[size_t(l)]->SetChecked(l == language);
  setters[language]();
  SetDialogTexts(lang::dialog_texts(language));
  Application->ButtonTexts = lang::message_button_texts(language);
  ui_language = uint8_t(language);
  write_move_counter(&form());
}

void Languages::Franais1Click(TObject*) { apply_language(lang::kFrench); }
void Languages::English1Click(TObject*) { apply_language(lang::kEnglish); }
void Languages::Nederlands1Click(TObject*) { apply_language(lang::kDutch); }
void Languages::Portugues1Click(TObject*) { apply_language(lang::kPortuguese); }
void Languages::Espanol1Click(TObject*) { apply_language(lang::kSpanish); }
void Languages::Italiano1Click(TObject*) { apply_language(lang::kItalian); }

// The full change of language: it writes the title, the window caption and the introduction's
// texts, then leaves the menu mark, the caption column, the dialogs and the message buttons to
// apply_language. As that call comes last, the column's text stands wherever both write the same
// control.
void Languages::language_command(int language) {
  TForm1& f = form();
  const IntroTexts& t = intro_texts(language);
  ui_language = uint8_t(language);
  reset_title_labels();
  f.SetCaption(t.window_caption);
  // These two controls are touched only while Intro is not null, whatever the value of Tag.
  if (f.Intro) {
    f.Label76->SetCaption(t.credits[1]);
    f.Damier2d->SetCaption(t.board_2d);
  }
  // Before play only: once Tag has changed, a new language leaves these opening texts as they are.
  if (f.Tag == 0) {
    f.Label4->SetCaption(kVersion);
    f.Label6->SetCaption(kVersion);
    f.Label74->SetCaption(t.credits[0]);
    f.Label10->SetCaption(t.credits[2]);
    f.Label11->SetCaption(t.credit_line);
    f.Label11->SetFont(font(12));
    f.Label11->SetAlignment(taCenter);
    // The order here and in hints must match t.styles and t.hints, since label i takes text i.
    TLabel* styles[] = {f.Label36, f.Label37, f.Label38, f.Label72};
    for (int i = 0; i < 4; ++i) styles[i]->SetCaption(t.styles[i]);
    TLabel* hints[] = {f.Label8, f.Label25, f.Label21, f.Label22, f.Label23, f.Label24};
    for (int i = 0; i < 6; ++i) hints[i]->SetCaption(t.hints[i]);
  }
  apply_language(language);
}

void Languages::Button5Click(TObject*) { language_command(lang::kFrench); }
void Languages::Button6Click(TObject*) { language_command(lang::kEnglish); }
void Languages::Button7Click(TObject*) { language_command(lang::kDutch); }
void Languages::Button2Click(TObject*) { language_command(lang::kPortuguese); }
void Languages::Button8Click(TObject*) { language_command(lang::kSpanish); }
void Languages::Button1AClick(TObject*) { language_command(lang::kItalian); }

void Languages::FormActivate(TObject*) {
  // Before play, the first activation reads the last game's language (its error box when the
  // file is missing). Later ones keep the language in force: reading the file again would undo a
  // language chosen at the introduction and show the error box at every return of the focus.
  if (form().Tag == 0 && !last_game_read) {
    // Set before the load: its error box can return the focus to the window and activate it again,
    // and that call must not start a second read.
    last_game_read = true;
    load_game("last32.dam");
  }
  // A stored value that names no language starts in French.
  if (ui_language >= lang::kLanguageCount) ui_language = lang::kFrench;
  for (TMenuItem* m : language_items()) m->SetChecked(false);
  // ui_language is in range by now, so this marks exactly one item and checked_language() below
  // returns that same language, not -1.
  apply_language(ui_language);
  language_command(checked_language());
}

// The language menu items must already exist, as their handlers are set here.
void Languages::build_languages() {
  TForm1& f = form();
  // The menu items run the same commands as the buttons, so a choice in the menu goes through
  // language_command and also renews the window caption and titles, which apply_language alone
  // does not write directly.
  Portugues1->OnClick = on(&TForm1::Button2Click);
  Franais1->OnClick = on(&TForm1::Button5Click);
  English1->OnClick = on(&TForm1::Button6Click);
  Nederlands1->OnClick = on(&TForm1::Button7Click);
  Espanol1->OnClick = on(&TForm1::Button8Click);
  Italiano1->OnClick = on(&TForm1::Button1AClick);
  f.OnActivate = on(&TForm1::FormActivate);
}
