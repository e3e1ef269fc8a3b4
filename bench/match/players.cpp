/*
 * Gives a match its two players, which share the engine's globals yet keep their own state.
 * EnginePlayer holds a snapshot of engine state and swaps it in around each think, while the host
 * callbacks end the search. MaterialPlayer searches on the global board with the engine's move
 * generator and takes back each move it makes. start_match_engine() has to run before the snapshot
 * for an EnginePlayer is taken, and callers set the position before choose().
 */
#include "players.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "endgame_db.h"
#include "game_record.h"
#include "host.h"

namespace {

using Clock = std::chrono::steady_clock;

// The running think's limit, read by the host callbacks.
Clock::time_point think_deadline;
// These describe one think and are reset by start_limit(), so two thinks cannot overlap in a
// process.
bool think_timed = false;
int think_depth_limit = 0;
int completed_depth = 0;

// The engine's clock stands still: the bench stops it on its own millisecond clock.
int32_t still_clock() { return 0; }

void check_deadline() {
  if (think_timed && Clock::now() >= think_deadline) stop_search = 1;
}

// An iteration that ends with stop_search already set was cut short and is not counted, so
// completed_depth stays at the last full one. A depth limit stops the search here, after its last
// iteration is counted.
void note_iteration() {
  if (stop_search) return;
  completed_depth = iter_depth;
  if (think_depth_limit > 0 && iter_depth >= think_depth_limit) stop_search = 1;
}

void start_limit(const MoveLimit& limit) {
  think_timed = limit.depth <= 0;
  think_depth_limit = limit.depth;
  think_deadline = Clock::now() + std::chrono::milliseconds(limit.ms);
  completed_depth = 0;
}

void install_host() {
  engine_host = EngineHost{};
  engine_host.clock_seconds = still_clock;
  engine_host.process_messages = check_deadline;
  engine_host.iteration_done = note_iteration;
}

// The copies do not check the image's length; read_parameter_file() has already refused every size
// but one.
void set_parameters(const std::vector<uint8_t>& image) {
  std::memcpy(param_block, image.data(), sizeof param_block);
  std::memcpy(men_tables, image.data() + kMenTablesOffset, sizeof men_tables);
  std::memcpy(phase_thresholds, image.data() + kThresholdsOffset, sizeof phase_thresholds);
  std::memcpy(variant_white_squares, image.data() + kVariantWhiteOffset, sizeof variant_white_squares);
  std::memcpy(variant_black_squares, image.data() + kVariantBlackOffset, sizeof variant_black_squares);
  std::memcpy(tempo_weights, image.data() + kTempoWeightsOffset, sizeof tempo_weights);
}

}  // namespace

std::vector<uint8_t> read_parameter_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() != kParameterFileSize)
    throw std::runtime_error(path + " is no parameter file (" + std::to_string(bytes.size()) + " bytes, not " +
                             std::to_string(kParameterFileSize) + ")");
  return bytes;
}

void start_match_engine(const std::string& folder, int hash_units) {
  if (::chdir(folder.c_str()) != 0) throw std::runtime_error("no program folder " + folder);
  tt_units = int16_t(hash_units);
  init_hash_tables();
  load_endgame_databases();
  endgame_db_loaded = 1;
  alloc_move_lists();
}

// ---- the engine

EnginePlayer::EnginePlayer(const EngineState& base, const std::vector<uint8_t>& parameters) : state_(base) {
  // Holds the caller's globals until the end. In between, the copy of base is live, so the
  // parameters and the new table land in the globals and are then saved into state_.
  const EngineState outside = EngineState::current();
  state_.install();
  set_parameters(parameters);
  tt = nullptr;  // a table of its own, allocated as the engine allocates its table
  resize_tt();
  clear_tt();
  state_ = EngineState::current();
  outside.install();
}

EnginePlayer::~EnginePlayer() { std::free(state_.tt); }

void EnginePlayer::new_game() {
  clear_tt(state_.tt, state_.tt_entry_count);
  state_.last_score = 0;
  state_.follow_pv = 0;
}

// The globals are the outside's again afterwards, as after the constructor: a player left
// installed would take the process's own table out of reach and leave its table's address in
// the globals after it is gone.
std::optional<Choice> EnginePlayer::choose(const MoveLimit& limit) {
  const EngineState outside = EngineState::current();
  state_.install();
  install_host();
  start_limit(limit);
  use_book = 0;
  pondering = 0;
  game_analysis_mode = 0;
  abort_search = 0;
  clock_white = clock_black = 0;
  time_budget = 32000;  // no budget of its own: the host stops it
  time_limit = 32000;
  const uint8_t r = think(side_to_move);
  std::optional<Choice> choice;
  // r is an index into the root's list, or kThinkSingleMove for a move that needed no search.
  // Another value at or above move_count[1] leaves choice empty. The score has to be read before
  // outside is installed, which brings back its own last_score.
  if (r == kThinkSingleMove)
    choice = Choice{move_list[1][0], 0, 0};
  else if (r < move_count[1])
    choice = Choice{move_list[1][r], completed_depth, last_score / 2};
  state_ = EngineState::current();
  outside.install();
  return choice;
}

