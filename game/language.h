// The interface language: the six language commands of the menu and the introduction, the
// captions they write, the activation handler that applies the stored language.
#pragma once
#include <array>
#include <string>

#include "form_part.h"
#include "runtime_texts.h"

struct Languages : FormPart<Languages> {
  TMenuItem *Langue1 = nullptr, *Portugues1 = nullptr, *Franais1 = nullptr, *English1 = nullptr,
            *Nederlands1 = nullptr, *Espanol1 = nullptr, *Italiano1 = nullptr;

  // Applying a language: its item checked, its caption column written, ui_language.
  void Franais1Click(TObject* Sender);
  void English1Click(TObject* Sender);
  void Nederlands1Click(TObject* Sender);
  void Portugues1Click(TObject* Sender);
  void Espanol1Click(TObject* Sender);
  void Italiano1Click(TObject* Sender);

  // The language commands (menu items and introduction buttons): the window caption and the
  // introduction's texts as well, then the language applied.
  void Button5Click(TObject* Sender);   // French
  void Button6Click(TObject* Sender);   // English
  void Button7Click(TObject* Sender);   // Dutch
  void Button2Click(TObject* Sender);   // Portuguese
  void Button8Click(TObject* Sender);   // Spanish
  void Button1AClick(TObject* Sender);  // Italian

  // Each activation of the window: the first one reads the last game's language first.
  void FormActivate(TObject* Sender);
  bool last_game_read = false;

  // The six language items, indexed by ui_language.
  std::array<TMenuItem*, 6> language_items() const {
    return {Franais1, English1, Nederlands1, Portugues1, Espanol1, Italiano1};
  }
  // The checked language item's index, or -1.
  int checked_language() const;
  void apply_language(int language);
  void language_command(int language);

  void build_languages();
};

// The caption setters: one column of the caption table into the main window, the opening
// editors and the analysis window.
void set_captions_french();
void set_captions_english();
void set_captions_dutch();
void set_captions_portuguese();
void set_captions_spanish();
void set_captions_italian();

// The title labels of the introduction (while play has not started) and of the about panel.
void reset_title_labels();

// The language in force for texts written away from the window's controls (French when the
// setting names no language).
int language_in_force();
// An error box with `text`, captioned in the language in force.
void error_box_in_force(const std::string& text);
// The box that says what failed with `file`, in the language in force.
void file_failure_box(lang::Text what, const std::string& file);
