// The board as the knowledge terms read it: as it stands, or turned by 180 degrees with the
// colours exchanged, so that a rule written once for White also serves as its image for Black.
// In the image, square s is read at 33 - s, W is a Black man and B a White man; the callers
// invert the mover flag and count the amounts for the other side.
//
// A test names one or more squares and holds when it holds on every one of them: W(20, 24, 28)
// asks for White men on all three, notB(13, 14) for no Black man on either. The squares of a
// test make one mask at compile time, so a test is one compare against the board's square
// sets; tests joined with & are checked together, in one compare and one branch, where &&
// checks them one after the other.
#pragma once
#include "board.h"
#include "search_state.h"
#include "square_sets.h"

// A test's outcome: the squares where it fails, none when it holds. Tests of empty squares
// mark them in bits 32..63, the others in bits 0..31.
struct SquareTest {
  uint64_t failing;
  constexpr operator bool() const { return failing == 0; }
  friend constexpr SquareTest operator&(SquareTest a, SquareTest b) { return {a.failing | b.failing}; }
};

template <bool Image>
class View {
 public:
  explicit View(const SquareSets& s)
      : w_(Image ? s.black_men : s.white_men),
        b_(Image ? s.white_men : s.black_men),
        empty_(s.empty),
        own_(Image ? s.black_men | s.black_kings : s.white_men | s.white_kings),
        enemy_(Image ? s.white_men | s.white_kings : s.black_men | s.black_kings),
        not_w_or_empty_(~(w_ | uint64_t(empty_) << 32)) {}

  // The board bits of the frame's squares; a set built for White's frame, read in this one.
  static constexpr uint32_t squares(auto... s) { return (square_bit(Image ? 33 - s : s) | ...); }
  static constexpr uint32_t in_frame(uint32_t white_frame_set) {
    return Image ? turned_set(white_frame_set) : white_frame_set;
  }

  // White men and empty squares are read from one word, so that a test of both is one compare.
  SquareTest W(auto... s) const { return {not_w_or_empty_ & squares(s...)}; }
  SquareTest B(auto... s) const { return every(b_, squares(s...)); }
  SquareTest empty(auto... s) const { return {not_w_or_empty_ & uint64_t(squares(s...)) << 32}; }
  SquareTest occ(auto... s) const { return none(empty_, squares(s...)); }
  SquareTest notW(auto... s) const { return none(w_, squares(s...)); }
  SquareTest notB(auto... s) const { return none(b_, squares(s...)); }
  // A piece (man or king) of the other side than the W men.
  SquareTest enemy_piece(auto... s) const { return every(enemy_, squares(s...)); }
  SquareTest no_enemy_piece(auto... s) const { return none(enemy_, squares(s...)); }
  int count_W(auto... s) const { return count_bits(w_ & squares(s...)); }
  int count_B(auto... s) const { return count_bits(b_ & squares(s...)); }

  // The code on the frame's square s, read from the board itself.
  static PieceCode on(int s) { return board[Image ? 33 - s : s]; }

  // The sets themselves, as board bits.
  uint32_t W_set() const { return w_; }
  uint32_t B_set() const { return b_; }
  uint32_t own_set() const { return own_; }

  static int own_men() { return piece_count[Image ? BLACK_MAN : WHITE_MAN]; }
  static int enemy_men() { return piece_count[Image ? WHITE_MAN : BLACK_MAN]; }
  static int enemy_kings() { return piece_count[Image ? WHITE_KING : BLACK_KING]; }

 private:
  static SquareTest every(uint32_t set, uint32_t m) { return {~set & m}; }
  static SquareTest none(uint32_t set, uint32_t m) { return {set & m}; }
  uint32_t w_, b_, empty_, own_, enemy_;
  uint64_t not_w_or_empty_;
};
