// The playing levels (menu "Niveau", the panel "Autre") and the size of the transposition tables.
#pragma once
#include <cstdint>
#include <string>

#include "form_part.h"

struct Levels : FormPart<Levels> {
  TMenuItem *Niveau1 = nullptr, *Dbutant1 = nullptr, *Niveau01 = nullptr, *Niveau02 = nullptr, *Niveau03 = nullptr,
            *Niveau04 = nullptr, *Niveau05 = nullptr, *Niveau06 = nullptr, *Niveau07 = nullptr, *Niveau081 = nullptr,
            *XSpecial1 = nullptr, *N150coupsen3mn1 = nullptr, *N250coupsen5mn1 = nullptr,
            *N350coupsen10mn1 = nullptr, *N450coupsen30mn1 = nullptr, *N550coupsen1h1 = nullptr,
            *N650coupsen2h1 = nullptr, *N7longlong1 = nullptr, *N8Autre1 = nullptr;
  TMenuItem *Tailledestablesdetransposition1 = nullptr, *N0Mo1 = nullptr, *N07Mo1 = nullptr, *N15Mo1 = nullptr,
            *N3Mo1 = nullptr, *N5Mo1 = nullptr, *N10Mo1 = nullptr, *N15Mo2 = nullptr, *N30Mo1 = nullptr;

  // "Autre": 30 moves in a number of minutes.
  TPanel* Panel9 = nullptr;
  TLabel* N50coupsen = nullptr;
  TEdit* Nbminutes = nullptr;
  TBitBtn *BitBtn24 = nullptr, *BitBtn25 = nullptr;

  // The nine levels and the seven time controls.
  void Dbutant1Click(TObject* Sender);
  void Niveau01Click(TObject* Sender);
  void Niveau02Click(TObject* Sender);
  void Niveau03Click(TObject* Sender);
  void Niveau04Click(TObject* Sender);
  void Niveau05Click(TObject* Sender);
  void Niveau06Click(TObject* Sender);
  void Niveau07Click(TObject* Sender);
  void Niveau081Click(TObject* Sender);
  void niveau1(TObject* Sender);
  void niveau2(TObject* Sender);
  void niveau3(TObject* Sender);
  void niveau4(TObject* Sender);
  void niveau5(TObject* Sender);
  void niveau6(TObject* Sender);
  void niveau7(TObject* Sender);
  // "Autre": the panel, its OK and its Cancel.
  void N8Autre1Click(TObject* Sender);
  void BitBtn24Click(TObject* Sender);
  void BitBtn25Click(TObject* Sender);
  // The eight table sizes.
  void N0Mo1Click(TObject* Sender);
  void N07Mo1Click(TObject* Sender);
  void N15Mo1Click(TObject* Sender);
  void N3Mo1Click(TObject* Sender);
  void N5Mo1Click(TObject* Sender);
  void N10Mo1Click(TObject* Sender);
  void N15Mo2Click(TObject* Sender);
  void N30Mo1Click(TObject* Sender);

  void build_levels();
};

// The leading decimal number of a text: blanks skipped, an optional sign, then the digits up to
// the first other character; 0 without digits; held within what a time setting can take.
int32_t leading_number(const std::string& text);

// The menu item of a level number (0 to 8, 11 to 18), or nullptr.
TMenuItem* level_item(TForm1* form, int level);
void clear_level_checks(TForm1* form);
// Unchecks the eight size items and gives the transposition table the size of tt_units, empty.
void reset_tt_size_menu(TForm1* form);
