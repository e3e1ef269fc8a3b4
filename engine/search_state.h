// Search state shared by make-move, the static evaluation and the search nodes.
// Every sum is built from one side's point of view: root_side's during a search.
#pragma once
#include <cstdint>
#include <cstring>

#include "board.h"
#include "evaluate.h"
#include "make_move.h"
#include "position_key.h"

extern Side root_side;      // the side the engine searches for
extern Side opponent_side;  // 1 - root_side

// capture_ext[p]: nodes above ply p whose moves were captures.
constexpr int kCaptureExtSize = 36;
extern uint8_t capture_ext[kCaptureExtSize];
extern int32_t depth_adjust;        // root reduction: 0, -1 or -2
extern int16_t promo_ext;           // 2 after a promotion that deepens the next plies
extern uint8_t node_capture_len;    // pieces every move of the node's list captures
extern PieceCode root_piece_moved;  // code of the root move being searched

extern int8_t game_phase;         // 0..3 from the men count of the root position
extern uint8_t variant_flags[2];  // opening variant 1 or 2 recognised at the root
extern uint8_t men_table[33];     // men square table in use, from Black's side of the board
extern uint8_t king_table[33];    // prepared by sum_square_tables

// Incremental terms that make_move keeps up to date.
extern int32_t square_table_sum;
extern int32_t tempo_count;
extern uint8_t zone_counts[2][5];   // [0] own men, [1] opponent's; zone 0 is the far row
extern int8_t centrality_sums[2];
extern int32_t material_balance;    // gained since the root: man 1, king 3
extern uint8_t piece_count[5];      // by PieceCode, entries 1..4
extern Square last_to;

extern uint8_t quiet_moves_in_row;  // quiet moves since the last capture along the line

// What make_move changes: a node takes it before its moves and puts it back after each one;
// think puts it back before every iteration.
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

  static NodeState now();
  void put_back() const;
};

inline NodeState NodeState::now() {
  NodeState s;
  std::memcpy(s.board, ::board, sizeof s.board);
  std::memcpy(s.piece_count, ::piece_count, sizeof s.piece_count);
  std::memcpy(s.zone_counts, ::zone_counts, sizeof s.zone_counts);
  std::memcpy(s.centrality_sums, ::centrality_sums, sizeof s.centrality_sums);
  s.quiet_moves_in_row = ::quiet_moves_in_row;
  s.node_capture_len = ::node_capture_len;
  s.promo_ext = ::promo_ext;
  s.square_table_sum = ::square_table_sum;
  s.tempo_count = ::tempo_count;
  s.material_balance = ::material_balance;
  s.depth_adjust = ::depth_adjust;
  s.position_key = ::position_key;
  return s;
}

inline void NodeState::put_back() const {
  std::memcpy(::board, board, sizeof board);
  std::memcpy(::piece_count, piece_count, sizeof piece_count);
  std::memcpy(::zone_counts, zone_counts, sizeof zone_counts);
  std::memcpy(::centrality_sums, centrality_sums, sizeof centrality_sums);
  ::quiet_moves_in_row = quiet_moves_in_row;
  ::node_capture_len = node_capture_len;
  ::promo_ext = promo_ext;
  ::square_table_sum = square_table_sum;
  ::tempo_count = tempo_count;
  ::material_balance = material_balance;
  ::depth_adjust = depth_adjust;
  ::position_key = position_key;
}
