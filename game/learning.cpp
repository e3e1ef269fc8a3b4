// Learning: the final position taught, learning files, learning series.
#include "learning.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "analysis.h"
#include "files.h"
#include "game_record.h"
#include "learned_positions.h"
#include "main_window.h"
#include "position_key.h"
#include "think.h"

namespace {

constexpr const char* kLearningFilter = "parameters (*.dal)|*.DAL| ";

int material_of(Side side) {
  int m = 0;
  for (int s = 1; s <= 32; ++s)
    if (belongs_to(board[s], side)) m += is_king(board[s]) ? 1 : 3;
  return m;
}

void prepare_learning_dialog(TFileDialog& d) {
  get_current_dir(program_dir);
  change_dir(std::string(program_dir) + "\\Parametres");
  d.Filter = kLearningFilter;
  d.DefaultExt = "dal";
  d.FileName = "*.dal";
}

// The record's last position on the board and on show, with its side to move, and its key with
// the 1 that marks White to move (the last move was Black's).
void go_to_final_position(TForm1& f) {
  for (int ply = game_ply; game_ply < record_len; ply = game_ply) {
    f.avancer(&f);
    if (game_ply == ply) break;  // the record's last entry
    std::memcpy(board + 1, game_record[game_ply].squares, 32);
  }
  std::memcpy(board + 1, game_record[game_ply].squares, 32);
  const bool white_to_move = board[game_record[game_ply].to] > WHITE_KING;
  compute_position_key();
  if (white_to_move) position_key.key1 += 1;
  side_to_move = white_to_move ? WHITE : BLACK;
  std::memcpy(shown_board, board, sizeof shown_board);
  f.placer_pions(&f);
}

}  // namespace

bool worth_learning() {
  const int balance = material_of(WHITE) - material_of(BLACK);
  return balance > -3 && balance < 3 && game_ply > 20;
}

void Learning::build_learning() {
  TForm1& f = form();
  // The panel's own text asks the question (in each language); the buttons stand below it.
  Learn = hidden(new TPanel(&f, "Learn", {150, 200, 220, 110}, "Apprendre ?"));
  Learn_yes = new TButton(Learn, "Learn_yes", {20, 70, 80, 30}, "Oui");
  Learn_no = new TButton(Learn, "Learn_no", {120, 70, 80, 30}, "Non");
  Patientez = hidden(new TPanel(&f, "Patientez", {150, 230, 220, 40}, "Patientez..."));
  Learn_yes->OnClick = on(&TForm1::Apprendreposition1Click);
  Learn_no->OnClick = on(&TForm1::Learn_noClick);
  Lancerunesession1->OnClick = on(&TForm1::Lancerunesession1Click);
  Arrterlasession1->OnClick = on(&TForm1::Arrterlasession1Click);
  Chargerdesleons1->OnClick = on(&TForm1::Chargerdesleons1Click);
}

void Learning::Apprendreposition1Click(TObject*) {
  TForm1& f = form();
  Learn->Hide();
  go_to_final_position(f);
  if (!worth_learning()) return;
  prepare_learning_dialog(f.SaveDialog1);
  if (f.SaveDialog1.Execute()) learn_position(f.SaveDialog1.FileName.c_str(), analysis_scores[game_ply]);
  change_dir(program_dir);
}

void Learning::Learn_noClick(TObject*) { Learn->Hide(); }

void Learning::Chargerdesleons1Click(TObject*) {
  TForm1& f = form();
  prepare_learning_dialog(f.OpenDialog1);
  if (f.OpenDialog1.Execute()) load_learning_file(f.OpenDialog1.FileName.c_str());
  change_dir(program_dir);
}

void Learning::Lancerunesession1Click(TObject*) {
  TForm1& f = form();
  session_active = 1;
  time_budget = std::max<int32_t>(time_budget, 500);
  f.Ordinateurcontreordinateur1->SetChecked(true);
  f.Humaincontrehumain1->SetChecked(false);
  Arrterlasession1->SetEnabled(true);
  Lancerunesession1->SetEnabled(false);
  stop_search = 1;  // a search on the human's time would otherwise run on without a limit
}

void Learning::Arrterlasession1Click(TObject*) {
  TForm1& f = form();
  session_active = 0;
  f.Ordinateurcontreordinateur1->SetChecked(false);
  Arrterlasession1->SetEnabled(false);
  Lancerunesession1->SetEnabled(true);
}

void analyse_learning_game(TForm1* f) { f->Analyser(f); }
