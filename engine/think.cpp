/*
 * Runs one search for a side, from a prepared position to a root move index or a result code.
 * think calls prepare_search, which rebuilds the clock budget, counts, phase and sums, then
 * answers at once for a finished game, a lone move or a book move. Otherwise it deepens one ply at
 * a time, and aspiration_step sets each next window and may step iter_depth back to repeat a
 * depth. The stop flags, iter_depth and last_score are globals shared with the search and the
 * host, so their values can change during any search or message call.
 */
#include "think.h"

#include <cassert>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "eval_params.h"
#include "game_record.h"
#include "host.h"
#include "ordering.h"
#include "portability.h"
#include "position_key.h"
#include "root_moves.h"
#include "search.h"
#include "search_state.h"
#include "time_control.h"
#include "transposition.h"

uint8_t stop_search = 0;
uint8_t abort_search = 0;
int32_t pondering = 0;
uint8_t game_analysis_mode = 0;
int32_t analysis_end_ply = 0;
uint8_t use_book = 0;

Score last_score = 0;
MoveRecord pv_table[kMaxPly + 1][kMaxPly + 1];

int32_t root_eval = 0;
uint8_t aspiration_fails = 0;

constexpr int kMaxIterDepth = 30;

// Rows are triangular: the line from ply p starts at column p and ends at the first entry with
// from 0. At ply 3 the move goes to [3][3] and row 4 is appended from column 4.
void update_pv(const MoveRecord& move, int p) {
  assert(p >= 1 && p < kMaxPly);
  if (p >= kMaxPly) return;  // never: tells the optimiser that both rows are in the table
  MoveRecord* row = pv_table[p];
  std::memcpy(&row[p], &move, 4);
  const MoveRecord* child = pv_table[p + 1];
  int q = p + 1;
  for (; q <= kMaxPly && child[q].from != 0; ++q) row[q] = child[q];
  if (q <= kMaxPly) row[q].from = 0;
  // Empties the child's row, so that a later sibling whose child stores no line does not inherit
  // this one.
  pv_table[p + 1][p + 1].from = 0;
}

static void add_line(const char* format, ...) ARDENIX_PRINTF_FORMAT(1, 2);
static void add_line(const char* format, ...) {
  char text[64];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  host_add_search_info_line(text);
}

static char separator(const MoveRecord& m) { return m.capture_count ? 'x' : '-'; }

void show_search_stats(int32_t score) {
  if (!pondering) {
    time_used = search_clock() - time_base;
    host_set_thinking_clock(time_used);
  }
  host_clear_search_info();
  add_line("Profondeur : %5d", int(iter_depth));
  add_line("Noeuds : %8d", node_count);
  if (!pondering) {
    // time_used includes the side's earlier clock time, so the difference is the seconds spent on
    // this move alone; it can be 0, hence the guard on the division.
    const int32_t e = time_used - time_before_move;
    add_line("Temps : %6d s", e);
    if (e == 0)
      add_line("Noeuds/s : //");
    else
      add_line("Noeuds/s : %8d", node_count / e);
  }
  add_line("Score : %5d", int(Score(score)) / 2);
  add_line("Coups : %3d", (game_ply + 2) / 2);
  const MoveRecord* pv = pv_table[1];
  for (int k = 1; k < 33 && pv[k].from != 0; k += 2) {
    const MoveRecord& a = pv[k];
    const MoveRecord& b = pv[k + 1];
    if (b.from == 0) {
      add_line("%s %c %s", square_names[a.from], separator(a), square_names[a.to]);
      break;
    }
    add_line("%s %c %s , %s %c %s", square_names[a.from], separator(a), square_names[a.to], square_names[b.from],
             separator(b), square_names[b.to]);
  }
}

// Game phase from the men count, and the men table of the phase and opening variant.
static void choose_phase_and_table() {
  const int men = piece_count[WHITE_MAN] + piece_count[BLACK_MAN];
  const int8_t* t = phase_thresholds;
  game_phase = men > t[0] ? 0 : men > t[1] ? 1 : men > t[2] ? 2 : 3;
  static constexpr int kTables[4][3] = {{4, 6, 0}, {5, 7, 1}, {2, 2, 2}, {3, 3, 3}};
  const int* k = kTables[game_phase];
  const int table = variant_flags[0] ? k[0] : variant_flags[1] ? k[1] : k[2];
  std::memcpy(men_table, men_tables[table], sizeof men_table);
}

