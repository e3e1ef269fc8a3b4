// Search state shared by make-move, the static evaluation and the search nodes.
// Every sum is built from one side's point of view: root_side's during a search.
#pragma once
#include <cstdint>
#include <cstring>

#include "board.h"
#include "evaluate.h"
#include "make_move.h"
#include "position_key.h"
#include "square_sets.h"

extern Side root_side;      // the side the engine searches for
extern Side opponent_side;  // 1 - root_side

// capture_ext[p]: nodes above ply p whose moves were captures.
constexpr int kCaptureExtSize = 36;
extern uint8_t capture_ext[kCaptureExtSize];
extern PieceCode root_piece_moved;  // code of the root move being searched

extern int8_t game_phase;         // 0..3 from the men count of the root position
extern uint8_t variant_flags[2];  // opening variant 1 or 2 recognised at the root
extern uint8_t men_table[33];     // men square table in use, from Black's side of the board
extern uint8_t king_table[33];    // prepared by sum_square_tables

// What make_move changes besides the board and the key, in one object so that a node saves
// and restores it in a few wide copies; the names below refer to its members.
struct NodeSums {
  int32_t square_table_sum, tempo_count, material_balance, depth_adjust;
  SquareSets board_sets;
  uint8_t piece_count[5];
  uint8_t zone_counts[2][5];
  int8_t centrality_sums[2];
  uint8_t quiet_moves_in_row;
  uint8_t node_capture_len;
  int16_t promo_ext;
};
extern NodeSums node_sums;

// The board's squares as sets, kept by make_move; refresh_board_sets() after writing the board.
inline constexpr SquareSets& board_sets = node_sums.board_sets;
inline constexpr int32_t& depth_adjust = node_sums.depth_adjust;  // root reduction: 0, -1 or -2
inline constexpr int16_t& promo_ext = node_sums.promo_ext;        // 2 after a promotion that deepens the next plies
inline constexpr uint8_t& node_capture_len = node_sums.node_capture_len;  // pieces every move of the node's list captures

// Incremental terms that make_move keeps up to date.
inline constexpr int32_t& square_table_sum = node_sums.square_table_sum;
inline constexpr int32_t& tempo_count = node_sums.tempo_count;
inline constexpr uint8_t (&zone_counts)[2][5] = node_sums.zone_counts;  // [0] own men, [1] opponent's; zone 0 is the far row
inline constexpr int8_t (&centrality_sums)[2] = node_sums.centrality_sums;
inline constexpr int32_t& material_balance = node_sums.material_balance;  // gained since the root: man 1, king 3
inline constexpr uint8_t (&piece_count)[5] = node_sums.piece_count;       // by PieceCode, entries 1..4
extern Square last_to;

// The four piece counts summed in one word: together they are at most 32, so no byte carries.
inline int pieces_on_board() {
  uint32_t counts;
  std::memcpy(&counts, piece_count + 1, sizeof counts);
  return int((counts * 0x01010101u) >> 24);
}

inline constexpr uint8_t& quiet_moves_in_row = node_sums.quiet_moves_in_row;  // quiet moves since the last capture along the line

// What make_move changes: a node takes it before its moves and puts it back after each one;
// think puts it back before every iteration.
struct NodeState {
  PieceCode board[33];
  PositionKey position_key;
  NodeSums sums;

  static NodeState now();
  void put_back() const;
};

inline NodeState NodeState::now() {
  NodeState s;
  std::memcpy(s.board, ::board, sizeof s.board);
  s.position_key = ::position_key;
  s.sums = node_sums;
  return s;
}

inline void NodeState::put_back() const {
  std::memcpy(::board, board, sizeof board);
  ::position_key = position_key;
  node_sums = sums;
}
