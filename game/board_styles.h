// Choosing the board: the 2D board or one of the eight 3D styles, from the menu "Affichage" and
// from the introduction's picture buttons; the 3D panel; blind play, decomposed captures,
// saving the 3D picture, the click on the 3D picture.
#pragma once
#include <cstdint>

#include "board3d.h"
#include "form_part.h"

struct BoardStyles : FormPart<BoardStyles> {
  TMenuItem *Affichage1 = nullptr, *Damier2D1 = nullptr, *Damier3D1 = nullptr, *Damier3D2 = nullptr,
            *Damier3D3 = nullptr, *Damier3D4 = nullptr, *Damier3D5 = nullptr, *Damier3D6 = nullptr,
            *Damier3D7 = nullptr, *Damier3D8 = nullptr, *Damier3D9 = nullptr, *Inverserdamier1 = nullptr;
  TMenuItem *Editerlimagefichierbmp1 = nullptr, *Jeuenaveugle1 = nullptr, *Dcomposerlesprises1 = nullptr;

  // The 3D board panel.
  TPanel* Panel10 = nullptr;
  TImage* Image5 = nullptr;
  TPanel *Horlogenoir3d = nullptr, *Horlogeblanc3d = nullptr, *N3D = nullptr, *B3D = nullptr, *Panel13 = nullptr,
         *Panel14 = nullptr;
  TLabel *minnoir3d = nullptr, *secnoir3d = nullptr, *minblanc3d = nullptr, *secblanc3d = nullptr, *Nbn3d = nullptr,
         *Nbb3d = nullptr, *Nbcoups3d = nullptr;
  TLabel *Label29 = nullptr, *Label30 = nullptr, *Label31 = nullptr;
  TButton* Abandon2 = nullptr;

  SquareSprites square_sprites_3d;

  void charge3d(TObject* Sender);
  void charge3dm(TObject* Sender);
  void charge3da(TObject* Sender);
  void charge3dc(TObject* Sender);
  void charge3df(TObject* Sender);
  void charge3d7(TObject* Sender);
  void charge3d8(TObject* Sender);
  void Damier2D1Click(TObject* Sender);
  void Damier3D1Click(TObject* Sender);
  void Damier3D2Click(TObject* Sender);
  void Damier3D3Click(TObject* Sender);
  void Damier3D4Click(TObject* Sender);
  void Damier3D5Click(TObject* Sender);
  void Damier3D6Click(TObject* Sender);
  void Damier3D7Click(TObject* Sender);
  void Damier3D8Click(TObject* Sender);
  void SpeedButton6Click(TObject* Sender);
  void SpeedButton7Click(TObject* Sender);
  void SpeedButton8Click(TObject* Sender);
  void SpeedButton9Click(TObject* Sender);
  void SpeedButton15Click(TObject* Sender);
  void SpeedButton16Click(TObject* Sender);
  void SpeedButton17Click(TObject* Sender);
  void SpeedButton18Click(TObject* Sender);
  void SpeedButton19Click(TObject* Sender);
  void Jeuenaveugle1Click(TObject* Sender);
  void Dcomposerlesprises1Click(TObject* Sender);
  void Editerlimagefichierbmp1Click(TObject* Sender);
  void DamierImage1Click(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

  void build_3d_panel();
};

// The window's 3D side for board3d: Image5, the loaded set and the board as shown.
Board3DView view_3d(TForm1* form);
// Fills `square_sprites_3d` from picture set `set` (1, 3 to 8) of the program folder; nothing
// changes when a picture cannot be read (the user told unless `tell` is false).
bool load_picture_set(TForm1* form, int set, bool tell = true);
// Loads "damier<n>.bmp" from the current folder into Image5; false (Image5 untouched, the user told)
// when it cannot be read.
bool load_3d_board_picture(TForm1* form, int n);
bool load_3d_board_picture_1(TForm1* form);
bool load_3d_board_picture_2(TForm1* form);
bool load_3d_board_picture_3(TForm1* form);
bool load_3d_board_picture_4(TForm1* form);
bool load_3d_board_picture_5(TForm1* form);
bool load_3d_board_picture_6(TForm1* form);
bool load_3d_board_picture_7(TForm1* form);
bool load_3d_board_picture_8(TForm1* form);
// The 3D half of drawing square s (1 to 32) with `code`.
void draw_square_3d(TForm1* form, uint8_t s, uint8_t code);

// The 3D name panels and piece counts beside the clock of their side, above and below it,
// wherever a flip of the board has put that clock.
void place_3d_names_and_counts(TForm1* form);

// The 3D board's move counter: the number of the move to play, in the checked language.
void write_move_counter(TForm1* form);

void uncheck_board_style_items(TForm1* form);
// The style (1 to 8) whose menu item carries the check mark, 0 for the 2D board.
int checked_board_style(TForm1* form);
