#include "search.h"

#include <cstring>

#include "endgame_db.h"
#include "eval_terms.h"
#include "game_record.h"
#include "host.h"
#include "learned_positions.h"
#include "movegen.h"
#include "ordering.h"
#include "position_key.h"
#include "root_moves.h"
#include "search_state.h"
#include "think.h"
#include "transposition.h"

int32_t node_count = 0;
int32_t nodes_since_check = 0;
uint8_t quiet_moves_in_row = 0;
int32_t root_advance = 0, opponent_advance = 0;

namespace {

// What make_move changes, copied before a node's loop and put back after every move.
struct NodeState {
  PieceCode board[33];
  uint8_t piece_count[5];
  uint8_t quiet_moves_in_row;
  uint8_t node_capture_len;
  int16_t promo_ext;
  int8_t centrality_sums[2];
  uint8_t zone_counts[2][5];
  int32_t square_table_sum, tempo_count, material_balance, depth_adjust;
  PositionKey position_key;
};

inline void save_state(NodeState& s) {
  std::memcpy(s.board, board, sizeof s.board);
  std::memcpy(s.piece_count, piece_count, sizeof s.piece_count);
  std::memcpy(s.zone_counts, zone_counts, sizeof s.zone_counts);
  std::memcpy(s.centrality_sums, centrality_sums, sizeof s.centrality_sums);
  s.quiet_moves_in_row = quiet_moves_in_row;
  s.node_capture_len = node_capture_len;
  s.promo_ext = promo_ext;
  s.square_table_sum = square_table_sum;
  s.tempo_count = tempo_count;
  s.material_balance = material_balance;
  s.depth_adjust = depth_adjust;
  s.position_key = position_key;
}

inline void restore_state(const NodeState& s) {
  std::memcpy(board, s.board, sizeof s.board);
  std::memcpy(piece_count, s.piece_count, sizeof s.piece_count);
  std::memcpy(zone_counts, s.zone_counts, sizeof s.zone_counts);
  std::memcpy(centrality_sums, s.centrality_sums, sizeof s.centrality_sums);
  quiet_moves_in_row = s.quiet_moves_in_row;
  node_capture_len = s.node_capture_len;
  promo_ext = s.promo_ext;
  square_table_sum = s.square_table_sum;
  tempo_count = s.tempo_count;
  material_balance = s.material_balance;
  depth_adjust = s.depth_adjust;
  position_key = s.position_key;
}

// The four counts summed in one word: together they are at most 32, so no byte carries.
inline int pieces_on_board() {
  uint32_t counts;
  std::memcpy(&counts, piece_count + 1, sizeof counts);
  return int((counts * 0x01010101u) >> 24);
}
inline int pieces_of(Side side) {
  return side == WHITE ? piece_count[WHITE_MAN] + piece_count[WHITE_KING]
                       : piece_count[BLACK_MAN] + piece_count[BLACK_KING];
}

// Every 5001 max-node visits: the clock limits, the thinking clock and the user's messages.
void check_clock() {
  nodes_since_check = 0;
  if (!pondering) {
    time_used = search_clock() - time_base;
    if (time_used - time_before_move > max_time || time_used > abs_time_limit) stop_search = 1;
    host_set_thinking_clock(time_used);
  }
  host_process_messages();
}

// A man of the mover ending inside the opponent's three back rows, outside the opening phase.
inline bool is_advance(const MoveRecord& m, PieceCode piece) {
  if (game_phase == 0) return false;
  return (piece == WHITE_MAN && m.to <= 12) || (piece == BLACK_MAN && m.to >= 21);
}

// key1 of the position after move m from the position on board.
inline uint32_t key1_after(const MoveRecord& m) {
  const uint32_t* const keys = key_tables[0];
  const PieceCode piece = board[m.from];
  const bool promotes = ((piece == WHITE_MAN) & (m.to <= 4)) | ((piece == BLACK_MAN) & (m.to >= 29));
  uint32_t k = position_key.key1 ^ keys[piece * 32 + m.from] ^
               keys[(promotes ? piece + (WHITE_KING - WHITE_MAN) : piece) * 32 + m.to];
  for (int c = 0; c < m.capture_count; ++c) k ^= keys[board[m.captured[c]] * 32 + m.captured[c]];
  return k;
}

constexpr bool probe_usable(int pieces, Score v) { return pieces <= 3 || v == 0 || v < -1000 || v > 1000; }

enum class Pruning { kSearch, kStatic, kReturn };

// Pruning when material is down (up, at a min node) after the move; `advance` is this move's.
template <bool kMax>
Pruning material_pruning(int p, bool advance) {
  const int iter = iter_depth;
  const int down = kMax ? -material_balance : material_balance;  // material lost by the mover
  if (down > 0 && root_advance == 0 && opponent_advance == 0 && quiet_moves_in_row > iter / 2)
    return Pruning::kStatic;
  const int r = p - capture_ext[p + 1] - depth_adjust - (advance ? 1 : 0) - promo_ext;
  if (r <= iter - 4) return Pruning::kSearch;
  if (down >= 4) return Pruning::kReturn;
  if (down == 3) return Pruning::kStatic;
  if (down == 2) return r > iter - 2 ? Pruning::kStatic : Pruning::kSearch;
  if (down == 1) return r > iter - 1 ? Pruning::kStatic : Pruning::kSearch;
  return Pruning::kSearch;
}

// The table entry of the position: true with *ret when it answers the node, else it may
// narrow the window and suggest a move.
template <bool kMax>
bool probe_table(int p, Score& alpha, Score& beta, Score* ret) {
  hash_move[0] = hash_move[1] = 0;
  const TranspositionEntry* e = probe_tt(p);
  if (!e) return false;
  const int r = side_to_move;
  const int t = e->type;
  const Score s = e->score;
  // Kinds of entry, seen from this root side: exact, lower bound, upper bound.
  Score bound;
  bool lower;
  if constexpr (kMax) {
    if (t == r + 100 || t == r + 1) return *ret = s, true;
    if (t == 151 - r || t == 52 - r) return *ret = Score(-s), true;
    if (t == r + 3) bound = s, lower = true;
    else if (t == 54 - r) bound = Score(-s), lower = true;
    else if (t == 56 - r) bound = Score(-s), lower = false;
    else if (t == r + 5) bound = s, lower = false;
    else return false;
  } else {
    if (t == r + 150 || t == r + 51) return *ret = s, true;
    if (t == 101 - r || t == 2 - r) return *ret = Score(-s), true;
    if (t == r + 53) bound = s, lower = false;
    else if (t == 4 - r) bound = Score(-s), lower = false;
    else if (t == r + 55) bound = s, lower = true;
    else if (t == 6 - r) bound = Score(-s), lower = true;
    else return false;
  }
  if (lower ? bound >= beta : bound <= alpha) return *ret = bound, true;
  hash_move[0] = e->from;
  hash_move[1] = e->to;
  (lower ? alpha : beta) = bound;
  return false;
}

template <bool kMax>
Score search_node(Score alpha, Score beta, int p) {
  constexpr bool kMin = !kMax;
  const Score alpha_in = alpha, beta_in = beta;  // the final store compares with these
  ++node_count;
  if (kMax && ++nodes_since_check > kClockCheckNodes) check_clock();

  const int pieces = pieces_on_board();
  if (p >= 2 && pieces <= 4) {
    if (!endgame_db_loaded) {
      endgame_db_loaded = 1;
      load_endgame_databases();
    }
    const ProbeResult v = probe_endgame(side_to_move, p);
    if (v && probe_usable(pieces, *v)) return *v;
  }

  if (p > 2 && pieces > 3) {
    if (piece_count[WHITE_KING] && !piece_count[BLACK_KING] && piece_count[BLACK_MAN] < 7 &&
        recognise_diagonal_blockade(piece_count[BLACK_MAN], 0) == 30000)
      return side_to_move == WHITE ? 31001 : -31001;
    if (piece_count[BLACK_KING] && !piece_count[WHITE_KING] && piece_count[WHITE_MAN] < 7 &&
        recognise_diagonal_blockade(piece_count[WHITE_MAN], 1) == -30000)
      return side_to_move == WHITE ? -31001 : 31001;
  }

  if (p > (kMax ? 3 : 2) && p - tt_depth_offset < (kMax ? 18 : 17)) {
    Score answer;
    if (probe_table<kMax>(p, alpha, beta, &answer)) return answer;
  }

  if (kMin || p > 1) {
    const uint32_t plus = (root_side == WHITE) == kMax ? 1 : 0;  // key1 + 1 with White to move
    position_key.key1 += plus;
    const Score learned = learned_score();
    position_key.key1 -= plus;
    if (learned != 0) return kMax ? learned : Score(-learned);
  }

  if (p > 32) return evaluate(root_side, alpha, beta);

  const Side mover = kMax ? root_side : opponent_side;
  search_ply = int8_t(p);
  const bool horizon = p - capture_ext[p] - depth_adjust - promo_ext > iter_depth;
  // Most nodes end here: past the horizon with no capture, their moves are never listed.
  if (horizon && p > 1 && !has_capture(mover)) return evaluate(root_side, alpha, beta);
  const int n = generate_moves(mover);
  if (kMax && p == 1) init_root_lists(alpha);

  if (max_capture_len == 0 && horizon) return evaluate(root_side, alpha, beta);
  if (n == 0) return Score(kMax ? p - 32000 : 32000 - p);

  const bool captures = max_capture_len > 0;
  node_capture_len = max_capture_len;
  capture_ext[p + 1] = uint8_t(capture_ext[p] + (captures ? 1 : 0));
  NodeState saved;
  save_state(saved);
  // Every move starts from the saved state, so these are the same for all of them.
  const uint8_t quiet_after = uint8_t((quiet_moves_in_row + 1) * !captures);
  const int16_t promo_ext_after = promo_ext == 2;
  Score best = kMax ? -32000 : 32000;
  Square best_from = 0, best_to = 0;
  Score prev = 0;  // score of the previous root move, for its line
  const MoveRecord* list = move_list[p];
  const bool child_probes = p + 1 > (kMax ? 2 : 3) && p + 1 - tt_depth_offset < (kMax ? 17 : 18);
  if (child_probes) prefetch_tt_slot(key1_after(list[0]));

  for (int i = 0; i < n; ++i) {
    if (kMax && p == 1 && !stop_search) begin_root_move(i, best, i == 0 ? last_score : prev);
    search_ply = int8_t(p);
    if (stop_search) return abort_search ? 0 : evaluate(root_side, alpha, beta);
    const MoveRecord& move = list[i];
    const PieceCode piece = board[move.from];
    if (kMax && p == 1) root_piece_moved = piece;
    if (i >= kSearchListMoves) return evaluate(root_side, alpha, beta);

    quiet_moves_in_row = quiet_after;
    promo_ext = promo_ext_after;
    // The table slot of the next move's position is fetched while this move is searched.
    if (child_probes && i + 1 < n) prefetch_tt_slot(key1_after(list[i + 1]));
    const bool advance = is_advance(move, piece);
    (kMax ? root_advance : opponent_advance) = advance ? 1 : 0;
    make_move(i);

    if (pieces_on_board() >= 7 && quiet_moves_in_row >= 2) {
      const Pruning pr = material_pruning<kMax>(p, advance);
      if (pr == Pruning::kReturn) return evaluate(root_side, alpha, beta);
      if (pr == Pruning::kStatic) {
        const Score v = evaluate(root_side, alpha, beta);
        best = kMax ? (v > best ? v : best) : (v < best ? v : best);
        if (i == n - 1) return best;
        restore_state(saved);
        continue;
      }
    }

    if (pieces_of(kMax ? opponent_side : root_side) == 0) {
      if (kMax && p == 1) update_pv(move, 1);
      return Score(kMax ? 32000 - p : p - 32000);
    }
    Score s;
    if (!(kMax && p == 1 && analysis_move_score(move, &s))) {
      if constexpr (kMax) {
        if (i == 0) {
          s = search_node<false>(alpha, beta, p + 1);
        } else {
          s = search_node<false>(alpha, Score(alpha + 1), p + 1);
          if (alpha < s && s < beta && s > -31000 && s < 31000) s = search_node<false>(Score(s - 1), beta, p + 1);
        }
      } else {
        if (i == 0) {
          s = search_node<true>(alpha, beta, p + 1);
        } else {
          s = search_node<true>(Score(beta - 1), beta, p + 1);
          if (alpha < s && s < beta && s > -31000 && s < 31000) s = search_node<true>(alpha, Score(s + 1), p + 1);
        }
      }
    }
    follow_pv = 0;
    if (kMax && p == 1) s = finish_root_score(i, s, best);
    restore_state(saved);

    if ((kMax ? s > best : s < best) && !stop_search) {
      best = s;
      best_from = move.from;
      best_to = move.to;
      update_pv(move, p);
      if (kMax && p == 1) note_best_root_move(i, move);
    }
    if (kMax && p == 1 && !stop_search) end_root_move(i, n, s, best);
    prev = s;

    if (kMax ? s > alpha : s < beta) {
      if (kMax && p == 1) best_root_index = uint8_t(i);
      const bool cutoff = kMax ? (s >= beta && !stop_search && s > -30000)
                               : (s <= alpha && s < 30000 && !stop_search);
      if (cutoff) {
        if (n > 1 && !captures) update_killers(move, s, p);
        if (kMax && p == 1) {
          max_capture_len = node_capture_len;
        } else if (p - tt_depth_offset < (kMax ? 18 : 17) && p > 3) {
          const int base = kMax ? (s > 30000 ? TT_MAX_DECISIVE : TT_MAX_CUTOFF)
                                : (s < -30000 ? TT_MIN_DECISIVE : TT_MIN_CUTOFF);
          store_tt(s, p, uint8_t(side_to_move + base), best_from, best_to);
        }
        return s;
      }
      (kMax ? alpha : beta) = s;
      if (n > 1) note_best_move(move, s, p);
    }
    pv_table[p + 1][p + 1].from = 0;
  }

  if (kMax && p == 1) max_capture_len = node_capture_len;
  const bool stores = kMax ? (p - tt_depth_offset < 18 && p > 3 && p < beta)
                           : (p - tt_depth_offset < 17 && p > 2 && alpha < p);
  if (stores && !stop_search && p < capture_ext[p] + iter_depth + depth_adjust) {
    const uint8_t r = side_to_move;
    if constexpr (kMax) {
      if (best > alpha_in) {
        store_tt(best, p, uint8_t(r + (best > 30000 ? TT_MAX_DECISIVE : TT_MAX_EXACT)), best_from, best_to);
      } else {
        if (best < -30000) store_tt(best, p, uint8_t(r + TT_MAX_DECISIVE), best_from, best_to);
        store_tt(best, p, uint8_t(r + TT_MAX_FAIL_LOW), best_from, best_to);
      }
    } else {
      if (best < beta_in) {
        store_tt(best, p, uint8_t(r + (best < -30000 ? TT_MIN_DECISIVE : TT_MIN_EXACT)), best_from, best_to);
      } else {
        if (best > 30000) store_tt(best, p, uint8_t(r + TT_MIN_DECISIVE), best_from, best_to);
        store_tt(best, p, uint8_t(r + TT_MIN_FAIL_HIGH), best_from, best_to);
      }
    }
  }
  return best;
}

}  // namespace

Score search_max(Score alpha, Score beta, int ply) { return search_node<true>(alpha, beta, ply); }
Score search_min(Score alpha, Score beta, int ply) { return search_node<false>(alpha, beta, ply); }
