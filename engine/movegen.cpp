#include "movegen.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "capture_search.h"
#include "make_move.h"
#include "ordering.h"
#include "search_state.h"
#include "square_sets.h"
#include "think.h"

MoveRecord* move_block = nullptr;
MoveRecord* move_list[kMaxPly + 1] = {};
uint8_t move_count[kMaxPly + 1] = {};
uint8_t max_capture_len = 0;
int8_t search_ply = 1;

uint8_t capture_path[kMaxCaptured + 3] = {};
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
  std::memcpy(m.captured, capture_path + 1, kMaxCaptured);  // beyond capture_count: no meaning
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
  // most lists are past the ordered plies: that test first, it is well predicted
  if (!follow_pv && p >= iter_depth - 2) return;
  if (count <= 1) return;
  if (follow_pv) {
    score_pv_captures(p);
    sort_move_list(count);
  } else if (p < iter_depth - 2) {
    order_quiet_moves(p);
  }
}

// Quiet moves are written without an order score: only the few lists that are ordered need one.
static void order_quiet_list(int p, int count) {
  if (p >= iter_depth - 2 && p != 1) return;
  MoveRecord* const list = move_list[p];
  for (int i = 0; i < count; ++i) list[i].order_score = 0;
  if ((hash_move[0] | hash_move[1]) && p < iter_depth - 2) mark_hash_move(p);
  if (p > 1 && count > 1 && p < iter_depth - 2) {
    order_quiet_moves(p);
  } else if (p == 1) {
    score_root_moves();
    sort_move_list(count);
  }
}

// Writes a quiet move at out, without its order score; the caller advances out only when the
// move is real.
static inline void put_quiet(MoveRecord* out, Square from, Square to) {
  const uint32_t head = uint32_t(from) | uint32_t(to) << 8;  // capture_count and captured[0] 0
  std::memcpy(out, &head, sizeof head);
}

// Calls visit(s) for the squares of `pieces` in side's scan order (White 32 down to 1, Black
// 1 up to 32).
template <class Visit>
static inline void in_scan_order(uint32_t pieces, Side side, Visit visit) {
  if (side == WHITE)
    for (; pieces; pieces &= ~(0x80000000u >> std::countl_zero(pieces))) visit(highest_square(pieces));
  else
    for (; pieces; pieces &= pieces - 1) visit(lowest_square(pieces));
}

uint8_t generate_node_moves(Side side) {
  assert(stop_search || board_sets_match());  // a handler may change the board of a stopped search
  const int p = search_ply;
  move_count[p] = 0;
  max_capture_len = 0;
  capture_path[1] = 0;
  set_enemy_codes(side);
  const SideMasks masks = side_masks(board_sets, side);

  const uint32_t capturing_men = men_that_capture(masks.men, masks.enemies, masks.empty);
  if (masks.kings | capturing_men) {
    in_scan_order(masks.kings | capturing_men, side, [&](Square s) {
      capture_from = s;
      const uint32_t empty = masks.empty | square_bit(s);
      if (masks.kings >> (s - 1) & 1) {
        const KingJumps jumps = king_jumps(s, kNoDirection, masks.empty, masks.enemies);
        if (jumps.directions) capture_search::king_captures<ListRecorder>(jumps, 1, empty, masks.enemies);
      } else {
        capture_search::man_captures<ListRecorder>(s, 1, empty, masks.enemies);
      }
    });
  }
  if (move_count[p] > 0) {
    order_captures(p, move_count[p]);
    return move_count[p];
  }

  // Quiet moves cannot overflow the list: no position has more than 247.
  MoveRecord* const first = move_list[p];
  MoveRecord* out = first;
  const int forward = side == WHITE ? UP_LEFT : DOWN_LEFT;
  // Men whose forward neighbours are empty, as bits: adding a bit keeps the loop free of
  // branches that no predictor could guess.
  const uint32_t left_free = side == WHITE ? from_neighbour(masks.empty, UP_LEFT) : from_neighbour(masks.empty, DOWN_LEFT);
  const uint32_t right_free =
      side == WHITE ? from_neighbour(masks.empty, UP_RIGHT) : from_neighbour(masks.empty, DOWN_RIGHT);
  in_scan_order(masks.men | masks.kings, side, [&](Square s) {
    if (masks.men >> (s - 1) & 1) {
      put_quiet(out, s, dir_tables[forward][s]);
      out += left_free >> (s - 1) & 1;
      put_quiet(out, s, dir_tables[forward + 1][s]);
      out += right_free >> (s - 1) & 1;
    } else {
      for (int d = 0; d < 4; ++d)
        for (Square to = dir_tables[d][s]; board[to] == EMPTY; to = dir_tables[d][to]) put_quiet(out++, s, to);
    }
  });
  move_count[p] = uint8_t(out - first);
  order_quiet_list(p, move_count[p]);
  return move_count[p];
}

bool node_has_capture(Side side) {
  assert(stop_search || board_sets_match());  // a handler may change the board of a stopped search
  set_enemy_codes(side);
  max_capture_len = 0;
  capture_path[1] = 0;
  const SideMasks masks = side_masks(board_sets, side);
  if (men_that_capture(masks.men, masks.enemies, masks.empty)) return true;
  for (uint32_t k = masks.kings; k; k &= k - 1)
    if (king_can_capture(lowest_square(k), masks)) return true;
  return false;
}

uint8_t generate_moves(Side side) {
  refresh_board_sets();
  return generate_node_moves(side);
}

bool has_capture(Side side) {
  refresh_board_sets();
  return node_has_capture(side);
}

uint8_t generate_root_moves(Side side) {
  search_ply = 1;
  alloc_move_lists();
  reset_killers();
  reset_best_moves();
  return generate_moves(side);
}
