// The introduction panel, the start-up of play, the reload of the last game and the two ways
// out of the program.
#pragma once
#include "form_part.h"

struct Startup : FormPart<Startup> {
  TMenuItem *Fichier1 = nullptr, *Quitter1 = nullptr;

  // The introduction panel (freed when play starts).
  TPanel* Intro = nullptr;
  TSpeedButton *SpeedButton6 = nullptr, *SpeedButton7 = nullptr, *SpeedButton8 = nullptr,
               *SpeedButton9 = nullptr, *SpeedButton15 = nullptr, *SpeedButton16 = nullptr,
               *SpeedButton17 = nullptr, *SpeedButton18 = nullptr, *SpeedButton19 = nullptr;
  TLabel *Damier2d = nullptr, *Label36 = nullptr, *Label37 = nullptr, *Label38 = nullptr, *Label67 = nullptr,
         *Label68 = nullptr, *Label71 = nullptr, *Label72 = nullptr, *Label73 = nullptr;
  TButton *Button5 = nullptr, *Button6 = nullptr, *Button7 = nullptr, *Button8 = nullptr, *Button2 = nullptr,
          *Button1A = nullptr;
  TLabel *Label3 = nullptr, *Label4 = nullptr, *Label8 = nullptr, *Label10 = nullptr, *Label11 = nullptr,
         *Label21 = nullptr, *Label22 = nullptr, *Label23 = nullptr, *Label24 = nullptr, *Label25 = nullptr,
         *Label74 = nullptr, *Label76 = nullptr;

  void Introduction(TObject* Sender);
  void quitter(TObject* Sender);
  void exiter(TObject* Sender, TCloseAction& Action);
  // An introduction button: start-up of play, the button's board choice, the last game, the loop.
  void start_play(TObject* Sender, void (TForm1::*choose_board)(TObject*));

  void build_intro();
};

char* get_current_dir(char* buffer);
// The last game ("last32.dam") back on the board with its level, language and names.
void reload_last_game(TForm1* form, TObject* Sender);