// ---- the material-only baseline

namespace {

constexpr int kMaterialTableBits = 18;
// Fits the table's int16_t score and lies far above any material: even 32 kings make only 9600.
constexpr int kMate = 30000;
constexpr int kFirstPly = 2;  // the baseline's lists start at ply 2: ply 1 has the root's own ordering
enum : uint8_t { kExact = 1, kLower = 2, kUpper = 3 };

int material_for(Side side) {
  int s = 0;
  for (int q = 1; q <= 32; ++q) {
    const PieceCode p = board[q];
    const int v = p == WHITE_MAN ? 100 : p == WHITE_KING ? 300 : p == BLACK_MAN ? -100 : p == BLACK_KING ? -300 : 0;
    s += v;
  }
  return side == WHITE ? s : -s;
}

PieceCode piece_after(PieceCode piece, Square to) {
  if (piece == WHITE_MAN && to <= 4) return WHITE_KING;
  if (piece == BLACK_MAN && to >= 29) return BLACK_KING;
  return piece;
}

struct Undo {
  PieceCode piece;
  PieceCode taken[kMaxCaptured];
};

Undo play(const MoveRecord& m) {
  Undo u;
  u.piece = board[m.from];
  board[m.from] = EMPTY;
  for (int c = 0; c < m.capture_count; ++c) {
    u.taken[c] = board[m.captured[c]];
    board[m.captured[c]] = EMPTY;
  }
  board[m.to] = piece_after(u.piece, m.to);
  return u;
}

// The target is emptied first and the origin written last, because a capture can end on the square
// it began from; the reverse order would erase the piece.
void take_back(const MoveRecord& m, const Undo& u) {
  board[m.to] = EMPTY;
  for (int c = 0; c < m.capture_count; ++c) board[m.captured[c]] = u.taken[c];
  board[m.from] = u.piece;
}

}  // namespace

MaterialPlayer::MaterialPlayer() : table_(size_t(1) << kMaterialTableBits) {
  std::mt19937_64 rng(20261227);
  for (auto& row : piece_keys_)
    for (uint64_t& k : row) k = rng();
  side_key_ = rng();
}

void MaterialPlayer::new_game() {
  std::fill(table_.begin(), table_.end(), Entry{});
  for (auto& k : killers_) k[0] = k[1] = MoveRecord{};
}

// Has to run before play(), as it reads the mover and the captured pieces from the board. XOR
// takes the piece off its old square and puts it, promoted if need be, on the new one.
uint64_t MaterialPlayer::key_after(uint64_t key, const MoveRecord& m) const {
  const PieceCode piece = board[m.from];
  key ^= piece_keys_[piece][m.from] ^ piece_keys_[piece_after(piece, m.to)][m.to] ^ side_key_;
  for (int c = 0; c < m.capture_count; ++c) key ^= piece_keys_[board[m.captured[c]]][m.captured[c]];
  return key;
}

// Reads the clock once in 1024 nodes. stopped_ then stays set until the next choose(), so every
// level unwinds; the 0 that search() returns in that case is no score.
bool MaterialPlayer::out_of_time() {
  if (!stopped_ && timed_ && (++nodes_ & 1023) == 0 && Clock::now() >= deadline_) stopped_ = true;
  return stopped_;
}

// The table's move first, then the killers; captures keep the generator's order.
void MaterialPlayer::order(MoveRecord* list, int n, int ply, const Entry* e) const {
  for (int i = 0; i < n; ++i) {
    MoveRecord& m = list[i];
    m.order_score = 0;
    if (e && m.from == e->from && m.to == e->to) m.order_score = 3;
    else if (m.capture_count == 0 && same_move(m, killers_[ply][0])) m.order_score = 2;
    else if (m.capture_count == 0 && same_move(m, killers_[ply][1])) m.order_score = 1;
  }
  std::stable_sort(list, list + n, [](const MoveRecord& a, const MoveRecord& b) { return a.order_score > b.order_score; });
}

