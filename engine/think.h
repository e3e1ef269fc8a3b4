// The engine's one entry for a search: clock budget, book, iterative deepening, statistics.
#pragma once
#include <cstdint>

#include "movegen.h"
#include "time_control.h"

// Requests of the main window; a running search reads them at every node.
extern uint8_t stop_search;
extern uint8_t abort_search;  // with stop_search: the result is thrown away
extern int32_t pondering;     // thinking on the human's time
extern uint8_t game_analysis_mode;
extern int32_t analysis_end_ply;
extern uint8_t use_book;

// Results.
constexpr uint8_t kThinkGameOver = 100;    // a side has no piece, or the side no move
constexpr uint8_t kThinkSingleMove = 254;  // the only legal move: move_list[1][0]
constexpr Score kSingleMoveInAnalysis = 32001;
extern Score last_score;
extern MoveRecord pv_table[kMaxPly + 1][kMaxPly + 1];  // row p: best line from ply p

// Search bookkeeping.
extern int32_t root_eval;
extern uint8_t aspiration_fails;

uint8_t think(Side side);

// Forgets what one search leaves for the next (the table, the root order, the last score, the
// line to follow), so that the next search runs as the first of a game.
void forget_past_searches();

// The preparation of think (the tests use it alone): position key, tables, budget, phase,
// counts and sums of a search for side; false when a side has no piece.
bool prepare_search(Side side);

// The window of the next iteration after score s; a failure searches the depth again.
constexpr Score kAspirationDelta = 250;
struct AspirationWindow {
  Score alpha = -32000, beta = 32000;
  bool research = false;  // the depth is being searched again after a failure
};
void aspiration_step(Score s, AspirationWindow& window);

// Entry [p][p] := the first four bytes of move, then the child's line [p+1][p+1..] follows.
void update_pv(const MoveRecord& move, int ply);
void show_search_stats(int32_t score);
