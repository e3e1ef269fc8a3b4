#include "make_move.h"

#include <cassert>
#include <cstring>

#include "movegen.h"
#include "ordering.h"
#include "position_key.h"
#include "search_state.h"
#include "square_sets.h"
#include "think.h"

// Every man table is read from Black's side of the board: a White man on s reads 33 - s.
inline constexpr std::array<uint8_t, 33> row_index = [] {
  std::array<uint8_t, 33> t{};
  for (int s = 1; s <= 32; ++s) t[s] = uint8_t((s - 1) / 4);
  return t;
}();

// Wings of the own half (1, 2), of the other half (3, 4), and the far row (0).
inline constexpr std::array<uint8_t, 33> zone_map = [] {
  std::array<uint8_t, 33> t{};
  for (int s = 1; s <= 28; ++s) t[s] = uint8_t((s <= 16 ? 1 : 3) + ((s - 1) % 4 >= 2 ? 1 : 0));
  return t;
}();

inline constexpr std::array<int8_t, 33> file_centrality = [] {
  constexpr int8_t by_file[8] = {0, 2, 3, 5, 5, 3, 2, 0};  // a .. h
  std::array<int8_t, 33> t{};
  for (int s = 1; s <= 32; ++s) t[s] = by_file[board_detail::file_of(s)];
  return t;
}();

// Kings with few men: the long diagonal, and the squares that reach it.
inline constexpr uint8_t king_table_few_men[33] = {
    0,                       //
    0, 0,  0, 10, 0, 1, 1, 10,  // 1..8
    0, 2, 10, 0, 0, 2, 10, 0,   // 9..16
    0, 10, 2, 0, 0, 10, 2, 0,   // 17..24
    10, 5, 1, 0, 10, 0, 0, 0};  // 25..32

static_assert(row_index[1] == 0 && row_index[15] == 3 && row_index[32] == 7);
static_assert(zone_map[1] == 1 && zone_map[3] == 2 && zone_map[17] == 3 && zone_map[28] == 4 && zone_map[29] == 0);
static_assert(file_centrality[13] == 0 && file_centrality[2] == 5 && file_centrality[18] == 5);

namespace {

// mirror_of[piece][s]: 33 - s for a White man, s for the others; a table read, since the
// colour of the men a search moves changes every ply.
inline constexpr auto mirror_of = [] {
  std::array<std::array<uint8_t, 33>, 5> t{};
  for (int p = 0; p <= 4; ++p)
    for (int s = 0; s <= 32; ++s) t[p][s] = uint8_t(p == WHITE_MAN ? 33 - s : s);
  return t;
}();
constexpr Square mirrored(PieceCode man, Square s) { return mirror_of[man][s]; }
static_assert(mirrored(WHITE_MAN, 1) == 32 && mirrored(BLACK_MAN, 1) == 1);

// The sums make_move changes, kept in registers while the board is written: stores through
// the board's bytes would otherwise make the compiler reload every global sum after each one.
struct Sums {
  int32_t squares, tempo, material;
  uint32_t key1, key2;
};

// What a man on a square adds to the terms, read in one load: its square from Black's side of
// the board, that square's row, zone and centrality.
struct ManSquare {
  uint8_t mirror, row, zone;
  int8_t centrality;
};
inline constexpr auto man_squares = [] {
  std::array<std::array<ManSquare, 33>, 5> t{};
  for (PieceCode p : {WHITE_MAN, BLACK_MAN})
    for (int s = 1; s <= 32; ++s) {
      const Square m = mirrored(p, Square(s));
      t[p][s] = {m, row_index[m], zone_map[m], file_centrality[m]};
    }
  return t;
}();

// who: 0 for the root side's men, 1 for the opponent's; sign +1 adds the man's terms on s,
// -1 takes them away; own_sign is +1 for the root side's men, -1 for the opponent's.
inline void man_terms(PieceCode man, Square s, int sign, int who, int own_sign, Sums& sums) {
  const ManSquare q = man_squares[man][s];
  sums.squares += sign * own_sign * men_table[q.mirror];
  sums.tempo += sign * own_sign * q.row;
  zone_counts[who][q.zone] = uint8_t(zone_counts[who][q.zone] + sign);
  centrality_sums[who] = int8_t(centrality_sums[who] + sign * q.centrality);
}

// The man's terms moved from `from` to `to`.
inline void man_move_terms(PieceCode man, Square from, Square to, int who, int own_sign, Sums& sums) {
  const ManSquare a = man_squares[man][from], b = man_squares[man][to];
  sums.squares += own_sign * (int(men_table[b.mirror]) - int(men_table[a.mirror]));
  sums.tempo += own_sign * (int(b.row) - int(a.row));
  uint8_t* const zones = zone_counts[who];
  --zones[a.zone];
  ++zones[b.zone];
  centrality_sums[who] = int8_t(centrality_sums[who] + b.centrality - a.centrality);
}

inline void xor_keys(PieceCode p, Square s, const uint32_t* const keys[2], Sums& sums) {
  sums.key1 ^= keys[0][p * 32 + s];
  sums.key2 ^= keys[1][p * 32 + s];
}

inline bool promotes(PieceCode p, Square to) {
  return (p == WHITE_MAN && to <= 4) || (p == BLACK_MAN && to >= 29);
}

// The man on `to` becomes a king; returns the king's code.
PieceCode promote(PieceCode man, Square to, int own_sign, Sums& sums) {
  const PieceCode king = man == WHITE_MAN ? WHITE_KING : BLACK_KING;
  --piece_count[man];
  const int32_t balance = sums.material;
  const bool balance_even = man == WHITE_MAN ? (balance >= 0 && balance <= 4) : (balance >= -4 && balance <= 0);
  if (piece_count[king] == 0 && balance_even &&
      search_ply - capture_ext[search_ply + 1] - depth_adjust > iter_depth - 2)
    promo_ext = 2;
  // Only the square-table value changes hands; the man's row, zone and centrality stay.
  sums.squares += own_sign * (int(king_table[to]) - int(men_table[mirrored(man, to)]));
  sums.material += 2 * own_sign;
  ++piece_count[king];
  return king;
}

}  // namespace

