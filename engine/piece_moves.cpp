/*
 * Collects the moves of a single piece together with the landing square after each jump. The
 * shared capture search runs with one of two recorders: one fills move_list[1] and the alternative
 * rows, the other the rows alone, from which match_capture_path picks the one that was played.
 * Both use the same rows and max_capture_len, so each call replaces what the other left.
 */
#include "piece_moves.h"

#include <cstring>

#include "capture_search.h"

uint8_t ui_alt_captured[kMoveListCapacity][kMaxCaptured + 1];
uint8_t ui_alt_landing[kMoveListCapacity][kMaxCaptured + 1];
uint8_t piece_move_count = 0;
uint8_t capture_alt_count = 0;
uint8_t (&landing_path)[kMaxCaptured + 2] = capture_search::landing_path;

namespace {

// Copies positions 1 to max_capture_len only. Entries beyond that may be left from an earlier,
// longer capture, so readers must stop at the current length.
void write_row(int row) {
  const int n = max_capture_len;
  std::memcpy(&ui_alt_captured[row][1], capture_path + 1, n);
  std::memcpy(&ui_alt_landing[row][1], landing_path + 1, n);
}

struct PieceRecorder {
  static constexpr bool kLandings = true;
  static void discard() { piece_move_count = 0; }
  static void append(uint8_t to) {
    if (piece_move_count == kMoveListCapacity) return;
    // The row is written first because add_piece_move advances the count; row k and
    // move_list[1][k] then describe the same capture.
    write_row(piece_move_count);
    add_piece_move(capture_from, to);
  }
};

struct PathRecorder {
  static constexpr bool kLandings = true;
  static void discard() { capture_alt_count = 0; }
  static void append(uint8_t) {
    if (capture_alt_count == kMoveListCapacity) return;
    write_row(capture_alt_count++);
  }
};

// The enemy follows from the piece's own colour, not from the side to move, so captures are found
// for a piece of either side.
void set_enemy_by_piece(PieceCode piece) { set_enemy_codes(is_white(piece) ? WHITE : BLACK); }

}  // namespace

void gen_piece_man_captures(Square q, int, int t) { capture_search::man_captures<PieceRecorder>(q, t); }
void gen_piece_king_captures(Square q, int din, int t) {
  capture_search::king_captures<PieceRecorder>(q, din, t);
}
void collect_man_capture_paths(Square q, int, int t) { capture_search::man_captures<PathRecorder>(q, t); }
void collect_king_capture_paths(Square q, int din, int t) {
  capture_search::king_captures<PathRecorder>(q, din, t);
}

void add_piece_move(uint8_t from, uint8_t to) {
  if (piece_move_count == kMoveListCapacity) return;
  MoveRecord& m = move_list[1][piece_move_count++];
  m.from = from;
  m.to = to;
  m.capture_count = max_capture_len;
  std::memcpy(m.captured, capture_path + 1, max_capture_len);
  m.order_score = 0;
}

uint8_t moves_of_piece(Square square, Side side) {
  capture_alt_count = 0;
  max_capture_len = 0;
  piece_move_count = 0;
  capture_from = square;
  std::memset(capture_path, 0, sizeof capture_path);
  // Must precede the first add_piece_move, which writes into move_list[1]; once the block exists,
  // this only clears the counts and the path.
  alloc_move_lists();
  const PieceCode piece = board[square];
  if (!is_white(piece) && !is_black(piece)) return 0;
  set_enemy_by_piece(piece);

  if (is_king(piece))
    gen_piece_king_captures(square, kNoDirection, 1);
  else
    gen_piece_man_captures(square, kNoDirection, 1);
  board[square] = piece;
  // Capturing is compulsory, so a single capture rules out the quiet moves below.
  if (max_capture_len > 0) return piece_move_count;

  if (belongs_to(piece, side)) {
    auto step = [&](Square to) {
      if (board[to] == EMPTY) add_piece_move(square, to);
    };
    if (piece == WHITE_MAN) {
      step(dir_tables[UP_LEFT][square]);
      step(dir_tables[UP_RIGHT][square]);
    } else if (piece == BLACK_MAN) {
      step(dir_tables[DOWN_LEFT][square]);
      step(dir_tables[DOWN_RIGHT][square]);
    } else {
      // A king slides until the first square that is not EMPTY, so the entry reached beyond the
      // edge must not read as EMPTY.
      for (int d = 0; d < 4; ++d)
        for (Square to = dir_tables[d][square]; board[to] == EMPTY; to = dir_tables[d][to])
          add_piece_move(square, to);
    }
  }
  for (int i = 0; i < piece_move_count; ++i) ui_alt_landing[i][1] = move_list[1][i].to;
  return piece_move_count;
}

// The piece must still stand on from at entry, since its code selects the enemy and the kind of
// search. The result is 1 on every path and does not tell whether a row matched.
uint8_t match_capture_path(Square from, Square, const uint8_t* path, int) {
  capture_alt_count = 0;
  max_capture_len = 0;
  const PieceCode piece = board[from];
  if (!is_white(piece) && !is_black(piece)) return 1;
  set_enemy_by_piece(piece);
  capture_path[1] = 0;
  if (is_king(piece))
    collect_king_capture_paths(from, kNoDirection, 1);
  else
    collect_man_capture_paths(from, kNoDirection, 1);
  if (capture_alt_count == 0) return 1;

  const int n = max_capture_len;
  // The last row stands in when no row jumps the same squares in the same order; path must hold
  // max_capture_len entries from index 1.
  int row = capture_alt_count - 1;
  for (int r = 0; r < capture_alt_count; ++r)
    if (std::memcmp(&ui_alt_captured[r][1], path + 1, n) == 0) {
      row = r;
      break;
    }
  if (row != 0) std::memcpy(&ui_alt_landing[0][1], &ui_alt_landing[row][1], n);
  return 1;
}