// Men of each colour standing on their variant squares; a square outside 1..32 never counts.
static int variant_men(int v) {
  int c = 0;
  for (int i = 0; i < kVariantSquares; ++i) {
    const int w = variant_white_squares[v][i], b = variant_black_squares[v][i];
    if (w >= 1 && w <= 32 && board[w] == WHITE_MAN) ++c;
    if (b >= 1 && b <= 32 && board[b] == BLACK_MAN) ++c;
  }
  return c;
}

static void recognise_variant() {
  // Later phases keep the old flags, which cannot matter to the men table: the last two rows of
  // kTables hold the same table in every column.
  if (game_phase > 1) return;
  variant_flags[0] = variant_flags[1] = 0;
  if (variant_men(0) > 8)
    variant_flags[0] = 1;
  else if (variant_men(1) > 8)
    variant_flags[1] = 1;
}

// A book move among the root moves, or -1.
static int book_move(int n) {
  const bool all_men = piece_count[WHITE_MAN] == 12 && piece_count[BLACK_MAN] == 12;
  if (!use_book || !((game_ply < 3 && all_men) || (game_ply >= 3 && game_ply < 42))) return -1;
  host_lookup_opening_lines();
  uint8_t candidates[kMoveListCapacity * kMaxBookMoves];
  int count = 0;
  // A move listed twice in the book is entered twice, so it is drawn twice as often; the cap on
  // entries keeps candidates within its size.
  const int entries = book_count < kMaxBookMoves ? book_count : kMaxBookMoves;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < entries; ++j)
      if (move_list[1][i].from == book_from[j] && move_list[1][i].to == book_to[j]) candidates[count++] = uint8_t(i);
  return count ? candidates[std::rand() % count] : -1;
}

// A score inside the window centres the next one on it: 100 gives -150 to 350. A first failure
// opens the failed side, so -400 gives -32000 to -150, and lowers iter_depth so that the loop's
// increment repeats the depth. A failure of that repeat restores the full window and moves on to
// the next depth. While aspiration_fails is 1, think does not end on the target time or on a
// decisive score.
void aspiration_step(Score s, AspirationWindow& w) {
  if (w.research && (s <= w.alpha || s >= w.beta)) {
    aspiration_fails = 1;
    w = AspirationWindow{};
  } else if (w.alpha < s && s < w.beta) {
    aspiration_fails = 0;
    w.research = false;
    if (s > -31000) w.alpha = Score(s - kAspirationDelta);
    if (s < 31000) w.beta = Score(s + kAspirationDelta);
  } else if (s <= w.alpha) {
    --iter_depth;
    // A decisive score leaves the count at 0, so think may accept it without the repeat.
    aspiration_fails = s > -30000 ? uint8_t(aspiration_fails + 1) : 0;
    w = {-32000, Score(s + kAspirationDelta), true};
  } else {
    --iter_depth;
    aspiration_fails = s < 30000 ? uint8_t(aspiration_fails + 1) : 0;
    w = {Score(s - kAspirationDelta), 32000, true};
  }
}

