/*
 * Builds the parameter window in code, control by control, at fixed pixel positions on one large
 * panel. Each edit field is created through edit(), which also records it by name, and field()
 * finds it again for the code that moves values between window and engine tables. The names used
 * here must therefore agree with the map in parameter_fields.cpp, which debug builds check at the
 * end of the constructor. OK either passes control to a callback or reads the fields back itself,
 * while Cancel just hides the window.
 */
#include "parameter_form.h"

#include <cassert>

#include "parameter_fields.h"

namespace {

// Left edges of the four board columns, shared by the upper and lower rows. The tempo fields are
// placed from them too, so moving a column moves its tempo field, except in the first column.
constexpr int kBoardLefts[4] = {16, 200, 432, 616};
constexpr int kUpperBoardTop = 48, kLowerBoardTop = 296;
const char* const kBoardNames[8] = {"parmetre1", "parametre2", "parametre3", "parametre4",
                                    "parametre5", "parametre6", "parametre7", "parametre8"};
const char* const kBoardCaptions[8] = {"Début par défaut",          "Milieu par défaut",
                                       "Préfinale par défaut",      "Finale par défaut",
                                       "Début variante type 1 : ",  "Milieu variante type 1 : ",
                                       "Début variante type 2 : ",  "Milieu variante type 2 : "};
// Entry i has to name the same control as entry i of kTempo in parameter_fields.cpp. The debug
// check finds a missing name, but not two swapped ones, which would only put weights under the
// wrong boards.
const char* const kTempoNames[8] = {"Edit320", "Edit321", "Edit322", "Edit323", "Edit324", "Edit325", "Edit438", "Edit439"};

// The window's small print: its labels a size below the default, so that their texts fit
// beside the fields.
TLabel* label(TWinControl* parent, const std::string& name, Bounds b, const std::string& text) {
  TLabel* l = new TLabel(parent, name, b, text);
  TFont f;
  f.Size = 7;
  l->SetFont(f);
  return l;
}

}  // namespace

// The order matters: the main panel has to exist before the build functions run, because they use
// it as parent.
TForm5::TForm5() : TForm("Form5", "Parameters", 812, 567) {
  Maximized = true;
  parametre0 = new TPanel(this, "parametre0", {10, 8, 777, 529});
  build_top_lines();
  // Tables 0 to 3 form the upper row and 4 to 7 the lower one. Table 5, for example, gets column 1
  // and so left 200, top 296.
  for (int t = 0; t < 8; ++t) build_board(t, kBoardLefts[t % 4], t < 4 ? kUpperBoardTop : kLowerBoardTop);
  TFont bold;
  bold.Bold = true;
  bold.Size = 12;  // 16 pixels
  TLabel* note = label(parametre0, "Label_note", {16, 232, 740, 24},
                       "Toutes les valeurs des tableaux sont en  1/200ème de pion");
  // Replaces the small font that label() has just set.
  note->SetFont(bold);
  build_variant_rows();
  // "Annuler" needs a little more than the 65 pixels of "OK": the button grows to the left.
  parametrecancel = new TBitBtn(parametre0, "parametrecancel", {636, 480, 74, 41}, "", bkCancel);
  parametreOK = new TBitBtn(parametre0, "parametreOK", {712, 480, 65, 41}, "", bkOK);
  parametrecancel->OnClick = [this](TObject* s) { parametrecancelClick(s); };
  parametreOK->OnClick = [this](TObject* s) { parametreOKClick(s); };
#ifndef NDEBUG
  // Walks the whole field map so that a name without a control is caught when the window is
  // created, rather than at the first fill or read.
  for (const ParameterField& f : parameter_fields()) assert(fields_.count(f.name));
#endif
}

TEdit* TForm5::edit(TWinControl* parent, const std::string& name, Bounds b) {
  TEdit* e = new TEdit(parent, name, b);
  // Names must be unique: a second control with the same name would take over the entry, and the
  // first could no longer be reached through field().
  fields_[name] = e;
  return e;
}

// The name must be one that edit() has registered. Without asserts an unknown name would
// dereference the end iterator, so this is no way to test whether a field exists.
TEdit* TForm5::field(const std::string& name) const {
  const auto it = fields_.find(name);
  assert(it != fields_.end());
  return it->second;
}

