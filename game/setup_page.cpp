// The set-up page "Probleme": the piece chooser, emptying the board, the three toggles and the
// two evaluation lines, the set-up toggle and the guards that keep the page away while the
// computer is to move or a rated match runs.
#include <cstdio>
#include <cstring>
#include <string>

#include "evaluate.h"
#include "files.h"
#include "game_record.h"
#include "main_window.h"
#include "make_move.h"
#include "runtime_texts.h"
#include "think.h"

namespace {

constexpr const char* kChooserFiles[5] = {"v48.Bmp", "b48.Bmp", "bd48.Bmp", "n48.Bmp", "nd48.Bmp"};

using lang::Text;

bool is_text_of_any_language(const std::string& caption, Text key) {
  for (int l = 0; l < lang::kLanguageCount; ++l)
    if (caption == lang::text(key, l)) return true;
  return false;
}

// The French text, then the text of the marked language when one is.
void set_toggle_caption(const TForm1& f, TPanel* toggle, Text key) {
  toggle->SetCaption(lang::text(key, lang::kFrench));
  if (int l = f.checked_language(); l >= 0) toggle->SetCaption(lang::text(key, l));
}

// A chooser picture from "Images1", read with that folder current.
void load_chooser_picture(TBitmap& picture, const char* file) {
  if (!change_dir(std::string(program_dir) + "\\Images1")) return;
  picture.LoadFromFile(file);  // a missing picture leaves the last one shown
  change_dir(program_dir);
}

}  // namespace

// The position set up starts the record: the moves of the game before it do not lead to it, so
// neither the move list, nor a step back to the start, nor an analysis may go through them.
void start_record_at_setup_position(TForm1* f) {
  game_ply = 0;
  record_len = 0;
  game_result = 3;
  last_from = 0;
  cur_square = 0;
  f->ListBox1->Items.Clear();
  record_position();
}

void show_static_evaluations(TForm1* f) {
  char text[40];
  std::snprintf(text, sizeof text, "Eval stat blancs:%4d", evaluate_position_for_ui(WHITE) / 2);
  f->Blancs->SetText(text);
  std::snprintf(text, sizeof text, "Eval stat noirs:%4d", evaluate_position_for_ui(BLACK) / 2);
  f->Noirs->SetText(text);
}

void load_chooser_glyphs(TForm1* f) {
  TSpeedButton* const buttons[5] = {f->SpeedButton14, f->SpeedButton10, f->SpeedButton11, f->SpeedButton12,
                                    f->SpeedButton13};
  for (int code = 0; code <= 4; ++code) {
    load_chooser_picture(buttons[code]->Glyph, kChooserFiles[code]);
    buttons[code]->GlyphChanged();
  }
}

void SetupPage::build_setup_page() {
  Probleme = hidden(new TGroupBox(Probleme0, "Probleme", {4, 4, 248, 470}, "PLACEZ LES PIONS"));
  const char* chooser[] = {"SpeedButton10", "SpeedButton11", "SpeedButton12", "SpeedButton13", "SpeedButton14"};
  TSpeedButton** choosers[] = {&SpeedButton10, &SpeedButton11, &SpeedButton12, &SpeedButton13, &SpeedButton14};
  for (int i = 0; i < 5; ++i) *choosers[i] = new TSpeedButton(Probleme, chooser[i], {6 + 45 * i, 22, 44, 44});
  Piontemoin = new TImage(Probleme, "Piontemoin", {95, 74, 48, 48});
  Piontemoin->SetHint("Indique le type pion sélectionné");
  vider1 = new TButton(Probleme, "vider1", {10, 132, 218, 28}, "Vider le damier");
  remplir1 = new TButton(Probleme, "remplir1", {10, 166, 218, 28}, "Remplir le damier");
  Bas_Haut = new TPanel(Probleme, "Bas_Haut", {10, 210, 218, 28}, "Blancs:Bas->Haut");
  Couleurordi = new TPanel(Probleme, "Couleurordi", {10, 244, 218, 28}, "Ordinateur noir");
  Couleurjoue = new TPanel(Probleme, "Couleurjoue", {10, 278, 218, 28}, "Joueur joue");
  Blancs = new TEdit(Probleme, "Blancs", {10, 326, 218, 24});
  Noirs = new TEdit(Probleme, "Noirs", {10, 356, 218, 24});
  Blancs->ReadOnly = Noirs->ReadOnly = true;

  TForm1& f = form();
  f.Onglet->OnChanging = [&f](TObject* s, bool& allow) { f.OngletChanging(s, allow); };
  f.Onglet->OnChange = on(&TForm1::OngletChange);
  Installeruneposition1->OnClick = on(&TForm1::Installeruneposition1Click);
  SpeedButton10->OnClick = on(&TForm1::SpeedButton10Click);
  SpeedButton11->OnClick = on(&TForm1::SpeedButton11Click);
  SpeedButton12->OnClick = on(&TForm1::SpeedButton12Click);
  SpeedButton13->OnClick = on(&TForm1::SpeedButton13Click);
  SpeedButton14->OnClick = on(&TForm1::SpeedButton14Click);
  vider1->OnClick = on(&TForm1::vider);
  remplir1->OnClick = on(&TForm1::remplir);
  Bas_Haut->OnClick = on(&TForm1::Change_dir);
  Couleurordi->OnClick = on(&TForm1::Change_couleur);
  Couleurjoue->OnClick = on(&TForm1::Couleur_joue);
}

