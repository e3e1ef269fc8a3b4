// Choosing the board: the 2D board or one of the eight 3D styles, from the menu "Affichage" and
// from the introduction's picture buttons; the 3D panel; blind play, decomposed captures,
// saving the 3D picture, the click on the 3D picture.
#pragma once
#include <array>
#include <memory>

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

  std::array<std::array<std::unique_ptr<TBitmap>, 33>, 5> square_sprites_3d;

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

void uncheck_board_style_items(TForm1* form);
// The style (1 to 8) whose menu item carries the check mark, 0 for the 2D board.
int checked_board_style(TForm1* form);