namespace {

// Any move: captures, promotions.
[[gnu::noinline]] void play_any_move(const MoveRecord& move, PieceCode piece, int who, int own_sign) {
  const Square from = move.from, to = move.to;
  const uint32_t* const keys[2] = {key_tables[0], key_tables[1]};
  Sums sums{square_table_sum, tempo_count, material_balance, position_key.key1, position_key.key2};

  xor_keys(piece, from, keys, sums);
  if (is_king(piece)) {
    sums.squares += own_sign * (int(king_table[to]) - int(king_table[from]));
  } else {
    man_move_terms(piece, from, to, who, own_sign, sums);
  }
  board[from] = EMPTY;

  const int captured = node_capture_len;
  uint32_t taken_squares = 0;
  for (int k = 0; k < captured; ++k) {
    const Square c = move.captured[k];
    const PieceCode taken = board[c];
    assert(taken >= WHITE_MAN && taken <= BLACK_KING);
    xor_keys(taken, c, keys, sums);
    if (is_king(taken)) {
      sums.squares += own_sign * king_table[c];
      sums.material += 3 * own_sign;
    } else {
      man_terms(taken, c, -1, 1 - who, -own_sign, sums);
      sums.material += own_sign;
    }
    --piece_count[taken];
    taken_squares |= square_bit(c);
    board[c] = EMPTY;
  }

  const PieceCode landed = promotes(piece, to) ? promote(piece, to, own_sign, sums) : piece;
  board[to] = landed;
  board[0] = OFF_BOARD;
  // Only the opponent's pieces stood on the taken squares; the piece may land where it started.
  board_sets.white_men &= ~taken_squares;
  board_sets.white_kings &= ~taken_squares;
  board_sets.black_men &= ~taken_squares;
  board_sets.black_kings &= ~taken_squares;
  board_sets.holding(piece) &= ~square_bit(from);
  board_sets.holding(landed) |= square_bit(to);
  board_sets.empty = (board_sets.empty | taken_squares | square_bit(from)) & ~square_bit(to);
  xor_keys(landed, to, keys, sums);
  square_table_sum = sums.squares;
  tempo_count = sums.tempo;
  material_balance = sums.material;
  position_key = {sums.key1, sums.key2};
  last_to = to;
}

}  // namespace

