// Move input by mouse: the click is recorded by the mouse handler and handled by the loop,
// which matches it against the selected piece's moves, marks the continuations and plays
// the move once it is complete.
#include <cstring>

#include "board_geometry_2d.h"
#include "game_record.h"
#include "main_window.h"
#include "piece_moves.h"
#include "search_state.h"
#include "think.h"

namespace {
constexpr TColor kSelected = RGB(255, 0, 0), kNextLanding = RGB(0, 0, 255), kFinal = RGB(255, 0, 255);
// Values of entry_marks: 0 is no continuation, kMarked a possible next square, and kCompletes a
// square that settles the whole capture with one click.
constexpr uint8_t kMarked = 1, kCompletes = 100;

Square destination(int k) { return move_list[1][k].to; }
Square landing(int k, int j) { return ui_alt_landing[k][j]; }

void redraw_empty_squares(TForm1* f) {
  for (int s = 1; s <= 32; ++s)
    if (board[s] == EMPTY) draw_square(f, Square(s), EMPTY);
}

void frame_marked(TForm1* f, TColor colour) {
  for (int s = 1; s <= 32; ++s)
    if (entry_marks[s]) highlight_square(f, Square(s), colour);
}

void clear_entry(TForm1* f) {
  selected_piece = 0;
  entry_steps = 0;
  redraw_empty_squares(f);
  std::memset(entry_marks, 0, sizeof entry_marks);
}

// Compares landings 1 to steps and leaves out the origin in entry_path[0], since the list holds
// one piece's moves. With steps = 0 every move matches.
bool follows_entry(int k, int steps) {
  for (int j = 1; j <= steps; ++j)
    if (landing(k, j) != entry_path[j]) return false;
  return true;
}

void place_setup_piece(TForm1* f, Square s) {
  draw_square(f, s, PieceCode(setup_piece));
  board[s] = PieceCode(setup_piece);
  // Play::clic1 may copy shown_board back over board, so without this copy the placed piece would
  // be lost.
  std::memcpy(shown_board, board, sizeof shown_board);
  match_state = 0;
  start_record_at_setup_position(f);
  update_piece_counts(f);
  std::memset(piece_count, 0, sizeof piece_count);
  for (int q = 1; q <= 32; ++q)
    if (board[q] >= WHITE_MAN && board[q] <= BLACK_KING) ++piece_count[board[q]];
  show_static_evaluations(f);
}

// Judges by the side's full move list whether the piece may move, then narrows the list to that
// piece; the entry functions and their index k rely on this. On false, selected_piece stays 0 and
// the next click tries again.
bool select_piece(TForm1* f) {
  legal_move_count = generate_root_moves(side_to_move);
  // The capture-rule note speaks of this turn: a note left by an earlier turn goes.
  for (TLabel* l : {f->Label29, f->Label30, f->Label31}) l->SetVisible(max_capture_len != 0);
  last_from = cur_square;
  bool movable = false;
  for (int i = 0; i < legal_move_count; ++i) movable |= move_list[1][i].from == cur_square;
  if (!movable) return false;
  legal_move_count = moves_of_piece(cur_square, side_to_move);
  highlight_square(f, cur_square, kSelected);
  std::memset(entry_path, 0, sizeof entry_path);
  std::memset(entry_marks, 0, sizeof entry_marks);
  entry_ambiguous = 0;
  entry_steps = 0;
  entry_path[0] = cur_square;
  selected_piece = board[cur_square];
  return true;
}

// Steps through the capture's landing squares; true once the capture is complete.
bool enter_capture(TForm1* f) {
  // Runs once per click; the click that picks the piece finds no mark and goes straight to the
  // candidates. Take captures 26-19-10 and 26-19-12 with n = 2: picking 26 steps through 19 by
  // itself and marks 10 and 12, then a click on 12 completes the capture.
  const int n = max_capture_len;
  const uint8_t mark = entry_marks[cur_square];
  if (mark) {
    ++entry_steps;
    if (entry_steps < n) {
      // After kCompletes the marks must survive, as the return below and take_captured_pieces
      // still read them.
      if (mark != kCompletes) std::memset(entry_marks, 0, sizeof entry_marks);
      redraw_empty_squares(f);
    }
    entry_path[entry_steps] = cur_square;
  }
  if (mark != kCompletes) {
    int candidates[kMoveListCapacity];
    int count = 0;
    for (int k = 0; k < legal_move_count; ++k)
      if (follows_entry(k, entry_steps)) candidates[count++] = k;
    entry_ambiguous = 0;
    for (int j = entry_steps + 1; count > 0 && j <= n; ++j) {
      entry_marks[landing(candidates[0], j)] = kMarked;
      for (int i = 1; i < count; ++i) {
        const Square a = landing(candidates[i - 1], j), b = landing(candidates[i], j);
        if (a == b) continue;
        entry_marks[a] = entry_marks[b] = kMarked;
        entry_ambiguous = 1;
      }
      if (entry_ambiguous) {
        frame_marked(f, kNextLanding);
        // One click on a final square can settle the capture only if no two candidates end there;
        // otherwise the player goes on landing by landing.
        bool finals_differ = true;
        for (int a = 0; a < count && finals_differ; ++a)
          for (int b = a + 1; b < count; ++b)
            if (destination(candidates[a]) == destination(candidates[b])) finals_differ = false;
        if (finals_differ) {
          for (int i = 0; i < count; ++i) {
            entry_marks[destination(candidates[i])] = kCompletes;
            highlight_square(f, destination(candidates[i]), kFinal);
          }
        }
        break;
      }
      ++entry_steps;
      const Square next = landing(candidates[0], j);
      // A forced intermediate landing loses its mark; the last one keeps it because the return
      // value depends on it.
      if (j != n) entry_marks[next] = 0;
      entry_path[entry_steps] = next;
      cur_square = next;
    }
  }
  return (entry_steps >= n && entry_marks[cur_square]) || entry_marks[cur_square] == kCompletes;
}

// Marks the destinations of a quiet move; true once the move is complete.
bool enter_quiet_move(TForm1* f) {
  // The first click marks the destinations. A single one is played at once by moving cur_square
  // there; with several, cur_square is still the unmarked origin, so the result is false and a
  // later click chooses.
  if (entry_steps == 0) {
    entry_steps = 1;
    entry_marks[destination(0)] = kMarked;
    for (int k = 1; k < legal_move_count; ++k) {
      if (destination(k) == destination(k - 1)) continue;
      entry_marks[destination(k)] = entry_marks[destination(k - 1)] = kMarked;
      entry_ambiguous = 1;
    }
    if (entry_ambiguous) {
      frame_marked(f, kFinal);
    } else {
      entry_steps = 2;
      cur_square = destination(0);
    }
  }
  return entry_steps != 0 && entry_marks[cur_square];
}

// The capture's squares leave the board; shown landing by landing when asked for.
void take_captured_pieces(TForm1* f) {
  const int n = max_capture_len;
  if (entry_marks[cur_square] == kCompletes) {
    for (int k = 0; k < legal_move_count; ++k) {
      // The click on the completing square was counted as a step too, so only the landings before
      // it are compared; the move found supplies the skipped ones.
      if (destination(k) != cur_square || !follows_entry(k, entry_steps - 1)) continue;
      for (int j = 1; j <= n; ++j) entry_path[j] = landing(k, j);
      break;
    }
    entry_steps = uint8_t(n);
  }
  const Square origin = entry_path[0];
  // A capture may end on its own origin, so the square is cleared here, before complete_move sets
  // the piece down.
  board[origin] = EMPTY;
  for (int k = 0; k < legal_move_count; ++k) {
    if (!follows_entry(k, n)) continue;
    for (int j = 1; j <= n; ++j) board[ui_alt_captured[k][j]] = EMPTY;
    break;
  }
  // With n = 3 the piece appears on landings 1 and 2 for half a second each, then stays on landing
  // 3.
  if (n > 1 && f->Dcomposerlesprises1->Checked()) {
    draw_square(f, origin, EMPTY);
    for (int j = 1; j < n; ++j) {
      draw_square(f, entry_path[j], PieceCode(selected_piece));
      process_messages();
      wait_ms(500);
      draw_square(f, entry_path[j], EMPTY);
    }
    draw_square(f, entry_path[n], PieceCode(selected_piece));
    process_messages();
    wait_ms(500);
  }
}

void complete_move(TForm1* f) {
  // Copied before clear_entry zeroes selected_piece. Black is crowned on squares 29 to 32, white
  // on 1 to 4.
  PieceCode piece = PieceCode(selected_piece);
  if (piece == BLACK_MAN && cur_square > 28) piece = BLACK_KING;
  if (piece == WHITE_MAN && cur_square < 5) piece = WHITE_KING;
  board[cur_square] = piece;
  draw_square(f, cur_square, piece);
  // The board is up to date by now, so the redraw inside also removes the origin and the captured
  // pieces from the screen.
  clear_entry(f);
  std::memcpy(shown_board, board, sizeof shown_board);

  const Side mover = side_to_move;
  forget_game_end();  // a move after the end goes on with the game
  side_to_move = Side(1 - side_to_move);
  side_after_last_move = side_to_move;
  if (mover == WHITE) clock_white = live_clock_white;
  else clock_black = live_clock_black;
  record_played_move(f, last_from, cur_square);
  if (game_ply >= kMaxGamePly) end_game(f, 3);

  if (vs_computer == 1) {
    computer_to_move = 1;
    return;
  }
  (mover == WHITE ? clock_white : clock_black) = live_clock;
  (side_to_move == WHITE ? turn_start_white : turn_start_black) = clock_seconds();
  update_piece_counts(f);
  legal_move_count = generate_root_moves(side_to_move);
  if (legal_move_count == 0) end_game(f, 0);
}
}  // namespace