bool prepare_search(Side side) {
  board[0] = OFF_BOARD;
  alloc_move_lists();
  if (!pondering) start_think_clock(side);
  compute_position_key();
  reset_killers();
  reset_best_moves();
  // Reads time_before_move, so start_think_clock has to come earlier.
  set_clock_budget();
  best_root_index = 0;
  best_root_index_saved = 0;
  for (auto& row : pv_table)
    for (MoveRecord& m : row) m.from = m.to = 0;
  node_count = 0;
  count_pieces();
  refresh_board_sets();
  // The phase needs the fresh piece counts, and recognise_variant needs the phase. The men table
  // is therefore chosen with the flags as they stood before recognise_variant runs.
  choose_phase_and_table();
  recognise_variant();
  if (piece_count[WHITE_MAN] + piece_count[WHITE_KING] == 0 || piece_count[BLACK_MAN] + piece_count[BLACK_KING] == 0)
    return false;

  std::memset(move_count + 1, 0, kMaxPly);
  std::memset(capture_path + 1, 0, 14);
  std::memset(capture_ext + 1, 0, 35);
  root_side = side;
  opponent_side = Side(1 - side);
  // Drops a stop left from before; abort_search may stay set, since think heeds it only together
  // with stop_search.
  stop_search = 0;
  search_ply = 1;
  quiet_moves_in_row = 0;
  aspiration_fails = 0;

  square_table_sum = sum_square_tables(side);
  tempo_count = sum_tempo(side);
  count_zones(side);
  material_balance = 0;
  root_eval = evaluate(side, -32000, 32000);
  return true;
}

uint8_t think(Side side) {
  if (!prepare_search(side)) return kThinkGameOver;
  const int n = generate_moves(side);
  if (n == 0) return kThinkGameOver;
  // At the final ply of a game analysis even a lone move is searched, to get a real score.
  if (n == 1 && !(game_analysis_mode && game_ply == analysis_end_ply)) {
    if (game_analysis_mode) last_score = kSingleMoveInAnalysis;
    if (!pondering) return kThinkSingleMove;
  }
  const int book = book_move(n);
  if (book >= 0) return uint8_t(book);

  // Every iteration starts from the root as it stands now.
  depth_adjust = 0;
  const NodeState root = NodeState::now();
  const uint8_t root_capture_len = max_capture_len;
  host_clear_root_lines();
  // Must precede the loop, which overwrites the score left by the previous search.
  analysis_played_score = Score(-last_score);
  AspirationWindow window;
  int seed_limit = 35;

  for (iter_depth = 1; iter_depth <= kMaxIterDepth; ++iter_depth) {
    root.put_back();
    nodes_since_check = 0;
    best_root_index_saved = 0;

    Score s = search_max(window.alpha, window.beta, 1);

    follow_pv = 1;
    root.put_back();
    max_capture_len = root_capture_len;

    aspiration_step(s, window);

    // An interrupted iteration's score is discarded: last_score still holds the one before, and
    // the move is the one saved during this iteration, or index 0 if none was.
    if (stop_search) {
      best_root_index = best_root_index_saved;
      s = abort_search ? 0 : last_score;
    }
    last_score = s;
    if (pondering) show_search_stats(s);
    // Without repeated depths this runs 31, 27, 23, 19, 15, 11, then equals iter_depth from depth
    // 7 on.
    seed_limit = seed_limit - 4 > iter_depth ? seed_limit - 4 : iter_depth;
    seed_killers_from_pv(s, uint8_t(seed_limit));
    if (engine_host.iteration_done) engine_host.iteration_done();
    host_process_messages();

    // Tested only after the host's messages, which may have raised either flag.
    const bool aborted = stop_search && abort_search;
    if (!pondering && !aborted && past_target_time() && aspiration_fails != 1 && iter_depth > 5)
      return best_root_index;
    if (stop_search) {
      if (!abort_search) return best_root_index;
      last_score = 0;  // also when the abort came with this iteration's message processing
      return 0;
    }
    // A time_budget of 3 ends after depth 4. If depth 4 fails its window first, iter_depth is back
    // at 3, so the repeat still takes place.
    if (!pondering && fixed_depth_done(iter_depth)) return best_root_index;
    if (!pondering && s > 30000 && aspiration_fails != 1) return best_root_index;
    if (game_analysis_mode && s < -30000 && aspiration_fails != 1) return best_root_index;
  }
  return best_root_index;
}

// Killers and pv_table are left alone because prepare_search resets them for each search.
void forget_past_searches() {
  clear_tt();
  std::memset(root_from, 0, sizeof root_from);
  std::memset(root_to, 0, sizeof root_to);
  std::memset(root_scores, 0, sizeof root_scores);
  last_score = 0;
  follow_pv = 0;
}