// The phase thresholds, and the tempo weights above the upper boards and below the lower ones.
void TForm5::build_top_lines() {
  label(parametre0, "Label_phase0", {4, 10, 132, 16}, "Début de partie : + de");
  phase0_bas = edit(parametre0, "phase0_bas", {136, 6, 25, 21});
  label(parametre0, "Label_pieces0", {163, 10, 40, 16}, "pièces");
  label(parametre0, "Label_phase1", {206, 10, 148, 16}, "Milieu de parties : + de ");
  phase1_bas = edit(parametre0, "phase1_bas", {354, 6, 25, 21});
  label(parametre0, "Label_pieces1", {381, 10, 40, 16}, "pièces");
  label(parametre0, "Label_phase2", {432, 10, 100, 16}, "Préfinale : + de ");
  phase2_bas = edit(parametre0, "phase2_bas", {532, 6, 25, 21});
  label(parametre0, "Label_pieces2", {559, 10, 40, 16}, "pièces");
  label(parametre0, "Label_phase3", {616, 10, 150, 16}, "Finale : (le reste)");
  for (int row = 0; row < 2; ++row) {
    const int top = row == 0 ? 32 : 272;
    label(parametre0, "Label_tempo" + std::to_string(row), {2, top, 106, 16}, "Temps d'avance =");
    for (int i = 0; i < 4; ++i) {
      // The first field starts at 108, where the label ends (2 + 106). The others stand 56 pixels
      // inside their board's column, for example 200 + 56 = 256.
      const int left = i == 0 ? 108 : kBoardLefts[i] + 56;
      edit(parametre0, kTempoNames[4 * row + i], {left, top - 5, 25, 21});
      label(parametre0, "Label_tempo_unit" + std::to_string(4 * row + i), {left + 28, top, 76, 16}, "/200 de pion");
    }
  }
}

void TForm5::build_board(int table, int left, int top) {
  TPanel* p = new TPanel(parametre0, kBoardNames[table], {left, top, 145, 145});
  p->BevelOuter = bvLowered;
  boards[table] = p;
  TFont small;
  small.Name = "MS Serif";
  small.Size = 6;  // 8 pixels
  // The fields belong to the board's panel, so their positions count from its corner. The caption
  // below belongs to the main panel instead and needs left and top added; it starts 7 pixels under
  // the 145-pixel board.
  for (int s = 32; s >= 1; --s)
    edit(p, board_field_name(table, s), {board_field_left(s), board_field_top(s), 17, 18})->SetFont(small);
  label(parametre0, "Label_board" + std::to_string(table + 1), {left, top + 152, 180, 16}, kBoardCaptions[table]);
}

void TForm5::build_variant_rows() {
  const struct {
    const char* name;
    Bounds place;
    const char* text;
  } labels[] = {
      {"Label_variant1", {8, 464, 410, 16}, "Variante type 1 si 8 des 14 conditions  ci après sont vérifiées :"},
      {"Label_variant1_white", {1, 482, 151, 16}, "cases possiblement blanches"},
      {"Label_variant1_black", {1, 506, 151, 16}, "cases possiblement noires"},
      {"Label_variant2", {424, 464, 350, 16}, "Variante type 2 si 8 des 14 conditions  ci après sont vérifiées :"},
  };
  for (const auto& l : labels) label(parametre0, l.name, l.place, l.text);
  // The rows alternate white and black squares, first for variant 1 and then for variant 2, in
  // line with the labels above.
  const char* const rows[4][7] = {
      {"Edit304", "Edit305", "Edit306", "Edit307", "Edit308", "Edit309", "Edit310"},
      {"Edit311", "Edit312", "Edit313", "Edit314", "Edit315", "Edit316", "Edit317"},
      {"Edit318", "Edit319", "Edit426", "Edit427", "Edit428", "Edit429", "Edit430"},
      {"Edit431", "Edit432", "Edit433", "Edit434", "Edit435", "Edit436", "Edit437"},
  };
  // The row number chooses the place: r < 2 is the left half and odd rows are the lower line. Row
  // 3, entry 6 lands at left 424 + 144 = 568, top 504. With a step of 24 and a width of 25,
  // neighbouring fields share one pixel column.
  for (int r = 0; r < 4; ++r)
    for (int i = 0; i < 7; ++i) edit(parametre0, rows[r][i], {(r < 2 ? 152 : 424) + 24 * i, r % 2 ? 504 : 480, 25, 21});
}

void TForm5::parametreOKClick(TObject*) {
  // With a callback set, nothing else happens here: hiding the window and reading the fields are
  // then left to the callback. Without one, the window does both itself.
  if (OnParametersOK) {
    OnParametersOK();
    return;
  }
  Hide();
  read_parameter_form(*this);
}

// The engine's tables keep their values because the fields are not read. The edited texts are not
// reset here; fill_parameter_form() puts the stored values back.
void TForm5::parametrecancelClick(TObject*) { Hide(); }