void make_move(int index) {
  assert(stop_search || board_sets_match());
  const MoveRecord& move = move_list[search_ply][index];
  const Square from = move.from, to = move.to;
  const PieceCode piece = board[from];
  assert(piece >= WHITE_MAN && piece <= BLACK_KING);
  assert(node_capture_len == move.capture_count);
  // The mover's pieces count for the root side (who 0, sign +1) or against it; every piece
  // taken is the other side's.
  const int who = is_white(piece) != (root_side == WHITE);
  const int own_sign = 1 - 2 * who;
  if (node_capture_len != 0 || promotes(piece, to)) return play_any_move(move, piece, who, own_sign);

  // Most moves: one piece steps or slides; only its own terms and keys change.
  const uint32_t* const key1 = key_tables[0];
  const uint32_t* const key2 = key_tables[1];
  const int at_from = piece * 32 + from, at_to = piece * 32 + to;
  const PositionKey key = {position_key.key1 ^ key1[at_from] ^ key1[at_to], position_key.key2 ^ key2[at_from] ^ key2[at_to]};
  if (is_king(piece)) {
    square_table_sum += own_sign * (int(king_table[to]) - int(king_table[from]));
  } else {
    Sums sums{square_table_sum, tempo_count, 0, 0, 0};
    man_move_terms(piece, from, to, who, own_sign, sums);
    square_table_sum = sums.squares;
    tempo_count = sums.tempo;
  }
  const uint32_t moved = square_bit(from) | square_bit(to);
  board_sets.holding(piece) ^= moved;
  board_sets.empty ^= moved;
  board[from] = EMPTY;
  board[to] = piece;
  board[0] = OFF_BOARD;
  position_key = key;
  last_to = to;
}

int32_t sum_square_tables(Side side) {
  std::memset(king_table + 1, 1, 32);
  king_table[0] = 0;
  for (Square s : {1, 5, 28, 32}) king_table[s] = 0;  // double corners

  const bool no_men = piece_count[WHITE_MAN] == 0 && piece_count[BLACK_MAN] == 0;
  const int wk = piece_count[WHITE_KING], bk = piece_count[BLACK_KING];
  if (no_men && ((wk == 4 && bk == 1) || (wk == 1 && bk == 4))) {
    king_table[1] = king_table[5] = 40;
    king_table[10] = king_table[14] = 10;
  }
  const int wm = piece_count[WHITE_MAN], bm = piece_count[BLACK_MAN];
  if (wm >= 2 && wm <= 4 && wk >= 2 && bm <= 4 && bk >= 1)
    std::memcpy(king_table, king_table_few_men, sizeof king_table);

  int32_t sum = 0;
  for (Square s = 1; s <= 32; ++s) {
    const PieceCode p = board[s];
    if (p < WHITE_MAN || p > BLACK_KING) continue;
    const int value = is_king(p) ? king_table[s] : men_table[mirrored(p, s)];
    sum += belongs_to(p, side) ? value : -value;
  }
  return sum;
}

int32_t sum_tempo(Side side) {
  int32_t sum = 0;
  for (Square s = 1; s <= 32; ++s) {
    const PieceCode p = board[s];
    if (p != WHITE_MAN && p != BLACK_MAN) continue;
    const int rows = row_index[mirrored(p, s)];
    sum += belongs_to(p, side) ? rows : -rows;
  }
  return sum;
}

void count_zones(Side side) {
  std::memset(zone_counts, 0, sizeof zone_counts);
  std::memset(centrality_sums, 0, sizeof centrality_sums);
  for (Square s = 1; s <= 32; ++s) {
    const PieceCode p = board[s];
    if (p != WHITE_MAN && p != BLACK_MAN) continue;
    const Square m = mirrored(p, s);
    const int who = belongs_to(p, side) ? 0 : 1;
    ++zone_counts[who][zone_map[m]];
    centrality_sums[who] += file_centrality[m];
  }
}

void count_pieces() {
  std::memset(piece_count, 0, sizeof piece_count);
  for (Square s = 1; s <= 32; ++s)
    if (board[s] >= WHITE_MAN && board[s] <= BLACK_KING) ++piece_count[board[s]];
}

void refresh_board_sets() { board_sets = square_sets(board); }

bool board_sets_match() { return board_sets == square_sets(board); }
