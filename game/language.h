// The language in force: the mark on its menu item and ui_language (the captions come with the
// caption tables).
#pragma once
#include <array>

#include "form_part.h"

struct Languages : FormPart<Languages> {
  TMenuItem *Langue1 = nullptr, *Portugues1 = nullptr, *Franais1 = nullptr, *English1 = nullptr,
            *Nederlands1 = nullptr, *Espanol1 = nullptr, *Italiano1 = nullptr;

  void Franais1Click(TObject* Sender);
  void English1Click(TObject* Sender);
  void Nederlands1Click(TObject* Sender);
  void Portugues1Click(TObject* Sender);
  void Espanol1Click(TObject* Sender);
  void Italiano1Click(TObject* Sender);

  // The six language items, indexed by ui_language.
  std::array<TMenuItem*, 6> language_items() const {
    return {Franais1, English1, Nederlands1, Portugues1, Espanol1, Italiano1};
  }
  // The checked language item's index, or -1.
  int checked_language() const;
  void apply_language(int language);

  void build_languages();
};
