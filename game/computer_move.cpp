// The computer's move: the engine's choice, the beginner's second best, the draw offer, the
// animation, recording and the end test.
#include <cstdlib>
#include <cstring>

#include "game_record.h"
#include "main_window.h"
#include "piece_moves.h"
#include "runtime_texts.h"
#include "search_state.h"
#include "think.h"

namespace {
constexpr TColor kLastTo = RGB(0, 255, 255), kLastFrom = RGB(192, 192, 192);

int pieces_searched() { return piece_count[1] + piece_count[2] + piece_count[3] + piece_count[4]; }

// The commands that must wait for the computer's move.
void enable_commands(TForm1* f, bool enable) {
  for (TMenuItem* m : {f->Nouveau2, f->Humaincontrehumain1, f->Sauver1, f->Ouvrir1, f->Imprimer1, f->Quitter1,
                       f->Edition1, f->Ouvertures1})
    m->SetEnabled(enable);
  const bool computers = f->Ordinateurcontreordinateur1->Checked();
  if (enable) {
    f->Numroterlescase1->SetEnabled(true);
    f->Fichier1->SetEnabled(!computers && match_state == 0);
    for (TMenuItem* m : {f->Joueurs1, f->Analyse2}) m->SetEnabled(match_state == 0);
    f->Probleme->SetEnabled(match_state == 0);
  } else {
    if (!computers) f->Fichier1->SetEnabled(false);
    for (TMenuItem* m : {f->Joueurs1, f->Analyse2}) m->SetEnabled(false);
    f->Probleme->SetEnabled(false);
    f->Proposernul->SetEnabled(false);
  }
  f->SetCursor(enable ? crDefault : crHourGlass);
}


// Index 1 of the root list instead of the engine's choice, at the beginner level when ahead.
int16_t beginner_choice(TForm1* f, uint8_t result, bool forced) {
  if (!f->Dbutant1->Checked() || result >= kThinkGameOver || forced || move_count[1] <= 1) return result;
  const int white = piece_count[WHITE_MAN] + piece_count[WHITE_KING];
  const int black = piece_count[BLACK_MAN] + piece_count[BLACK_KING];
  const bool ahead = side_to_move == WHITE ? white > black : black > white;
  return ahead ? 1 : result;
}

bool offers_draw() {
  const int pieces = pieces_searched();
  if (pieces >= 5 || piece_count[WHITE_KING] + piece_count[BLACK_KING] == 0 || game_ply <= 20) return false;
  for (int p = game_ply - 19; p <= game_ply; ++p)
    if (game_record[p].captured != 0) return false;
  return last_score > -30000 && last_score < 30000;
}

void blink(TForm1* f, Square from, PieceCode piece) {
  for (int i = 0; i < 10; ++i) {
    wait_ms(10);
    draw_square(f, from, piece);
    process_messages();
    wait_ms(10);
    draw_square(f, from, EMPTY);
    process_messages();
  }
  draw_square(f, from, EMPTY);
}

void show_capture_steps(TForm1* f, const MoveRecord& m, PieceCode piece) {
  const int n = m.capture_count;
  for (int j = 1; j < n; ++j) {
    draw_square(f, ui_alt_landing[0][j], piece);
    process_messages();
    wait_ms(500);
    draw_square(f, ui_alt_landing[0][j], EMPTY);
  }
  draw_square(f, m.to, piece);
  process_messages();
  wait_ms(500);
}

void play_move(TForm1* f, const MoveRecord& m) {
  const int n = max_capture_len;
  PieceCode piece = board[m.from];
  const bool by_steps = n > 1 && f->Dcomposerlesprises1->Checked();
  if (by_steps) {
    uint8_t path[1 + sizeof m.captured] = {};  // the path counts from 1
    std::memcpy(path + 1, m.captured, sizeof m.captured);
    match_capture_path(m.from, m.to, path, 1);
    board[m.from] = piece;
  }
  board[m.from] = EMPTY;
  blink(f, m.from, piece);
  if (by_steps) show_capture_steps(f, m, piece);
  for (int j = 0; j < n; ++j) {
    board[m.captured[j]] = EMPTY;
    draw_square(f, m.captured[j], EMPTY);
  }
  if (piece == BLACK_MAN && m.to > 28) piece = BLACK_KING;
  if (piece == WHITE_MAN && m.to < 5) piece = WHITE_KING;
  draw_square(f, m.to, piece);
  board[m.to] = piece;
  check_time_limits(f);

  side_to_move = Side(1 - side_to_move);
  side_after_last_move = side_to_move;
  if (game_ply < record_len) {
    TStrings& lines = f->ListBox1->Items;
    while (lines.Count() > game_ply / 2) lines.Delete(lines.Count() - 1);
  }
  record_played_move(f, m.from, m.to);

  highlight_square(f, m.to, kLastTo);
  highlight_square(f, m.from, kLastFrom);
  highlight_from = m.from;
  highlight_to = m.to;
  (side_to_move == BLACK ? turn_start_black : turn_start_white) = clock_seconds();
  computer_to_move = 0;
}

// The position a command may change under the search.
struct PositionBefore {
  PieceCode board[33];
  Side side;
  uint8_t ply;
  bool same_now() const {
    return side == side_to_move && ply == game_ply && std::memcmp(board, ::board, sizeof board) == 0;
  }
};
}  // namespace

