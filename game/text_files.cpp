// Games as text: the export and its import, the printed game, the thinking list, and the
// writing and printing of text that the analysis report shares.
#include "text_files.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files.h"
#include "game_record.h"
#include "game_text.h"
#include "main_window.h"
#include "movegen.h"
#include "printing.h"
#include "runtime_texts.h"
#include "text_import.h"
#include "think.h"

namespace {

constexpr const char* kCannotOpen = "Impossible d'ouvrir ce fichier";

void error_box(const char* text) { Application->MessageBox(text, "Erreur", MB_OK | MB_ICONERROR); }

// Printing asks in the window's language, so it says why it failed in that language too.
void print_failure_box(PrintStatus status) {
  const lang::Text why =
      status == PrintStatus::NoPrintingSystem ? lang::Text::NoPrintingSystem : lang::Text::PrintingRefused;
  error_box_in_force(lang::text(why, language_in_force()));
}

// The legal move of side_to_move from one square to another, or null.
const MoveRecord* legal_move(int32_t from, int32_t to) {
  // The result points into move_list[1], which the next move generation fills again, so it is good
  // only until then. When several captures share both end squares, the first one listed is taken.
  const int n = generate_root_moves(side_to_move);
  for (int i = 0; i < n; ++i)
    if (move_list[1][i].from == from && move_list[1][i].to == to) return &move_list[1][i];
  return nullptr;
}

// Plays m on the board and in the window. It must follow legal_move with no other generation in
// between, because max_capture_len, the number of squares read from m.captured, belongs to the
// latest generation; it is 0 for a plain move, so nothing is removed.
void play_imported_move(TForm1* f, const MoveRecord& m) {
  PieceCode piece = board[m.from];
  // A man landing on the far row is crowned before it is set down: a white man going from 6 to 2
  // meets 2 <= 4 and lands as WHITE_KING, while Black's far row is 29 to 32.
  if (piece == WHITE_MAN && m.to <= 4) piece = WHITE_KING;
  if (piece == BLACK_MAN && m.to >= 29) piece = BLACK_KING;
  // The origin is emptied before the destination is filled, so a king whose capture ends where it
  // began stays on the board.
  board[m.from] = EMPTY;
  draw_square(f, m.from, EMPTY);
  for (int i = 0; i < max_capture_len; ++i) {
    board[m.captured[i]] = EMPTY;
    draw_square(f, m.captured[i], EMPTY);
  }
  board[m.to] = piece;
  draw_square(f, m.to, piece);
  record_played_move(f, m.from, m.to);
  side_to_move = Side(1 - side_to_move);
}

void replay_imported_moves(TForm1* f) {
  // An entry that is not legal in the current position is skipped and side_to_move stays, so the
  // next entry is tried for the same side.
  for (int i = 0; i < import_count && game_ply < kMaxGamePly; ++i)
    if (const MoveRecord* m = legal_move(import_from[i], import_to[i])) {
      // Copied because m points into the shared move list, which code called while the move is
      // played may fill again.
      const MoveRecord move = *m;
      play_imported_move(f, move);
    }
}

}  // namespace

bool write_text_file(const std::string& path, const std::vector<std::string>& lines) {
  std::FILE* out = open_file(path, "w");
  bool ok = out != nullptr;
  for (size_t i = 0; ok && i < lines.size(); ++i)
    ok = std::fputs(lines[i].c_str(), out) >= 0 && std::fputc('\n', out) != EOF;
  // Closing flushes buffered text, so a full disk may show only here; the file is closed even
  // after a line has failed.
  if (out && std::fclose(out) != 0) ok = false;
  if (!ok) error_box(kCannotOpen);
  return ok;
}

// False means either a cancelled dialog, without a message, or a failed job, after one.
bool print_lines(TForm1* f, const std::vector<std::string>& lines) {
  f->PrintDialog1.Printer = default_printer();
  if (!f->PrintDialog1.Execute()) return false;
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  const PrintStatus status = print_text(text, f->PrintDialog1.Printer);
  if (status == PrintStatus::Printed) return true;
  print_failure_box(status);
  return false;
}