// Returns the score from side's view; key has to match the board. Past depth 0 the search goes on
// while side has a capture, and stops at the latest when the move lists run out.
int MaterialPlayer::search(int depth, int alpha, int beta, int ply, Side side, uint64_t key) {
  if (out_of_time()) return 0;
  const int list_ply = kFirstPly + ply;
  if (list_ply > kMaxPly) return material_for(side);
  if (depth <= 0 && !has_capture(side)) return material_for(side);

  // The top 18 bits pick the slot; comparing the full key tells apart positions that share it.
  Entry& slot = table_[key >> (64 - kMaterialTableBits)];
  const Entry* hit = slot.key == key ? &slot : nullptr;
  if (hit && ply > 0 && hit->depth >= depth) {
    if (hit->bound == kExact) return hit->score;
    // A lower bound of 120 settles a window whose beta is 100, but not one whose beta is 150.
    if (hit->bound == kLower && hit->score >= beta) return hit->score;
    if (hit->bound == kUpper && hit->score <= alpha) return hit->score;
  }

  // Selects the list that generate_moves() fills. Each level has its own, so the searches below
  // leave this one intact.
  search_ply = int8_t(list_ply);
  const int n = generate_moves(side);
  // A loss further away scores better, -29995 at ply 5 against -29999 at ply 1, so the winner
  // prefers the shorter way.
  if (n == 0) return -(kMate - ply);
  MoveRecord* list = move_list[list_ply];
  order(list, n, ply, hit);

  const int alpha_in = alpha;
  int best = -kMate;
  Square best_from = 0, best_to = 0;
  for (int i = 0; i < n; ++i) {
    const MoveRecord m = list[i];
    const uint64_t child = key_after(key, m);
    const Undo u = play(m);
    const int s = -search(depth - 1, -beta, -alpha, ply + 1, Side(1 - side), child);
    take_back(m, u);
    // Tested only after take_back(), so the board is whole again when a stopped search unwinds.
    if (stopped_) return best > -kMate ? best : 0;
    if (s > best) {
      best = s;
      best_from = m.from;
      best_to = m.to;
    }
    if (s > alpha) alpha = s;
    if (alpha >= beta) {
      if (m.capture_count == 0 && !same_move(m, killers_[ply][0])) {
        killers_[ply][1] = killers_[ply][0];
        killers_[ply][0] = m;
      }
      break;
    }
  }
  if (depth > 0) {
    // Compared with alpha_in because alpha has moved: no move above the original alpha makes an
    // upper bound, a cutoff a lower one.
    const uint8_t bound = best <= alpha_in ? kUpper : best >= beta ? kLower : kExact;
    slot = Entry{key, int16_t(best), int8_t(depth), bound, best_from, best_to};
  }
  return best;
}

std::optional<Choice> MaterialPlayer::choose(const MoveLimit& limit) {
  board[0] = OFF_BOARD;
  alloc_move_lists();
  follow_pv = 0;  // the generator's own orderings stay out of the baseline's lists
  iter_depth = 0;
  hash_move[0] = hash_move[1] = 0;
  const Side side = side_to_move;
  search_ply = kFirstPly;
  const int n = generate_moves(side);
  if (n == 0) return std::nullopt;
  std::vector<MoveRecord> root(move_list[kFirstPly], move_list[kFirstPly] + n);
  if (n == 1) return Choice{root[0], 0, 0};

  uint64_t key = side == BLACK ? side_key_ : 0;
  for (int q = 1; q <= 32; ++q)
    if (board[q] != EMPTY) key ^= piece_keys_[board[q]][q];

  timed_ = limit.depth <= 0;
  stopped_ = false;
  nodes_ = 0;
  deadline_ = Clock::now() + std::chrono::milliseconds(limit.ms);
  const int max_depth = limit.depth > 0 ? limit.depth : kMaxPly - kFirstPly;
  Choice done{root[0], 0, 0};
  for (int depth = 1; depth <= max_depth; ++depth) {
    int alpha = -kMate - 1;
    int best_index = -1;
    for (int i = 0; i < n; ++i) {
      const MoveRecord m = root[i];
      const uint64_t child = key_after(key, m);
      const Undo u = play(m);
      const int s = -search(depth - 1, -kMate - 1, -alpha, 1, Side(1 - side), child);
      take_back(m, u);
      if (stopped_) break;
      if (s > alpha) {
        alpha = s;
        best_index = i;
      }
    }
    // The last iteration's best move is searched first, so a stopped iteration yields that move or
    // one that beat it, reported with depth - 1. If not even the first move was finished, done
    // keeps the earlier result.
    if (best_index >= 0) {
      done = Choice{root[size_t(best_index)], stopped_ ? depth - 1 : depth, alpha};
      std::rotate(root.begin(), root.begin() + best_index, root.begin() + best_index + 1);  // searched first next time
    }
    // From 29900 on the score is a forced win, and a deeper search is not needed.
    if (stopped_ || alpha >= kMate - 100) break;
  }
  return done;
}
