// A new game from the initial position, shared by the start-up, the new-game dialogs, the
// analysis, the import and the set-up page.
#include <cstring>

#include "board_view.h"
#include "endgame_db.h"
#include "think.h"
#include "game_record.h"
#include "main_window.h"
#include "movegen.h"

// Builds the hidden dialog with its three tabs, and puts the board, clocks, record and view back
// to the start of a game. Building only creates the controls and connects their handlers; a game
// starts later, when an OK handler hides the dialog and calls remplir. Those handlers set names,
// computer colour and the rated state after remplir returns, because remplir clears match_state
// and computer_to_move. The lists stay empty until the dialog is opened.
void NewGame::build_new_game_dialog() {
  TForm1& f = form();
  Nouvelle_partie = hidden(new TPageControl(&f, "Nouvelle_partie", {40, 50, 440, 400}));
  Entrainement = new TTabSheet(Nouvelle_partie, "Entrainement", "Entraînement");
  Match1 = new TTabSheet(Nouvelle_partie, "Match1", "Match");
  Humain = new TTabSheet(Nouvelle_partie, "Humain", "Humain contre humain");

  Label15 = new TLabel(Entrainement, "Label15", {10, 10, 200, 20}, "Votre nom :");
  Joueur0 = new TEdit(Entrainement, "Joueur0", {10, 32, 200, 24}, "Mister X");
  ListBox8 = new TListBox(Entrainement, "ListBox8", {10, 64, 200, 250});
  Choixcouleur1 = new TGroupBox(Entrainement, "Choixcouleur1", {224, 10, 200, 80}, "Ardenix joue");
  Tovalune_noir = new TRadioButton(Choixcouleur1, "Tovalune_noir", {12, 22, 180, 22}, "Les noirs");
  Tovalune_blanc = new TRadioButton(Choixcouleur1, "Tovalune_blanc", {12, 48, 180, 22}, "Les blancs");
  // Black is preselected, so the human has White and moves first. The OK handler reads this button
  // alone: anything but checked means the program plays White.
  Tovalune_noir->SetChecked(true);
  BitBtn15 = new TBitBtn(Entrainement, "BitBtn15", {224, 300, 96, 30}, "", bkOK);
  Annule_nouveau = new TBitBtn(Entrainement, "Annule_nouveau", {328, 300, 96, 30}, "", bkCancel);

  Label16 = new TLabel(Match1, "Label16", {10, 10, 200, 20}, "Votre nom :");
  Joueur1 = new TEdit(Match1, "Joueur1", {10, 32, 150, 24}, "Mister X");
  ListBox9 = new TListBox(Match1, "ListBox9", {10, 64, 150, 250});
  Label17 = new TLabel(Match1, "Label17", {164, 44, 56, 18}, "Points");
  // Ratings pair with the names in ListBox9 by line number, so both lists must keep the file's
  // order. The rated match takes its points from ListBox12, which is loaded with the same lines.
  ListBox14 = new TListBox(Match1, "ListBox14", {164, 64, 56, 250});
  RadioGroup2 = new TGroupBox(Match1, "RadioGroup2", {228, 10, 196, 80}, "Ardenix joue");
  Tovalune_noir1 = new TRadioButton(RadioGroup2, "Tovalune_noir1", {12, 22, 176, 22}, "Les noirs");
  Tovalune_blanc1 = new TRadioButton(RadioGroup2, "Tovalune_blanc1", {12, 48, 176, 22}, "Les blancs");
  Tovalune_noir1->SetChecked(true);
  // The figure here is plain text; the handler writes kProgramResetRating, so the two must be
  // changed together.
  RamenerTovalune = new TButton(Match1, "RamenerTovalune", {228, 100, 196, 30}, "Ardenix à 2050 points");
  BitBtn16 = new TBitBtn(Match1, "BitBtn16", {228, 300, 94, 30}, "", bkOK);
  BitBtn18 = new TBitBtn(Match1, "BitBtn18", {330, 300, 94, 30}, "", bkCancel);

  Nom_blancs = new TLabel(Humain, "Nom_blancs", {10, 10, 200, 20}, "Blancs");
  Joueur2 = new TEdit(Humain, "Joueur2", {10, 32, 150, 24});
  ListBox10 = new TListBox(Humain, "ListBox10", {10, 64, 150, 220});
  ListBox12 = new TListBox(Humain, "ListBox12", {162, 64, 48, 220});
  Label18 = new TLabel(Humain, "Label18", {162, 44, 48, 18}, "Points");
  Nom_noirs = new TLabel(Humain, "Nom_noirs", {224, 10, 200, 20}, "Noirs");
  Joueur3 = new TEdit(Humain, "Joueur3", {224, 32, 150, 24});
  ListBox11 = new TListBox(Humain, "ListBox11", {224, 64, 150, 220});
  ListBox13 = new TListBox(Humain, "ListBox13", {376, 64, 48, 220});
  Label19 = new TLabel(Humain, "Label19", {376, 44, 48, 18}, "Points");
  BitBtn17 = new TBitBtn(Humain, "BitBtn17", {224, 300, 96, 30}, "", bkOK);
  BitBtn19 = new TBitBtn(Humain, "BitBtn19", {328, 300, 96, 30}, "", bkCancel);

  Nouveau2->OnClick = on(&TForm1::Nouveau2Click);
  ListBox8->OnClick = on(&TForm1::ListBox8Click);
  ListBox9->OnClick = on(&TForm1::ListBox9Click);
  ListBox10->OnClick = on(&TForm1::ListBox10Click);
  ListBox11->OnClick = on(&TForm1::ListBox11Click);
  BitBtn15->OnClick = on(&TForm1::BitBtn15Click);
  BitBtn16->OnClick = on(&TForm1::BitBtn16Click);
  BitBtn17->OnClick = on(&TForm1::BitBtn17Click);
  BitBtn18->OnClick = on(&TForm1::BitBtn18Click);
  BitBtn19->OnClick = on(&TForm1::BitBtn19Click);
  Annule_nouveau->OnClick = on(&TForm1::Annule_nouveauClick);
  RamenerTovalune->OnClick = on(&TForm1::RamenerTovaluneClick);
}

