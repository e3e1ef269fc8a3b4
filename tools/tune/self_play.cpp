/*
 * Plays the engine against itself and labels the quiet positions it passes through, and turns such
 * positions into text lines and back. start_engine has to run before play_game, because it
 * installs the callbacks and loads the tables and move lists that the search relies on. A game
 * then loops over the engine's global state: generate moves into move_list[1], record the
 * position, choose a move, apply it to board. Labels wait for the end of the game, when its one
 * result is written to the recorded positions.
 */
#include "self_play.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>

#include "endgame_db.h"
#include "eval_params.h"
#include "game_record.h"
#include "host.h"
#include "learned_positions.h"
#include "movegen.h"
#include "position_key.h"
#include "position_text.h"
#include "search.h"
#include "search_state.h"
#include "think.h"
#include "transposition.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "tune: %s\n", what);
  std::exit(1);
}

// The clock stands still, so a time difference taken from it is zero and machine speed cannot
// influence a move.
int32_t fixed_clock() { return 1000; }

// The engine as a new game leaves it: empty table, no root order, no last score.
void reset_for_game() {
  forget_past_searches();
  variant_flags[0] = variant_flags[1] = 0;
  clock_white = clock_black = 0;
}

// Sets ply 1 so that the moves land in move_list[1], where callers index them below the returned
// count.
int legal_moves(Side side) {
  search_ply = 1;
  return generate_moves(side);
}

void apply(const MoveRecord& m) {
  PieceCode piece = board[m.from];
  // The origin is emptied before the destination is written, so a capture that ends on its
  // starting square keeps its piece.
  board[m.from] = EMPTY;
  for (int j = 0; j < m.capture_count; ++j) board[m.captured[j]] = EMPTY;
  if (piece == BLACK_MAN && m.to > 28) piece = BLACK_KING;
  if (piece == WHITE_MAN && m.to < 5) piece = WHITE_KING;
  board[m.to] = piece;
  side_to_move = Side(1 - side_to_move);
  ++game_ply;
}

int32_t node_budget = 0;
// Called every few thousand nodes: the search stops once it has used its nodes, so that a
// move depends on the position alone, not on the machine's speed.
void stop_at_node_budget() {
  if (node_budget > 0 && node_count >= node_budget) stop_search = 1;
}

// The engine's move at depth (or within `nodes`), as an index into move_list[1]; -1 when the
// side has none. *searched: whether a search chose it (last_score is then its score).
int engine_move(int depth, int32_t nodes = 0, bool* searched = nullptr) {
  node_budget = nodes;
  // With a node budget the depth is ignored and stop_at_node_budget ends the search; otherwise
  // depth 6 gives 5 here.
  time_budget = nodes > 0 ? 32000 : depth - 1;
  time_limit = 32000;
  const uint8_t r = think(side_to_move);
  node_budget = 0;
  if (searched) *searched = r != kThinkGameOver && r != kThinkSingleMove;
  if (r == kThinkGameOver) return -1;
  return r == kThinkSingleMove ? 0 : r;
}

int pieces() {
  int n = 0;
  for (Square s = 1; s <= 32; ++s) n += board[s] >= WHITE_MAN && board[s] <= BLACK_KING;
  return n;
}

// The endgame tables' verdict for White (2, 1, 0), or -1 when no table holds the material.
int table_result() {
  if (pieces() > 4) return -1;
  count_pieces();
  const ProbeResult v = probe_endgame(side_to_move, 1);
  if (!v) return -1;
  // The probe speaks for the side to move, the result for White: a win with Black to move is 2,
  // returned as 2 - 2 = 0.
  const int for_mover = *v > 0 ? 2 : *v < 0 ? 0 : 1;
  return side_to_move == WHITE ? for_mover : 2 - for_mover;
}

// Random plies from the start until an opening the engine scores as balanced.
void play_opening(const SelfPlaySettings& s, std::mt19937_64& rng) {
  for (;;) {
    set_initial_position(board);
    board[0] = OFF_BOARD;
    side_to_move = WHITE;
    game_ply = 20;
    reset_for_game();
    // The range is inclusive, so 2 and 6 give 2 + (0..4); opening_max must not be below
    // opening_min.
    const int plies = s.opening_min + int(rng() % uint64_t(s.opening_max - s.opening_min + 1));
    bool ok = true;
    for (int i = 0; i < plies && ok; ++i) {
      const int n = legal_moves(side_to_move);
      if (n == 0) ok = false;
      else apply(move_list[1][rng() % uint64_t(n)]);
    }
    if (!ok || legal_moves(side_to_move) == 0) continue;
    engine_move(6);
    if (std::abs(last_score) <= s.opening_window) break;
  }
  // Wipes what the trial searches of accepted and rejected openings left behind, while board and
  // side_to_move stay.
  reset_for_game();
}

}  // namespace

