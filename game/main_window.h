// The game's main window TForm1. Each feature owns its part of the window (controls, state,
// commands) in its own header and files; TForm1 joins them and keeps what they share.
#pragma once
#include "analysis.h"
#include "board_styles.h"
#include "board_view.h"
#include "clocks.h"
#include "help.h"
#include "language.h"
#include "learning.h"
#include "levels.h"
#include "navigation.h"
#include "new_game.h"
#include "openings.h"
#include "options.h"
#include "parameters.h"
#include "play.h"
#include "players.h"
#include "saved_games.h"
#include "setup_page.h"
#include "startup.h"
#include "text_files.h"
#include "vcl.h"
#include "window_state.h"

class TForm1 : public TForm,
               public Startup,
               public BoardView,
               public BoardStyles,
               public Play,
               public Clocks,
               public Options,
               public Languages,
               public Help,
               public Navigation,
               public SavedGames,
               public Levels,
               public SetupPage,
               public Players,
               public NewGame,
               public Analysis,
               public Learning,
               public TextFiles,
               public Openings,
               public Parameters {
 public:
  TForm1();

  // The page control beside the board; its pages belong to their features.
  TPageControl* Onglet = nullptr;
  TTabSheet* Liste = nullptr;  // the moves played

  TSaveDialog SaveDialog1;
  TOpenDialog OpenDialog1;
  TPrintDialog PrintDialog1;

  // A handler running a command of any feature.
  template <class M>
  TNotifyEvent on(M method) {
    return [this, method](TObject* s) { (this->*method)(s); };
  }

 private:
  void build_menus();
  void build_pages();
};

extern TForm1* Form1;

// The engine's callbacks into this window.
void install_engine_host();