// On the computer's turn a click is kept only if match_state is 0 and the option to stop by click
// is checked. A kept click also raises stop_search, and a newer one overwrites the position of one
// not yet handled.
void Play::clic(TObject*, TMouseButton, TShiftState, int X, int Y) {
  TForm1& f = form();
  if (computer_to_move == 1 && match_state != 0) return;
  f.Learn->Hide();
  if (computer_to_move == 1 && !f.Arretrflexionparclicsouris1->Checked()) return;
  click_pending = 1;
  click_x = X;
  click_y = Y;
  stop_search = 1;
  if (f.Onglet->ActivePage() != f.Probleme0) setup_mode = 0;
}

void Play::clic1(int X, int Y) {
  TForm1& f = form();
  const auto [c, r] = board2d::clicked_cell(X, Y);
  constexpr int n = board2d::kColumns;
  Nulrefus->Hide();
  if (selected_piece == 0) update_piece_counts(&f);
  if (computer_to_move == 1 && setup_mode == 0) return;
  board[0] = OFF_BOARD;
  // Four playable squares per row, numbered from 1: c = 3, r = 6 gives 1 + 24 + 1 = 26, and on a
  // flipped board 33 - 26 = 7.
  int square = c / 2 + 4 * r + 1;
  if (board_flipped == 1) square = 33 - square;
  if (square < 1 || square > 32) return;
  cur_square = Square(square);
  if (f.Jeuenaveugle1->Checked())  // blind play: the pieces vanish again
    if (const int style = checked_board_style(&f)) load_3d_board_picture(&f, style);
  const bool light = (c + r) % 2 == 0;

  if (setup_mode == 1 && c <= n && r <= n) {
    if (!light && c != n && r != n) place_setup_piece(&f, cur_square);
    return;
  }
  // The range test on square is not enough: c = 8, r = 1 computes 9, which belongs to row 2.
  if (light || c >= n || r >= n) return;
  if (!f.Humaincontrehumain1->Checked()) std::memcpy(board, shown_board, sizeof board);
  stop_search = 1;
  // Both turn starts are reset, so the time during which the timer stood still is charged to
  // neither side.
  if (!f.Timer1.Enabled()) {
    turn_start_white = turn_start_black = clock_seconds();
    f.Timer1.SetEnabled(true);
    f.Pause2->SetChecked(false);
  }

  // A second click on the picked piece cancels the entry, unless its square is marked because a
  // capture can land there again.
  if (selected_piece != 0 && cur_square == entry_path[0] && entry_marks[cur_square] == 0) {
    draw_square(&f, cur_square, board[cur_square]);
    clear_entry(&f);
    return;
  }
  if (selected_piece == 0) {
    if (game_ply >= kMaxGamePly) return;  // the record is full: the game has ended drawn
    if (!select_piece(&f)) return;
  } else {
    // The lists may have been used meanwhile (a search on the human's time): fetch them again.
    legal_move_count = moves_of_piece(entry_path[0], side_to_move);
  }

  if (max_capture_len != 0) {
    if (entry_steps > max_capture_len || !enter_capture(&f)) return;
    take_captured_pieces(&f);
  } else {
    if (!enter_quiet_move(&f)) return;
    board[entry_path[0]] = EMPTY;
  }
  complete_move(&f);
}