void start_engine(const char* parameter_file) {
  engine_host = EngineHost{};
  engine_host.show_error_box = [](const char* text, const char*) { fail(text); };
  engine_host.clock_seconds = fixed_clock;
  engine_host.process_messages = stop_at_node_budget;
  tt_units = 100;
  tt_depth_offset = 2;
  init_hash_tables();
  std::memset(learn_table, 0, kLearnedFileSize);
  index_learned_table();
  load_endgame_databases();
  endgame_db_loaded = 1;
  load_eval_parameters(parameter_file);
  alloc_move_lists();
  use_book = 0;
  pondering = 0;
  game_analysis_mode = 0;
  std::memset(game_record, 0, sizeof game_record);
}

std::vector<LabelledPosition> play_game(const SelfPlaySettings& s, int game) {
  // The 64-bit seed goes in as two 32-bit halves plus the game number, so a game's random stream
  // does not depend on which games ran before it.
  std::seed_seq seq{uint32_t(s.seed), uint32_t(s.seed >> 32), uint32_t(game)};
  std::mt19937_64 rng(seq);
  play_opening(s, rng);

  std::vector<LabelledPosition> seen;
  std::set<std::string> keys;
  std::multiset<std::string> history;
  int result = 1;
  for (int ply = 0;; ++ply) {
    const std::string key = format_position(board, side_to_move);
    history.insert(key);
    // Breaking here leaves result at 1. The current position is already in history, so a count of
    // 3 means its third occurrence.
    if (history.count(key) >= 3 || ply >= s.ply_cap) break;  // drawn
    const int table = table_result();
    if (table >= 0) {
      result = table;
      break;
    }
    const int n = legal_moves(side_to_move);
    if (n == 0) {  // no move, or no piece: the side to move has lost
      result = side_to_move == WHITE ? 0 : 2;
      break;
    }
    const bool quiet = max_capture_len == 0;
    // A repeated position is not recorded twice; only when kept is true is seen.back() the current
    // position, which the score assignment below relies on.
    const bool kept = quiet && keys.insert(key).second;
    if (kept) {
      LabelledPosition p;
      std::memcpy(p.board, board, sizeof p.board);
      p.side = side_to_move;
      p.result = -1;
      seen.push_back(p);
    }
    const bool noise = int(rng() % 1000) < s.noise_per_mille;
    if (noise) {
      apply(move_list[1][rng() % uint64_t(n)]);
    } else {
      bool searched = false;
      const int i = engine_move(s.depth, s.nodes, &searched);
      if (i < 0) fail("the engine found no move where the generator did");
      if (kept && searched) seen.back().score = last_score;
      apply(move_list[1][i]);
    }
  }
  for (LabelledPosition& p : seen) p.result = result;
  return seen;
}

// The result indexes the table and must be 0..2, so a position still holding the -1 of an
// unfinished game cannot be formatted.
std::string position_line(const LabelledPosition& p) {
  static const char* const results[3] = {"0-1", "1/2", "1-0"};
  std::string line = format_position(p.board, p.side) + " " + results[p.result];
  if (p.score != kNoSearchScore) {
    line += ' ';
    line += std::to_string(p.score);
  }
  return line;
}

bool parse_position_line(const std::string& line, LabelledPosition* p) {
  const size_t space = line.find(' ');
  if (space == std::string::npos) return false;
  const size_t score_space = line.find(' ', space + 1);
  const std::string r = line.substr(space + 1, score_space == std::string::npos ? std::string::npos : score_space - space - 1);
  int score = kNoSearchScore;
  if (score_space != std::string::npos) {
    const char* text = line.c_str() + score_space + 1;
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    // Rejects an empty number, trailing characters and values that would reach the kNoSearchScore
    // marker.
    if (end == text || *end || v <= -kNoSearchScore || v >= kNoSearchScore) return false;
    score = int(v);
  }
  int result;
  if (r == "1-0") result = 2;
  else if (r == "1/2") result = 1;
  else if (r == "0-1") result = 0;
  else return false;
  // Filled apart from *p, so a malformed line leaves the caller's position untouched.
  LabelledPosition q;
  q.board[0] = OFF_BOARD;
  if (!parse_position(line.substr(0, space), q.board, &q.side)) return false;
  q.result = result;
  q.score = score;
  *p = q;
  return true;
}