// Callers that want a rated match or a computer move must ask for it after this call, since both
// flags end at 0 here.
void NewGame::remplir(TObject* Sender) {
  TForm1& f = form();
  board_flipped = 0;
  game_ply = 0;
  record_len = 0;
  // A negative index means no language to use, and the caption then stays as it was.
  if (int l = f.checked_language(); l >= 0) f.Bas_Haut->SetCaption(direction_text(false, l));

  clock_white = clock_black = 0;
  clock_white_min = clock_white_sec = clock_black_min = clock_black_sec = 0;
  live_clock_white = live_clock_black = live_clock = 0;
  // Both turns start now, so time spent before the new game is not charged to either side.
  turn_start_white = turn_start_black = clock_seconds();
  forget_game_end();
  f.write_clock_labels(WHITE, true);  // the side not to move shows 0 too, not the last game's time
  f.write_clock_labels(BLACK, true);

  endgame_db_loaded = 0;
  stop_search = 1;
  side_to_move = WHITE;
  // Index 0 is no playing square but the off-board marker, set before the board is copied to
  // shown_board.
  board[0] = OFF_BOARD;
  // Panel and clock places for the unturned view, in step with board_flipped = 0: Black's clock
  // above at 56, White's below at 448.
  f.Panel6->SetTop(8);
  f.Panel7->SetTop(428);
  f.Horlogenoir3d->SetTop(56);
  f.Horlogeblanc3d->SetTop(448);
  place_3d_names_and_counts(&f);
  f.Match_nul->Hide();  // the last game's draw offer: accepting it would draw this one
  f.fin_de_parties->Hide();  // and its result

  set_initial_position(board);
  // The side swap copies shown_board back into board, so a stale copy would bring the last game's
  // position back.
  std::memcpy(shown_board, board, sizeof shown_board);
  f.placer_pions(Sender);
  update_piece_counts(&f);  // a set-up before "Remplir le damier" left its own counts
  last_from = cur_square = 0;
  max_capture_len = 0;
  computer_to_move = 0;
  match_state = 0;
  no_ponder = 1;
  // Comes last, once position, side to move and clocks are those of the new game. The dialog then
  // overwrites the names and computer colour in entry 0.
  record_position();
}
