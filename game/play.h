// Play: the side column of the 2D board, the pause, the board clicks, the computer's move, draw
// offers, resignation and the result panel.
#pragma once
#include <cstdint>
#include <functional>

#include "board.h"
#include "form_part.h"

struct Play : FormPart<Play> {
  // The 2D board's side column.
  TPanel *Panel6 = nullptr, *Panel7 = nullptr, *Panel11 = nullptr, *Abandon = nullptr, *Proposernul = nullptr,
         *Nulrefus = nullptr;
  TLabel *Nom_noir = nullptr, *Nom_blanc = nullptr, *minnoir = nullptr, *secnoir = nullptr, *minblanc = nullptr,
         *secblanc = nullptr, *Nbpionsnoirs = nullptr, *Nbpionsblancs = nullptr, *Zut = nullptr;
  TButton *Abandon1 = nullptr, *Joue = nullptr;
  TMenuItem* Pause1 = nullptr;  // "Arrêt du calcul"

  // The result panel and the computer's draw offer.
  TPanel* fin_de_parties = nullptr;
  TLabel *qui_gagne = nullptr, *Resultat_blanc = nullptr, *Resultat_noir = nullptr;
  TBitBtn* BitBtn13 = nullptr;
  TPanel* Match_nul = nullptr;
  TLabel *Label13 = nullptr, *Label14 = nullptr;
  TBitBtn *BitBtn14 = nullptr, *Annul_nul = nullptr;

  void pause(TObject* Sender);
  void clic(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void clic1(int X, int Y);
  void ProposernulClick(TObject* Sender);
  void BitBtn14Click(TObject* Sender);
  void Annul_nulClick(TObject* Sender);
  void AbandonClick(TObject* Sender);
  void BitBtn13Click(TObject* Sender);

  void build_side_column();
  void build_result_panels();
};

// Never returns. Called by a command while play runs, it ends the running loop and any search
// below it (at once, or as soon as the handler returns to the loop) and starts it afresh.
void run_game_loop(TForm1* form);
// Runs a command that searches (the analysis) from the game loop itself: any search below the
// caller is abandoned first, so the engine never runs inside its own search. Without a running
// loop it runs at once.
void run_from_game_loop(TForm1* form, std::function<void()> command);
// Message processing for play: a loop restart requested meanwhile unwinds to the loop.
void process_messages();
// Waits ms milliseconds, processing messages meanwhile (animations).
void wait_ms(int ms);
// With ARDENIX_STATE_FILE set, writes the state of play there for scripts that drive the window.
void trace_play_state(TForm1* form);

// The computer's move and the end of a game.
void play_computer_move(TForm1* form);
// Reasons: 0 and 2 from the legal moves, 1 draw, 3 draw for a full game record, 4 the human
// lost on time, 5 the computer lost on time, 6 the human resigned.
void end_game(TForm1* form, int reason);
void check_time_limits(TForm1* form);
void play_sound_of(TForm1* form, const char* file);
// The set-up page's caption for the computer playing side, in the checked language.
const char* computer_colour_text(TForm1* form, Side side);
