// Choosing the board: the 2D board or one of the eight 3D styles, from the menu "Affichage" and from
// the introduction's picture buttons; blind play, decomposed captures, saving the 3D picture.
#include <array>
#include <string>

#include "board3d.h"
#include "files.h"
#include "main_window.h"

namespace {

std::array<TMenuItem*, 9> board_items(TForm1* f) {
  return {f->Damier2D1, f->Damier3D1, f->Damier3D2, f->Damier3D3, f->Damier3D4,
          f->Damier3D5, f->Damier3D6, f->Damier3D7, f->Damier3D8};
}

int picture_set_of(int style) { return style <= 2 ? 1 : style; }

// Loads what a style needs, background first into a spare bitmap, so that a file that cannot be read
// leaves both the square pictures and Image5 as they were.
bool load_style_pictures(TForm1* f, int set, int background) {
  TBitmap spare;
  if (background && !read_3d_board_picture(background, spare)) return false;
  if (set && !load_picture_set(f, set)) return false;
  if (background) f->Image5->Picture.Assign(spare.Image());
  return true;
}

void show_style(TForm1* f, int style) {
  bool need_set, need_background;
  if (style <= 2) {
    need_set = loaded_board_style > 2 || !f->square_sprites_3d[0][1];  // no set yet when set 1 could not be read
    need_background = loaded_board_style != style;
  } else if (style == 3) {
    need_set = need_background = loaded_board_style != 3;
  } else {
    need_set = need_background = true;
  }
  if (!load_style_pictures(f, need_set ? picture_set_of(style) : 0, need_background ? style : 0)) return;
  f->Panel10->Show();
  uncheck_board_style_items(f);
  board_items(f)[style]->SetChecked(true);
  f->Jeuenaveugle1->SetEnabled(true);
  f->Ouvertures1->SetEnabled(true);
  f->placer_pions(f);
  loaded_board_style = int8_t(style);
}

// An introduction button of a 3D style; Classique when the style cannot be had, 2D when nothing can.
void choose_3d_style(TForm1* f, TObject* Sender, int style) {
  if (style > 2 && board_items(f)[style]->Enabled()) show_style(f, style);
  if (loaded_board_style == 0) {
    f->charge3d(Sender);
    if (f->square_sprites_3d[0][1]) show_style(f, style <= 2 ? style : 1);
  }
  if (loaded_board_style == 0) f->Damier2D1Click(Sender);
}

}  // namespace

void uncheck_board_style_items(TForm1* f) {
  for (TMenuItem* m : board_items(f)) m->SetChecked(false);
}

int checked_board_style(TForm1* f) {
  const auto items = board_items(f);
  for (int style = 1; style <= 8; ++style)
    if (items[style]->Checked()) return style;
  return 0;
}

void TForm1::Damier3D1Click(TObject*) { show_style(this, 1); }
void TForm1::Damier3D2Click(TObject*) { show_style(this, 2); }
void TForm1::Damier3D3Click(TObject*) { show_style(this, 3); }
void TForm1::Damier3D4Click(TObject*) { show_style(this, 4); }
void TForm1::Damier3D5Click(TObject*) { show_style(this, 5); }
void TForm1::Damier3D6Click(TObject*) { show_style(this, 6); }
void TForm1::Damier3D7Click(TObject*) { show_style(this, 7); }
void TForm1::Damier3D8Click(TObject*) { show_style(this, 8); }

void TForm1::Damier2D1Click(TObject* Sender) {
  if (loaded_board_style > 2 && load_style_pictures(this, 1, 1)) {
    placer_pions(Sender);
    loaded_board_style = 1;
  }
  Panel10->Hide();
  uncheck_board_style_items(this);
  Damier2D1->SetChecked(true);
  Jeuenaveugle1->SetEnabled(false);
  Ouvertures1->SetEnabled(true);
  Numroterlescase1->SetEnabled(true);
}

