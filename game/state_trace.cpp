// A debugging aid for scripts that drive the real window: with ARDENIX_STATE_FILE set, the loop
// keeps that file holding the state of play, rewritten whenever it changes:
//   ply <game_ply>          side <side to move>       computer <1 while the computer moves>
//   result <game_result>    panel <1 while the result panel shows>   offer <1 for a draw offer>
//   setup <1 in set-up mode>   match <match_state>   humans <1 while two humans play each other>
//   dialog <the new-game dialog's page 0..2, -1 while hidden>   player <its match list's line>
//   board <32 piece codes, squares 1 to 32>
//   selected <origin or 0> <landing squares fixed so far...>
//   move <from> <landing> ...   one line per legal move of the side to move, in clicking order
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game_record.h"
#include "main_window.h"
#include "piece_moves.h"

namespace {
std::string last_written;

int dialog_page(TForm1* f) {
  if (!f->Nouvelle_partie->Visible()) return -1;
  for (int i = 0; i < f->Nouvelle_partie->PageCount(); ++i)
    if (f->Nouvelle_partie->Pages(i) == f->Nouvelle_partie->ActivePage()) return i;
  return -1;
}

// The legal moves of the side to move as their squares to click. The engine's lists are used
// only between turns, and move input fetches them afresh at every click.
std::string legal_moves() {
  std::string out;
  const uint8_t saved_count = legal_move_count, saved_capture = max_capture_len;
  uint8_t from[kMoveListCapacity];
  const int n = generate_root_moves(side_to_move);
  int origins = 0;
  for (int i = 0; i < n; ++i) {
    bool seen = false;
    for (int k = 0; k < origins; ++k) seen |= from[k] == move_list[1][i].from;
    if (!seen) from[origins++] = move_list[1][i].from;
  }
  for (int k = 0; k < origins; ++k) {
    const int alternatives = moves_of_piece(from[k], side_to_move);
    for (int a = 0; a < alternatives; ++a) {
      out += "move ";
      out += std::to_string(from[k]);
      if (max_capture_len == 0) out.append(" ").append(std::to_string(move_list[1][a].to));
      for (int j = 1; j <= max_capture_len; ++j) out.append(" ").append(std::to_string(ui_alt_landing[a][j]));
      out += "\n";
    }
  }
  legal_move_count = saved_count;
  max_capture_len = saved_capture;
  return out;
}
}  // namespace

void trace_play_state(TForm1* f) {
  static const char* const file = std::getenv("ARDENIX_STATE_FILE");
  if (!file || !*file) return;
  std::string text = "ply " + std::to_string(game_ply) + "\nlength " + std::to_string(record_len) +
                     "\nside " + std::to_string(side_to_move) +
                     "\ncomputer " + std::to_string(computer_to_move) + "\nresult " + std::to_string(game_result) +
                     "\npanel " + std::to_string(f->fin_de_parties->Visible()) +
                     "\noffer " + std::to_string(f->Match_nul->Visible()) + "\nsetup " + std::to_string(setup_mode) +
                     "\nmatch " + std::to_string(match_state) + "\ndialog " + std::to_string(dialog_page(f)) +
                     "\nplayer " + std::to_string(f->ListBox9->ItemIndex()) +
                     "\nhumans " + std::to_string(f->Humaincontrehumain1->Checked()) + "\nboard ";
  for (int s = 1; s <= 32; ++s) text += char('0' + shown_board[s]);
  text += "\nselected " + std::to_string(selected_piece ? entry_path[0] : 0);
  for (int j = 1; selected_piece && j <= entry_steps && j < 16 && entry_path[j]; ++j)
    text.append(" ").append(std::to_string(entry_path[j]));
  text += "\n";
  if (text == last_written.substr(0, text.size())) return;  // same state: the moves are the same too
  if (computer_to_move == 0 && setup_mode == 0) text += legal_moves();
  const std::string temporary = std::string(file) + ".new";
  if (std::FILE* out = std::fopen(temporary.c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
    std::rename(temporary.c_str(), file);
  }
  last_written = text;
}