void SetupPage::Entrerpositionclick(TObject* Sender) {
  TForm1& f = form();
  selected_piece = 0;
  stop_search = 1;
  count_pieces();
  show_static_evaluations(&f);
  if (setup_mode == 1) {
    setup_mode = 0;
    Probleme->Hide();
    if (f.Damier2D1->Checked()) {
      f.Ouvertures1->SetEnabled(true);
      f.Numroterlescase1->SetEnabled(true);
    }
  } else {
    restart_stopped_clocks();  // a position set up after a game's end is played on the clocks
    if (int l = f.checked_language(); l >= 0)
      Couleurordi->SetCaption(
          lang::text(computer_colour == 0 ? Text::ComputerPlaysWhite : Text::ComputerPlaysBlack, l));
    setup_mode = 1;
    Probleme->Show();
    f.Ouvertures1->SetEnabled(false);
  }
  force_computer_move = 0;
  if (computer_to_move == 1) {
    set_toggle_caption(f, Couleurjoue, Text::PlayerToMove);
    computer_to_move = 0;
    f.Onglet->SetActivePage(f.Calcul);
    OngletChange(Sender);
    force_computer_move = 1;  // the computer moves first once the loop runs outside set-up mode
  }
}

void SetupPage::Installeruneposition1Click(TObject* Sender) {
  TForm1& f = form();
  f.Damier2D1Click(Sender);
  f.Onglet->SetActivePage(Probleme0);
  Entrerpositionclick(Sender);
}

void SetupPage::OngletChanging(TObject* Sender, bool&) {
  TForm1& f = form();
  if (setup_mode == 1) Entrerpositionclick(Sender);
  if (computer_to_move == 1) f.Onglet->SetActivePage(f.Onglet->ActivePage() == f.Calcul ? f.Calcul : f.Liste);
}

void SetupPage::OngletChange(TObject* Sender) {
  TForm1& f = form();
  if (computer_to_move == 1 || match_state != 0) {
    f.Onglet->SetActivePage(f.Onglet->ActivePage() == f.Calcul ? f.Calcul : f.Liste);
    return;
  }
  if (f.Onglet->ActivePage() != Probleme0) return;
  use_book = 0;  // the opening book is off after a set-up
  f.Bibliothquesactives1->SetChecked(false);
  Entrerpositionclick(Sender);
}

void SetupPage::choose_setup_piece(PieceCode code) {
  setup_piece = code;
  load_chooser_picture(Piontemoin->Picture, kChooserFiles[code]);
}

void SetupPage::SpeedButton10Click(TObject*) { choose_setup_piece(WHITE_MAN); }
void SetupPage::SpeedButton11Click(TObject*) { choose_setup_piece(WHITE_KING); }
void SetupPage::SpeedButton12Click(TObject*) { choose_setup_piece(BLACK_MAN); }
void SetupPage::SpeedButton13Click(TObject*) { choose_setup_piece(BLACK_KING); }
void SetupPage::SpeedButton14Click(TObject*) { choose_setup_piece(EMPTY); }

void SetupPage::vider(TObject*) {
  for (int s = 1; s <= 32; ++s) {
    draw_square(&form(), Square(s), EMPTY);
    board[s] = shown_board[s] = EMPTY;
  }
}

void SetupPage::Change_dir(TObject* Sender) {
  TForm1& f = form();
  board_flipped = 1 - board_flipped;
  if (int l = f.checked_language(); l >= 0) Bas_Haut->SetCaption(direction_text(board_flipped, l));
  PieceCode turned[33];
  std::memcpy(turned, board, sizeof turned);
  for (int s = 1; s <= 32; ++s) board[s] = turned[33 - s];
  std::memcpy(shown_board, board, sizeof shown_board);
  start_record_at_setup_position(&f);  // the turned position is the one play starts from
  f.placer_pions(Sender);
}

void SetupPage::Change_couleur(TObject*) {
  const bool computer_was_white = is_text_of_any_language(Couleurordi->Caption(), Text::ComputerPlaysWhite);
  set_toggle_caption(form(), Couleurordi, computer_was_white ? Text::ComputerPlaysBlack : Text::ComputerPlaysWhite);
  computer_colour = computer_was_white ? 1 : 0;
  side_to_move = computer_was_white ? WHITE : BLACK;  // the human's side is to move
}

void SetupPage::Couleur_joue(TObject*) {
  const bool computer_was_to_move = is_text_of_any_language(Couleurjoue->Caption(), Text::ComputerToMove);
  set_toggle_caption(form(), Couleurjoue, computer_was_to_move ? Text::PlayerToMove : Text::ComputerToMove);
  computer_to_move = computer_was_to_move ? 0 : 1;
  side_to_move = Side(1 - side_to_move);
}