void TextFiles::build_text_files() {
  TForm1& f = form();
  Panel2 = hidden(new TPanel(&f, "Panel2", {80, 90, 360, 320}));
  new TLabel(Panel2, "Label_import", {10, 8, 340, 20}, "Choisissez la partie :");
  ListBox16 = new TListBox(Panel2, "ListBox16", {10, 30, 340, 236});
  ListeOK = new TBitBtn(Panel2, "ListeOK", {60, 276, 100, 30}, "", bkOK);
  ListeCancel = new TBitBtn(Panel2, "ListeCancel", {200, 276, 100, 30}, "", bkCancel);
  ListeOK->OnClick = on(&TForm1::ListBox16Click);
  ListeCancel->OnClick = on(&TForm1::ListeCancelClick);
  Ouvrirunfichiertexte1->OnClick = on(&TForm1::Ouvrirunfichiertexte1Click);
  Crerunfichiertexte1->OnClick = on(&TForm1::Crerunfichiertexte1Click);
  Imprimer1->OnClick = on(&TForm1::Imprimer1Click);
}

void TextFiles::Crerunfichiertexte1Click(TObject*) {
  TForm1& f = form();
  // The file dialog may change the working folder, so the folder is noted first and put back at
  // the end, also after a cancel.
  get_current_dir(program_dir);
  TSaveDialog& d = f.SaveDialog1;
  d.DefaultExt = "txt";
  d.FileName = "*.txt";
  d.Filter = "Fichiers texte (*.txt)|*.TXT|Fichiers commentaires (*.damt)|*.DAMT";
  if (d.Execute())
    write_text_file(d.FileName, exported_game(f.Nom_blanc->Caption(), f.Nom_noir->Caption(), game_result,
                                              f.ListBox1->Items.Lines(), game_ply));
  change_dir(program_dir);
}

void TextFiles::Imprimer1Click(TObject*) {
  TForm1& f = form();
  print_lines(&f, printed_game(f.Nom_blanc->Caption(), f.Nom_noir->Caption(), f.ListBox1->Items.Lines(), game_ply));
}

void TextFiles::Best1Click(TObject*) { write_text_file("Bestmove.txt", form().ListBox2->Items.Lines()); }

// A new game only when a game was read: a file that cannot be opened, a cancelled choice or
// one confirmed without a line change nothing.
void TextFiles::Ouvrirunfichiertexte1Click(TObject*) {
  TForm1& f = form();
  TOpenDialog& d = f.OpenDialog1;
  d.FileName = "*.txt";
  d.Filter = "Fichiers texte (*.txt)|*.TXT|Fichiers doc (*.doc)|*.DOC|Fichiers Pulsor (*.pdn)|*.PDN|";
  get_current_dir(program_dir);
  if (d.Execute()) {
    if (import_text_games(d.FileName.c_str())) {
      stop_search = 1;
      abort_search = 1;  // a search below this command has lost its position
      f.Nom_noir->SetCaption(black_name);
      f.N3D->SetCaption(black_name);
      f.Nom_blanc->SetCaption(white_name);
      f.B3D->SetCaption(white_name);
      f.remplir(&f);
      game_result = 3;  // the imported game, not the last game's result
      // The replay starts from the board as remplir leaves it, with White to move at half-move 0;
      // both must be set before the first legal move is looked up.
      side_to_move = WHITE;
      game_ply = 0;
      replay_imported_moves(&f);
      std::memcpy(shown_board, board, sizeof shown_board);
    } else if (import_choice == kImportCancelled) {
      process_messages();
    }
  }
  change_dir(program_dir);
}

// Both chooser buttons only store import_choice; Ouvrirunfichiertexte1Click reads it to recognise
// a cancel.
void TextFiles::ListBox16Click(TObject*) { import_choice = ListBox16->ItemIndex(); }

void TextFiles::ListeCancelClick(TObject*) { import_choice = kImportCancelled; }
