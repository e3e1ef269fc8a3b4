// Legal-move generation under the majority-capture rule, one list per search ply.
#pragma once
#include <cstdint>

#include "board.h"

struct MoveRecord {
  uint8_t from;
  uint8_t to;             // for a capture, the final landing square
  uint8_t capture_count;  // 0 for a quiet move
  uint8_t captured[15];   // captured squares in jump order
  int16_t order_score;
};
static_assert(sizeof(MoveRecord) == 20);

constexpr int kMaxPly = 34;             // plies 1..34; entry 0 holds nothing
constexpr int kSearchListMoves = 70;    // moves of a list the search walks
// Physical room of each list. A set-up position can have more than 70 legal moves; the
// lists hold up to 255 (the range of move_count) so that every legal move reaches move
// input. Quiet lists cannot exceed it (a king reaches at most 13 squares, and no side can
// have more than 16 kings with room to move); a capture list beyond it drops the surplus.
constexpr int kMoveListCapacity = 255;
constexpr int kMaxCaptured = 15;

using MoveList = MoveRecord[kMoveListCapacity];

extern MoveRecord* move_block;
extern MoveRecord* move_list[kMaxPly + 1];
extern uint8_t move_count[kMaxPly + 1];
extern uint8_t max_capture_len;
extern int8_t search_ply;

extern uint8_t capture_path[kMaxCaptured + 3];  // positions 1..15; 16 and 17 park a king's landings
extern uint8_t capture_from;
extern uint8_t enemy_man, enemy_king;

void alloc_move_lists();
[[noreturn]] void fatal_error_exit(const char* message);
void add_generated_move(uint8_t from, uint8_t to, int ply);
void gen_man_captures(Square q, int t);
void gen_king_captures(Square q, int din, int t);
int compare_move_scores(const MoveRecord& a, const MoveRecord& b);
void sort_move_list(int count);
// Lists side's legal moves in move_list[search_ply] for the position on board.
uint8_t generate_moves(Side side);
// Whether side has a capture, without listing moves; leaves the enemy codes and
// max_capture_len as a generation that finds no capture would.
bool has_capture(Side side);
// The same inside a search: they read the square sets that make_move keeps (board_sets) instead
// of making them from the board, which they must match.
uint8_t generate_node_moves(Side side);
bool node_has_capture(Side side);
uint8_t generate_root_moves(Side side);

// A top-level king capture comes from no direction.
constexpr int kNoDirection = 9;

// The opponent's man and king codes are consecutive: enemy_king is always enemy_man + 1.
static_assert(WHITE_KING == WHITE_MAN + 1 && BLACK_KING == BLACK_MAN + 1);
inline bool is_enemy_of(PieceCode p, PieceCode enemy) { return uint8_t(p - enemy) < 2; }
inline bool is_enemy(PieceCode p) { return is_enemy_of(p, enemy_man); }
inline void set_enemy_codes(Side side) {
  enemy_man = side == WHITE ? BLACK_MAN : WHITE_MAN;
  enemy_king = side == WHITE ? BLACK_KING : WHITE_KING;
}