void play_computer_move(TForm1* f) {
  if (highlight_from && highlight_to && !(f->Jeuenaveugle1->Checked() && !f->Damier2D1->Checked())) {
    draw_square(f, highlight_from, board[highlight_from]);
    draw_square(f, highlight_to, board[highlight_to]);
  }
  pondering = 0;
  cur_square = 0;
  update_piece_counts(f);
  const bool after_the_end = clocks_stopped;  // a move now goes on with a game that has ended
  check_time_limits(f);
  computer_to_move = 1;
  enable_commands(f, false);
  computer_colour = side_to_move == BLACK ? 1 : 0;
  f->Couleurordi->SetCaption(computer_colour_text(f, side_to_move));

  // A full record takes no further move: the game ended drawn when it filled.
  const bool record_full = game_ply >= kMaxGamePly;
  PositionBefore before;
  std::memcpy(before.board, board, sizeof before.board);
  before.side = side_to_move;
  before.ply = game_ply;
  abort_search = 0;
  const uint8_t result = record_full ? kThinkGameOver : think(side_to_move);
  enable_commands(f, true);

  // A record command changed the position meanwhile: the search's move belongs to the old one.
  if (abort_search || !before.same_now()) {
    abort_search = 0;
    computer_to_move = 0;
    restore_position();  // the search put its own position back over the one the command set
    board[0] = OFF_BOARD;
    std::memcpy(shown_board, board, sizeof shown_board);
    update_piece_counts(f);
    return;
  }

  const bool forced = result == kThinkSingleMove;
  const int16_t chosen = forced ? 0 : result;
  engine_result = beginner_choice(f, uint8_t(chosen), forced);
  f->Zut->SetVisible(engine_result != chosen);
  f->Match_nul->SetVisible(offers_draw());

  if (engine_result < kThinkGameOver) {
    play_move(f, move_list[1][engine_result]);
    // The record goes on from here: an ended game, or an end that a take-back had left, is over.
    if (after_the_end) restart_stopped_clocks();
    else if (!clocks_stopped) forget_game_end();
  }

  std::memcpy(shown_board, board, sizeof shown_board);
  update_piece_counts(f);
  no_ponder = 0;
  legal_move_count = generate_root_moves(side_to_move);
  if (max_capture_len > 2) no_ponder = 1;
  if (game_ply >= kMaxGamePly && engine_result < kThinkGameOver) end_game(f, 3);
  if (legal_move_count == 0) end_game(f, 2);
  std::memcpy(shown_board, board, sizeof shown_board);
  computer_to_move = 0;
  material_by_ply[game_ply] = pieces_searched();

  if (f->Bipchaquecoup2->Checked()) play_sound_of(f, "son.wav");
  if (f->Ordinateurcontreordinateur1->Checked() && game_ply > 250 &&
      material_by_ply[game_ply] == material_by_ply[game_ply - 60] && last_score > -20000 && last_score < 20000)
    end_game(f, 1);
}

// In French while no language item is checked.
const char* computer_colour_text(TForm1* f, Side side) {
  const int language = f->checked_language();
  return lang::text(side == WHITE ? lang::Text::ComputerPlaysWhite : lang::Text::ComputerPlaysBlack,
                    language < 0 ? lang::kFrench : language);
}
