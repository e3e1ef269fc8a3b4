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
// the search's working state.
#define MATCH_SWAPPED_GLOBALS(X)                                                                   \
  X(tt) X(tt_entry_count) X(tt_slot_multiplier) X(tt_units) X(tt_depth_offset)                     \
  X(men_tables) X(phase_thresholds) X(variant_white_squares) X(variant_black_squares)              \
  X(tempo_weights) X(param_block)                                                                  \
  X(last_score) X(follow_pv) X(root_from) X(root_to) X(root_scores) X(variant_flags)               \
  X(killers) X(best_move_at_ply) X(hash_move) X(pv_table) X(iter_depth) X(best_root_index)         \
  X(best_root_index_saved) X(analysis_played_score) X(root_eval) X(aspiration_fails)               \
  X(game_phase) X(men_table) X(king_table) X(king_value) X(root_side) X(opponent_side)             \
  X(capture_ext) X(root_piece_moved) X(node_sums) X(last_to) X(root_advance) X(opponent_advance)   \
  X(node_count) X(nodes_since_check) X(max_capture_len) X(search_ply)

// The rest of the engine's writable globals, which both players share: the game and its
// settings, which the match sets before every move (the players play without a clock, a book
// or pondering); read-only data (keys, endgame tables, the empty learned table, constant
// tables); scratch that every generation or think starts afresh; the clock's base; the text
// import's and the window's state. Never expanded: a test checks that every global of the
// engine library is named here or above.
#define MATCH_SHARED_GLOBALS(X)                                                                    \
  X(board) X(side_to_move) X(game_ply) X(game_record) X(record_len) X(game_result) X(last_from)    \
  X(cur_square) X(clock_white) X(clock_black) X(clock_white_min) X(clock_white_sec)                \
  X(clock_black_min) X(clock_black_sec) X(white_name) X(black_name) X(computer_colour)             \
  X(time_budget) X(time_limit) X(minutes_setting) X(level_number) X(ui_language)                   \
  X(stop_search) X(abort_search) X(pondering) X(game_analysis_mode) X(analysis_end_ply)            \
  X(use_book) X(book_count) X(book_from) X(book_to) X(engine_host)                                 \
  X(target_time) X(max_time) X(abs_time_limit) X(time_base) X(time_before_move) X(time_used)       \
  X(anchor_base) X(anchor_ms) X(anchored) X(local_now) X(monotonic_ms)                             \
  X(key_tables) X(key1_block) X(key2_block) X(position_key) X(endgame_db_loaded) X(table_bytes)    \
  X(table_usable) X(scratch) X(learn_table) X(learned_filled) X(learned_filled_count)              \
  X(men_pattern_groups) X(use_popcnt) X(dir_tables) X(endgame_table_specs) X(file_centrality)      \
  X(rays) X(row_index) X(square_column) X(square_diag_diff) X(tt_readings) X(zone_map)             \
  X(square_names) X(square_names_digits) X(square_names_upper) X(shown_board)                      \
  X(move_block) X(move_list) X(move_count) X(capture_path) X(capture_from) X(enemy_man)            \
  X(enemy_king) X(capture_alt_count) X(landing_path) X(piece_move_count) X(ui_alt_captured)        \
  X(ui_alt_landing) X(import_choice) X(import_count) X(import_from) X(import_to) X(text)           \
  X(text_end) X(games) X(raw) X(file) X(kLevels) X(endgame_load_order)

struct EngineState {
#define MATCH_STATE_MEMBER(g) std::remove_cvref_t<decltype(::g)> g{};
  MATCH_SWAPPED_GLOBALS(MATCH_STATE_MEMBER)
#undef MATCH_STATE_MEMBER

  // The engine's globals as they stand now.
  static EngineState current();
  // Puts this state into the engine's globals.
  void install() const;
};
