/*
 * Drives the game's engine as a fixed-depth analyser and judges book lines by its scores.
 * start_book_search must succeed first: it enters the program folder, prepares the hash tables and
 * installs the hooks that end a search by depth. The other functions work on the engine's shared
 * board, record and move lists. The searching functions put the board back afterwards, but
 * first_losing_ply leaves it at the last position it tried.
 */
#include "book_search.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "book_source.h"
#include "eval_params.h"
#include "game_record.h"
#include "host.h"
#include "ordering.h"
#include "perft.h"
#include "search.h"
#include "think.h"
#include "transposition.h"

namespace {

int stop_depth = 0;
int32_t no_clock() { return 0; }
// The hook compares the engine's iteration depth with stop_depth, which must be set before each
// call of think. As no_clock stays at 0, elapsed time does not decide where a search ends.
void stop_at_depth() {
  if (iter_depth >= stop_depth) stop_search = 1;
}

// Far from the record's start, so that neither the book nor the repetition rule applies.
void prepare_record(Side side) {
  std::memset(game_record, 0, sizeof game_record);
  // The parity must match the side: White moves at even plies, Black at odd ones.
  game_ply = side == WHITE ? 60 : 61;
  side_to_move = side;
  clock_white = clock_black = 0;
}

}  // namespace

bool start_book_search(const std::string& program_folder) {
  // From here on relative paths resolve inside the program folder, the parameter file below among
  // them. Callers must make their own paths absolute beforehand.
  if (chdir(program_folder.c_str()) != 0) return false;
  tt_units = 100;
  tt_depth_offset = 2;
  init_hash_tables();
  clear_tt();
  load_eval_parameters("Parametres/defaut.par");
  engine_host.clock_seconds = no_clock;
  engine_host.iteration_done = stop_at_depth;
  use_book = 0;
  pondering = 0;
  game_analysis_mode = 0;
  time_budget = time_limit = 32000;
  return true;
}

int search_score(Side side, int depth) {
  PieceCode saved[33];
  std::memcpy(saved, board, sizeof saved);
  prepare_record(side);
  stop_depth = depth;
  const uint8_t index = think(side);
  int score;
  if (index == kThinkGameOver) {
    // A side without a move has lost, so it gets a score far below any material loss.
    score = -30000;
  } else if (index == kThinkSingleMove) {
    play_on_board(move_list[1][0]);
    // The reply is scored for the opponent, hence the sign change: 40 for him is -40 here. The
    // depth is not reduced, so a run of forced moves is followed to the first real choice.
    score = -search_score(Side(1 - side), depth);
  } else {
    score = last_score;
  }
  std::memcpy(board, saved, sizeof saved);
  return score;
}

std::vector<ScoredMove> score_moves(Side side, int depth) {
  PieceCode saved[33];
  std::memcpy(saved, board, sizeof saved);
  search_ply = 2;
  const int n = generate_moves(side);
  // The moves are copied out because the searches below use the same move_list.
  std::vector<MoveRecord> moves(move_list[2], move_list[2] + n);
  std::vector<ScoredMove> scored;
  for (const MoveRecord& m : moves) {
    play_on_board(m);
    // The move itself takes one ply of the depth, and the score is turned back to side's view.
    scored.push_back({m, -search_score(Side(1 - side), depth - 1)});
    std::memcpy(board, saved, sizeof saved);
  }
  // A stable sort keeps moves of equal score in generation order, so the ranking does not vary.
  std::stable_sort(scored.begin(), scored.end(), [](const ScoredMove& a, const ScoredMove& b) { return a.score > b.score; });
  return scored;
}

bool best_move(Side side, int depth, MoveRecord* move) {
  PieceCode saved[33];
  std::memcpy(saved, board, sizeof saved);
  prepare_record(side);
  stop_depth = depth;
  const uint8_t index = think(side);
  std::memcpy(board, saved, sizeof saved);
  // The caller's move is left untouched when there is none to give.
  if (index == kThinkGameOver) return false;
  *move = move_list[1][index == kThinkSingleMove ? 0 : index];
  return true;
}

int book_side_score(Side to_move, Side book_side, int depth) {
  clear_tt();
  const int score = search_score(to_move, depth);
  return to_move == book_side ? score : -score;
}

int first_losing_ply(const std::vector<MoveRecord>& line, Side book_side, int depth) {
  for (size_t ply = 1; ply <= line.size(); ++ply) {
    const Side mover = Side((ply - 1) % 2);
    // For a five-move line and the side that moves second, plies 2, 4 and 5 are searched: its own
    // moves, and the end of the line.
    if (mover != book_side && ply != line.size()) continue;
    const Side to_move = play_line_prefix(line, ply);
    // The limit itself counts as a loss: -150 ends the search of the line, -149 does not.
    if (book_side_score(to_move, book_side, depth) <= -kMaterialLoss) return int(ply);
  }
  return -1;
}
