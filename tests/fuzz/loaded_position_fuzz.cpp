// The search on any position a saved game or a lesson can hold (any code of the 32 squares, either
// side to move), at one of the five quickest levels: it leaves the board as it found it and answers
// with a legal move of the side to move, or with the end of the game when that side has no move or
// a side no piece. A few moves are played on, each answered alike. The clock moves on a second at
// each reading, so that a search stops at its level's limits as it does in play.
#include <cstring>

#include "endgame_db.h"
#include "fuzz_sandbox.h"
#include "game_record.h"
#include "host.h"
#include "learned_positions.h"
#include "level_settings.h"
#include "perft.h"
#include "position_key.h"
#include "search.h"
#include "think.h"
#include "transposition.h"

namespace {

constexpr int32_t kNodeBudget = 40000;

void start_engine() {
  uint64_t x = 0x9E3779B97F4A7C15ull;
  for (int t = 0; t < 2; ++t)
    for (int i = 0; i < kKeyTableSize; ++i) {
      x ^= x << 13, x ^= x >> 7, x ^= x << 17;
      key_tables[t][i] = uint32_t(x >> 16);
    }
  tt_units = 4;
  resize_tt();
  allocate_learned_table();
  std::memset(learn_table, 0, kLearnedFileSize);
  index_learned_table();
  alloc_move_lists();
  engine_host.clock_seconds = [] {
    static int32_t now = 1000;
    return now++;
  };
  // Every capture extends the search, so a board full of kings can take seconds at these
  // depths: a node budget stops each think as well, whatever the clock says.
  engine_host.process_messages = [] {
    if (node_count > kNodeBudget) stop_search = 1;
  };
  endgame_db_loaded = 1;  // no table file: every probe finds nothing
  use_book = 0;
}

bool has_piece(Side side) {
  for (int s = 1; s <= 32; ++s)
    if (board[s] != EMPTY && belongs_to(board[s], side)) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = (start_engine(), true);
  (void)started;
  if (size < 33) return 0;
  board[0] = OFF_BOARD;
  for (int s = 1; s <= 32; ++s) board[s] = PieceCode(data[s - 1] % 5);
  side_to_move = Side(data[32] & 1);
  const LevelSettings& level = kLevels[(data[32] >> 1) % 5];  // budgets 5, 2, 5 give fixed depths
  game_ply = uint8_t(20 + (side_to_move == BLACK));
  std::memset(game_record, 0, sizeof game_record);
  clear_tt();
  stop_search = abort_search = 0;
  pondering = 0;
  game_analysis_mode = 0;

  for (int turn = 0; turn < 4; ++turn) {
    const uint8_t legal = generate_root_moves(side_to_move);
    PieceCode before[33];
    std::memcpy(before, board, sizeof before);
    time_budget = level.time_budget;
    time_limit = level.time_limit;
    clock_white = clock_black = 0;
    const uint8_t r = think(side_to_move);
    FUZZ_CHECK(std::memcmp(before, board, sizeof before) == 0);
    if (r == kThinkGameOver) {
      FUZZ_CHECK(legal == 0 || !has_piece(WHITE) || !has_piece(BLACK));
      return 0;
    }
    FUZZ_CHECK(legal > 0);
    const uint8_t index = r == kThinkSingleMove ? 0 : r;
    FUZZ_CHECK(index < move_count[1]);
    const MoveRecord m = move_list[1][index];
    FUZZ_CHECK(m.from >= 1 && m.from <= 32 && m.to >= 1 && m.to <= 32 && belongs_to(board[m.from], side_to_move));
    play_on_board(m);
    for (int s = 1; s <= 32; ++s) FUZZ_CHECK(board[s] <= BLACK_KING);
    side_to_move = Side(1 - side_to_move);
    ++game_ply;
  }
  return 0;
}
