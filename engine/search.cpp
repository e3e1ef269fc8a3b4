#include "search.h"

#include <cassert>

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
#include "time_control.h"
#include "transposition.h"

int32_t node_count = 0;
int32_t nodes_since_check = 0;
int32_t root_advance = 0, opponent_advance = 0;

namespace {

inline int pieces_of(Side side) {
  return side == WHITE ? piece_count[WHITE_MAN] + piece_count[WHITE_KING]
                       : piece_count[BLACK_MAN] + piece_count[BLACK_KING];
}

// A man of the mover ending inside the opponent's three back rows (which counts outside the
// opening phase only).
inline bool is_advance(const MoveRecord& m, PieceCode piece) {
  return (piece == WHITE_MAN && m.to <= 12) || (piece == BLACK_MAN && m.to >= 21);
}

// Bit s: a man of this code landing on s is crowned (his king's code is the next one).
constexpr uint64_t kCrowningSquares[5] = {0, 0x1Eu, 0, uint64_t(0xF) << 29, 0};
static_assert(WHITE_KING == WHITE_MAN + 1 && BLACK_KING == BLACK_MAN + 1);

// key1 of the position after move m from the position on board.
inline uint32_t key1_after(const MoveRecord& m) {
  const uint32_t* const keys = key_tables[0];
  const PieceCode piece = board[m.from];
  assert(piece >= WHITE_MAN && piece <= BLACK_KING);
  const int landed = piece + int(kCrowningSquares[piece] >> m.to & 1);
  uint32_t k = position_key.key1 ^ keys[piece * 32 + m.from] ^ keys[landed * 32 + m.to];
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
  const TtReading reading = tt_readings[side_to_move][kMax][e->type];
  if (reading.answer == TtAnswer::none) return false;
  const Score bound = reading.negated ? Score(-e->score) : e->score;
  if (reading.answer == TtAnswer::value) return *ret = bound, true;
  const bool lower = reading.answer == TtAnswer::lower;
  if (lower ? bound >= beta : bound <= alpha) return *ret = bound, true;
  hash_move[0] = e->from;
  hash_move[1] = e->to();
  (lower ? alpha : beta) = bound;
  return false;
}

// kRoot: the max node at ply 1, whose moves also keep the root lists; every other node is
// compiled without that bookkeeping.
template <bool kMax, bool kRoot = false>
Score search_node(Score alpha, Score beta, int p) {
  static_assert(kMax || !kRoot);
  assert(kRoot == (kMax && p == 1));
  const Score alpha_in = alpha, beta_in = beta;  // the final store compares with these
  ++node_count;
  if (kMax && ++nodes_since_check > kClockCheckNodes) check_clock();

  const int pieces = pieces_on_board();
  if (!kRoot && pieces <= 4) {
    if (!endgame_db_loaded) {
      endgame_db_loaded = 1;
      load_endgame_databases();
    }
    const ProbeResult v = probe_search_endgame(side_to_move, p);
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

  if (!kRoot && learned_filled_count != 0) {  // with none learned nothing is read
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
  if (!kRoot && horizon && !node_has_capture(mover)) return evaluate(root_side, alpha, beta);
  const int n = generate_node_moves(mover);
  if (kRoot) init_root_lists(alpha);

  if (max_capture_len == 0 && horizon) return evaluate(root_side, alpha, beta);
  if (n == 0) return Score(kMax ? p - 32000 : 32000 - p);

  const bool captures = max_capture_len > 0;
  node_capture_len = max_capture_len;
  capture_ext[p + 1] = uint8_t(capture_ext[p] + (captures ? 1 : 0));
  const NodeState saved = NodeState::now();
  // Every move starts from the saved state, so these are the same for all of them.
  const uint8_t quiet_after = uint8_t((quiet_moves_in_row + 1) * !captures);
  const int16_t promo_ext_after = promo_ext == 2;
  Score best = kMax ? -32000 : 32000;
  Square best_from = 0, best_to = 0;
  Score prev = 0;  // score of the previous root move, for its line
  // Pruning by material needs quiet moves in a row, so a node with captures never prunes (make_move
  // changes neither the count of quiet moves nor, for a quiet move, the number of pieces).
  const bool may_prune = quiet_after >= 2 && pieces >= 7;
  const bool opening = game_phase == 0;
  const MoveRecord* list = move_list[p];
  const bool child_probes = p + 1 > (kMax ? 2 : 3) && p + 1 - tt_depth_offset < (kMax ? 17 : 18);

  if (child_probes) prefetch_tt_slot(key1_after(list[0]));

  for (int i = 0; i < n; ++i) {
    if (kRoot && !stop_search) begin_root_move(i, best, i == 0 ? last_score : prev);
    search_ply = int8_t(p);
    if (stop_search) return abort_search ? 0 : evaluate(root_side, alpha, beta);
    const MoveRecord& move = list[i];
    const PieceCode piece = board[move.from];
    if (kRoot) root_piece_moved = piece;
    if (i >= kSearchListMoves) return evaluate(root_side, alpha, beta);

    quiet_moves_in_row = quiet_after;
    promo_ext = promo_ext_after;
    const bool advance = !opening && is_advance(move, piece);
    (kMax ? root_advance : opponent_advance) = advance ? 1 : 0;
    // The table slot of the next move's position is fetched while this move is searched.
    if (child_probes && i + 1 < n) prefetch_tt_slot(key1_after(list[i + 1]));
    make_move(i);

    if (may_prune) {
      const Pruning pr = material_pruning<kMax>(p, advance);
      if (pr == Pruning::kReturn) {
        const Score v = evaluate(root_side, alpha, beta);
        saved.put_back();
        return v;
      }
      if (pr == Pruning::kStatic) {
        const Score v = evaluate(root_side, alpha, beta);
        best = kMax ? (v > best ? v : best) : (v < best ? v : best);
        saved.put_back();
        if (i == n - 1) return best;
        continue;
      }
    }

    // Only a capture can take the other side's last piece (a search starts with pieces on both sides).
    if (captures && pieces_of(kMax ? opponent_side : root_side) == 0) {
      if (kRoot) update_pv(move, 1);
      saved.put_back();
      return Score(kMax ? 32000 - p : p - 32000);
    }
    Score s;
    if (!(kRoot && analysis_move_score(move, &s))) {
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
    if (kRoot) s = finish_root_score(i, s, best);
    saved.put_back();

    if ((kMax ? s > best : s < best) && !stop_search) {
      best = s;
      best_from = move.from;
      best_to = move.to;
      update_pv(move, p);
      if (kRoot) note_best_root_move(i, move);
    }
    if (kRoot && !stop_search) end_root_move(i, n, s, best);
    prev = s;

    if (kMax ? s > alpha : s < beta) {
      if (kRoot) best_root_index = uint8_t(i);
      const bool cutoff = kMax ? (s >= beta && !stop_search && s > -30000)
                               : (s <= alpha && s < 30000 && !stop_search);
      if (cutoff) {
        if (n > 1 && !captures) update_killers(move, s, p);
        if (kRoot) {
          max_capture_len = node_capture_len;
        } else if (p - tt_depth_offset < (kMax ? 18 : 17) && p > 3) {
          const uint8_t base = kMax ? (s > 30000 ? TT_MAX_DECISIVE : TT_MAX_CUTOFF)
                                    : (s < -30000 ? TT_MIN_DECISIVE : TT_MIN_CUTOFF);
          store_tt(s, p, tt_type(base, side_to_move), best_from, best_to);
        }
        return s;
      }
      (kMax ? alpha : beta) = s;
      if (n > 1) note_best_move(move, s, p);
    }
    pv_table[p + 1][p + 1].from = 0;
  }

  if (kRoot) max_capture_len = node_capture_len;
  const bool stores = kMax ? (p - tt_depth_offset < 18 && p > 3 && p < beta)
                           : (p - tt_depth_offset < 17 && p > 2 && alpha < p);
  if (stores && !stop_search && p < capture_ext[p] + iter_depth + depth_adjust) {
    const Side r = side_to_move;
    const auto store = [&](uint8_t base) { store_tt(best, p, tt_type(base, r), best_from, best_to); };
    if constexpr (kMax) {
      if (best > alpha_in) {
        store(best > 30000 ? TT_MAX_DECISIVE : TT_MAX_EXACT);
      } else {
        if (best < -30000) store(TT_MAX_DECISIVE);
        store(TT_MAX_FAIL_LOW);
      }
    } else {
      if (best < beta_in) {
        store(best < -30000 ? TT_MIN_DECISIVE : TT_MIN_EXACT);
      } else {
        if (best > 30000) store(TT_MIN_DECISIVE);
        store(TT_MIN_FAIL_HIGH);
      }
    }
  }
  return best;
}

}  // namespace

Score search_max(Score alpha, Score beta, int ply) {
  return ply == 1 ? search_node<true, true>(alpha, beta, ply) : search_node<true>(alpha, beta, ply);
}
Score search_min(Score alpha, Score beta, int ply) { return search_node<false>(alpha, beta, ply); }
