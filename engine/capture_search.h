// The capture recursions shared by the generator and the piece-move routines.
// A Recorder says what happens when a longer capture is found (discard) and when a capture
// ends (append), and whether the landing square of each jump is kept.
#pragma once
#include <array>
#include <bit>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "movegen.h"
#include "square_sets.h"

namespace capture_search {

inline uint8_t landing_path[kMaxCaptured + 2];  // landing square of jump t

// jump_masks[q]: for each direction, the square a man on q jumps over and the one it lands
// on, as sets (none where the board ends).
struct JumpMasks {
  uint32_t over[4], onto[4];
};
inline constexpr auto jump_masks = [] {
  std::array<JumpMasks, 33> t{};
  for (int q = 1; q <= 32; ++q)
    for (int d = 0; d < 4; ++d) {
      const int n = dir_tables[d][q], land = n ? dir_tables[d][n] : 0;
      if (land) t[q].over[d] = square_bit(n), t[q].onto[d] = square_bit(land);
    }
  return t;
}();

// The directions (bit d) in which a man with jump masks m can jump: all four tested at once and
// without branches, since whether a man can jump follows no pattern a predictor could learn.
inline unsigned jump_directions(const JumpMasks& m, uint32_t empty, uint32_t capturable) {
#if defined(__SSE2__)
  const __m128i over = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m.over));
  const __m128i onto = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m.onto));
  const __m128i zero = _mm_setzero_si128();
  const __m128i blocked = _mm_or_si128(_mm_cmpeq_epi32(_mm_and_si128(over, _mm_set1_epi32(int(capturable))), zero),
                                       _mm_cmpeq_epi32(_mm_and_si128(onto, _mm_set1_epi32(int(empty))), zero));
  return unsigned(_mm_movemask_ps(_mm_castsi128_ps(blocked))) ^ 0xFu;
#else
  unsigned jumps = 0;
  for (int d = 0; d < 4; ++d)
    jumps |= (unsigned((capturable & m.over[d]) != 0) & unsigned((empty & m.onto[d]) != 0)) << d;
  return jumps;
#endif
}

// `empty`: the empty squares, the capturing piece's own square among them (pieces already
// jumped stay on the board until the capture ends); `capturable`: the opponent's pieces not
// jumped yet.
template <class Recorder>
void man_captures(Square q, int t, uint32_t empty, uint32_t capturable) {
  if (t > kMaxCaptured) return;
  const JumpMasks& m = jump_masks[q];
  for (unsigned jumps = jump_directions(m, empty, capturable); jumps; jumps &= jumps - 1) {
    const int d = std::countr_zero(jumps);
    const Square n = dir_tables[d][q];
    const Square land = dir_tables[d][n];
    capture_path[t] = n;
    if constexpr (Recorder::kLandings) landing_path[t] = land;
    man_captures<Recorder>(land, t + 1, empty, capturable & ~m.over[d]);
    if (max_capture_len <= t) {  // deepest capture of a branch first
      if (max_capture_len < t) Recorder::discard();
      max_capture_len = uint8_t(t);
      Recorder::append(land);
    }
  }
}

// The opponent's pieces (of enemy_man's colour) as the board stands.
inline uint32_t enemy_pieces(const SquareSets& sets) {
  return enemy_man == WHITE_MAN ? sets.white_men | sets.white_kings : sets.black_men | sets.black_kings;
}

// The same for the man on q as the board stands; takes it off q when it captures, as the
// callers expect.
template <class Recorder>
void man_captures(Square q, int t) {
  const SquareSets sets = square_sets(board);
  const uint32_t empty = sets.empty | square_bit(q), enemies = enemy_pieces(sets);
  man_captures<Recorder>(q, t, empty, enemies);
  if (men_that_capture(square_bit(q), enemies, empty)) board[q] = EMPTY;
}

// On entry capture_path[t] holds the square the previous jump landed on (0 at the top).
// `empty`: the empty squares, the capturing king's own square among them (pieces already
// jumped stay on the board until the capture ends); `capturable`: the opponent's pieces not
// jumped yet.
template <class Recorder>
void king_captures(Square q, int din, int t, uint32_t empty, uint32_t capturable);

// The same with the king's first jumps from its square already known.
template <class Recorder>
void king_captures(const KingJumps& jumps, int t, uint32_t empty, uint32_t capturable) {
  capture_path[t + 1] = 0;
  if (jumps.directions == 0 || t > kMaxCaptured) {
    // this landing square ends a capture
    if (max_capture_len < t && capture_path[t] != 0) {
      if (t > max_capture_len + 1) Recorder::discard();
      max_capture_len = uint8_t(t - 1);
      Recorder::append(capture_path[t]);
      capture_path[t] = 0;
    }
    return;
  }
  const uint64_t empty_or_edge = uint64_t(empty) << 1;  // bit n: square n is empty; bit 0: the edge
  for (unsigned dirs = jumps.directions; dirs; dirs &= dirs - 1) {
    const int d = std::countr_zero(dirs);
    const Square n = lowest_square(jumps.nearest[d]);
    capture_path[t] = n;
    for (Square land = dir_tables[d][n]; empty_or_edge >> land & 1; land = dir_tables[d][land]) {
      capture_path[t + 1] = land;
      if constexpr (Recorder::kLandings) landing_path[t] = land;
      king_captures<Recorder>(land, d, t + 1, empty, capturable & ~square_bit(n));
    }
  }
}

template <class Recorder>
void king_captures(Square q, int din, int t, uint32_t empty, uint32_t capturable) {
  king_captures<Recorder>(king_jumps(q, din, empty, capturable), t, empty, capturable);
}

// The same for the king on q as the board stands; takes it off q, as the callers expect.
template <class Recorder>
void king_captures(Square q, int din, int t) {
  const SquareSets sets = square_sets(board);
  board[q] = EMPTY;
  king_captures<Recorder>(q, din, t, sets.empty | square_bit(q), enemy_pieces(sets));
}

}  // namespace capture_search