// The board choice of the introduction's buttons (start_play runs the rest of the start). The 2D
// board needs no 3D picture: a set that cannot be read is left for the 3D styles to report.
void TForm1::SpeedButton6Click(TObject* Sender) {
  get_current_dir(program_dir);
  load_picture_set(this, 1, false);
  Damier2D1Click(Sender);
}
void TForm1::SpeedButton7Click(TObject* Sender) { choose_3d_style(this, Sender, 1); }
void TForm1::SpeedButton8Click(TObject* Sender) { choose_3d_style(this, Sender, 2); }
void TForm1::SpeedButton9Click(TObject* Sender) { choose_3d_style(this, Sender, 3); }
void TForm1::SpeedButton15Click(TObject* Sender) { choose_3d_style(this, Sender, 4); }
void TForm1::SpeedButton16Click(TObject* Sender) { choose_3d_style(this, Sender, 5); }
void TForm1::SpeedButton17Click(TObject* Sender) { choose_3d_style(this, Sender, 6); }
void TForm1::SpeedButton18Click(TObject* Sender) { choose_3d_style(this, Sender, 7); }
void TForm1::SpeedButton19Click(TObject* Sender) { choose_3d_style(this, Sender, 8); }

void TForm1::Jeuenaveugle1Click(TObject* Sender) {
  if (Jeuenaveugle1->Checked()) {
    placer_pions(Sender);
    Jeuenaveugle1->SetChecked(false);
    return;
  }
  if (const int style = checked_board_style(this)) load_3d_board_picture(this, style);
  Jeuenaveugle1->SetChecked(true);
  Arretrflexionparclicsouris1->SetChecked(false);
}

void TForm1::Dcomposerlesprises1Click(TObject*) { Dcomposerlesprises1->SetChecked(!Dcomposerlesprises1->Checked()); }

void TForm1::Editerlimagefichierbmp1Click(TObject*) {
  get_current_dir(program_dir);
  SaveDialog1.Filter = "Picture (*.bmp)|*.BMP| ";
  SaveDialog1.DefaultExt = "bmp";
  SaveDialog1.FileName = "*.bmp";
  if (SaveDialog1.Execute() && !Image5->Picture.SaveToFile(SaveDialog1.FileName))
    Application->MessageBox("Impossible d'écrire le fichier \"" + SaveDialog1.FileName + "\".", "Ardenix",
                            MB_OK | MB_ICONERROR);
  change_dir(program_dir);
}

void TForm1::wire_board_style_events() {
  const std::array<void (TForm1::*)(TObject*), 9> commands = {
      &TForm1::Damier2D1Click, &TForm1::Damier3D1Click, &TForm1::Damier3D2Click,
      &TForm1::Damier3D3Click, &TForm1::Damier3D4Click, &TForm1::Damier3D5Click,
      &TForm1::Damier3D6Click, &TForm1::Damier3D7Click, &TForm1::Damier3D8Click};
  const auto items = board_items(this);
  for (size_t i = 0; i < items.size(); ++i) items[i]->OnClick = on(commands[i]);
  const struct {
    TSpeedButton* button;
    void (TForm1::*choose)(TObject*);
  } buttons[] = {{SpeedButton6, &TForm1::SpeedButton6Click},   {SpeedButton7, &TForm1::SpeedButton7Click},
                 {SpeedButton8, &TForm1::SpeedButton8Click},   {SpeedButton9, &TForm1::SpeedButton9Click},
                 {SpeedButton15, &TForm1::SpeedButton15Click}, {SpeedButton16, &TForm1::SpeedButton16Click},
                 {SpeedButton17, &TForm1::SpeedButton17Click}, {SpeedButton18, &TForm1::SpeedButton18Click},
                 {SpeedButton19, &TForm1::SpeedButton19Click}};
  for (const auto& b : buttons) {
    auto choose = b.choose;
    b.button->OnClick = [this, choose](TObject* s) { start_play(s, choose); };
  }
  Jeuenaveugle1->OnClick = on(&TForm1::Jeuenaveugle1Click);
  Dcomposerlesprises1->OnClick = on(&TForm1::Dcomposerlesprises1Click);
  Editerlimagefichierbmp1->OnClick = on(&TForm1::Editerlimagefichierbmp1Click);
  Image5->OnMouseDown = [this](TObject* s, TMouseButton button, TShiftState shift, int x, int y) {
    DamierImage1Click(s, button, shift, x, y);
  };
}
