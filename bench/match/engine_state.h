// Everything the engine keeps in globals between two of its moves, as one value per player, so
// that two engines take turns in one process without seeing each other's tables or settings.
#pragma once
#include <type_traits>

#include "eval_params.h"
#include "evaluate.h"
#include "movegen.h"
#include "ordering.h"
#include "root_moves.h"
#include "search.h"
#include "search_state.h"
#include "think.h"
#include "transposition.h"

// The table and its size, the parameters, the results and orderings a think leaves for the
// next one (last_score, follow_pv, the root list's scores, the opening variant, killers), and
// the search's working state. The game itself (board, record, clocks) belongs to the match.
#define MATCH_SWAPPED_GLOBALS(X)                                                                   \
  X(tt) X(tt_entry_count) X(tt_slot_multiplier) X(tt_units) X(tt_depth_offset)                     \
  X(men_tables) X(phase_thresholds) X(variant_white_squares) X(variant_black_squares)              \
  X(tempo_weights) X(param_block)                                                                  \
  X(last_score) X(follow_pv) X(root_from) X(root_to) X(root_scores) X(variant_flags)               \
  X(killers) X(best_move_at_ply) X(hash_move) X(pv_table) X(iter_depth) X(best_root_index)         \
  X(best_root_index_saved) X(analysis_played_score) X(root_eval) X(aspiration_fails)               \
  X(game_phase) X(men_table) X(king_table) X(king_value) X(root_side) X(opponent_side)             \
  X(capture_ext) X(depth_adjust) X(promo_ext) X(node_capture_len) X(root_piece_moved)              \
  X(square_table_sum) X(tempo_count) X(zone_counts) X(centrality_sums) X(material_balance)         \
  X(last_to) X(quiet_moves_in_row) X(root_advance) X(opponent_advance) X(node_count)               \
  X(nodes_since_check) X(max_capture_len) X(search_ply)

struct EngineState {
#define MATCH_STATE_MEMBER(g) std::remove_cvref_t<decltype(::g)> g{};
  MATCH_SWAPPED_GLOBALS(MATCH_STATE_MEMBER)
#undef MATCH_STATE_MEMBER

  // The engine's globals as they stand now.
  static EngineState current();
  // Puts this state into the engine's globals.
  void install() const;
};
