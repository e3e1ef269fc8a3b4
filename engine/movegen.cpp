#include "movegen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "capture_search.h"
#include "ordering.h"

MoveRecord* move_block = nullptr;
MoveRecord* move_list[kMaxPly + 1] = {};
uint8_t move_count[kMaxPly + 1] = {};
uint8_t max_capture_len = 0;
int8_t search_ply = 1;

uint8_t capture_path[kMaxCaptured + 2] = {};
uint8_t capture_from = 0;
uint8_t enemy_man = BLACK_MAN, enemy_king = BLACK_KING;

void fatal_error_exit(const char* message) {
  std::printf("%s\n", message);
  std::fflush(stdout);
  std::exit(1);
}

void alloc_move_lists() {
  std::memset(move_count, 0, sizeof move_count);
  std::memset(capture_path, 0, kMaxCaptured);
  if (move_block) return;
  move_block = new (std::nothrow) MoveRecord[(kMaxPly + 1) * kMoveListCapacity];
  if (!move_block) fatal_error_exit("Allocation mémoire");
  for (int p = 1; p <= kMaxPly; ++p) move_list[p] = move_block + p * kMoveListCapacity;
}

void add_generated_move(uint8_t from, uint8_t to, int ply) {
  uint8_t& count = move_count[ply];
  if (count == kMoveListCapacity) return;  // surplus captures of a freak set-up position
  MoveRecord& m = move_list[ply][count++];
  m.from = from;
  m.to = to;
  m.capture_count = max_capture_len;
  std::memcpy(m.captured, capture_path + 1, max_capture_len);
  m.order_score = 0;
}

namespace {
struct ListRecorder {
  static constexpr bool kLandings = false;
  static void discard() { move_count[search_ply] = 0; }
  static void append(uint8_t to) { add_generated_move(capture_from, to, search_ply); }
};
}  // namespace

void gen_man_captures(Square q, int t) { capture_search::man_captures<ListRecorder>(q, t); }
void gen_king_captures(Square q, int din, int t) { capture_search::king_captures<ListRecorder>(q, din, t); }

int compare_move_scores(const MoveRecord& a, const MoveRecord& b) { return b.order_score - a.order_score; }

void sort_move_list(int count) {
  MoveRecord* list = move_list[search_ply];
  std::sort(list, list + count,
            [](const MoveRecord& a, const MoveRecord& b) { return compare_move_scores(a, b) < 0; });
}

static void order_captures(int p, int count) {
  if (count <= 1) return;
  if (follow_pv) {
    score_pv_captures(p);
    sort_move_list(count);
  } else if (p < iter_depth - 2) {
    order_quiet_moves(p);
  }
}

static void order_quiet_list(int p, int count) {
  if ((hash_move[0] | hash_move[1]) && p < iter_depth - 2) mark_hash_move(p);
  if (p > 1 && count > 1 && p < iter_depth - 2) {
    order_quiet_moves(p);
  } else if (p == 1) {
    score_root_moves();
    sort_move_list(count);
  }
}

static inline void add_quiet_step(Square from, Square to, int p) {
  if (board[to] == EMPTY) add_generated_move(from, to, p);
}

uint8_t generate_moves(Side side) {
  const int p = search_ply;
  move_count[p] = 0;
  max_capture_len = 0;
  capture_path[1] = 0;
  set_enemy_codes(side);

  Square piece_list[32];
  int pieces = 0;
  for (int i = 0; i < 32; ++i) {
    const Square s = Square(scan_order[side == WHITE ? 1 + i : 32 - i]);
    const PieceCode piece = board[s];
    if (!belongs_to(piece, side)) continue;
    piece_list[pieces++] = s;
    capture_from = s;
    if (is_king(piece))
      gen_king_captures(s, kNoDirection, 1);
    else
      gen_man_captures(s, 1);
    board[s] = piece;
  }
  if (move_count[p] > 0) {
    order_captures(p, move_count[p]);
    return move_count[p];
  }

  for (int i = 0; i < pieces; ++i) {
    const Square s = piece_list[i];
    switch (board[s]) {
      case WHITE_MAN:
        add_quiet_step(s, dir_tables[UP_LEFT][s], p);
        add_quiet_step(s, dir_tables[UP_RIGHT][s], p);
        break;
      case BLACK_MAN:
        add_quiet_step(s, dir_tables[DOWN_LEFT][s], p);
        add_quiet_step(s, dir_tables[DOWN_RIGHT][s], p);
        break;
      default:
        for (int d = 0; d < 4; ++d)
          for (Square to = dir_tables[d][s]; board[to] == EMPTY; to = dir_tables[d][to])
            add_generated_move(s, to, p);
    }
  }
  order_quiet_list(p, move_count[p]);
  return move_count[p];
}

uint8_t generate_root_moves(Side side) {
  search_ply = 1;
  alloc_move_lists();
  reset_killers();
  reset_best_moves();
  return generate_moves(side);
}
