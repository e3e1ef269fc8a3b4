// A new game from the initial position, shared by the start-up, the new-game dialogs, the
// analysis, the import and the set-up page.
#include <cstring>

#include "endgame_db.h"
#include "think.h"
#include "game_record.h"
#include "main_window.h"
#include "movegen.h"

uint8_t match_state = 0;
uint8_t computer_to_move = 0;
uint8_t setup_mode = 0;
uint8_t no_ponder = 0;
uint8_t review_same = 0;
uint8_t force_computer_move = 0;
int16_t selected_piece = 0;
int16_t setup_piece = 0;

void TForm1::remplir(TObject* Sender) {
  board_flipped = 0;
  game_ply = 0;
  record_len = 0;
  if (int l = checked_language(); l >= 0) Bas_Haut->SetCaption(direction_text(false, l));

  clock_white = clock_black = 0;
  clock_white_min = clock_white_sec = clock_black_min = clock_black_sec = 0;
  live_clock_white = live_clock_black = live_clock = 0;
  turn_start_white = turn_start_black = clock_seconds();

  endgame_db_loaded = 0;
  stop_search = 1;
  side_to_move = WHITE;
  board[0] = OFF_BOARD;
  Panel6->SetTop(8);
  Panel7->SetTop(428);
  Horlogenoir3d->SetTop(56);
  Horlogeblanc3d->SetTop(448);

  set_initial_position(board);
  std::memcpy(shown_board, board, sizeof shown_board);
  placer_pions(Sender);
  last_from = cur_square = 0;
  max_capture_len = 0;
  computer_to_move = 0;
  match_state = 0;
  no_ponder = 1;
  record_position();
}
