// The board as the knowledge terms read it: as it stands, or turned by 180 degrees with the
// colours exchanged, so that a rule written once for White also serves as its image for Black.
// In the image, square s is read at 33 - s, W is a Black man and B a White man; the callers
// invert the mover flag and count the amounts for the other side.
#pragma once
#include "board.h"
#include "search_state.h"

template <bool Image>
struct View {
  static constexpr PieceCode own_man = Image ? BLACK_MAN : WHITE_MAN;
  static constexpr PieceCode enemy_man = Image ? WHITE_MAN : BLACK_MAN;

  static constexpr Square sq(int s) { return Square(Image && s ? 33 - s : s); }
  static PieceCode at(int s) { return board[sq(s)]; }
  static bool W(int s) { return at(s) == own_man; }
  static bool B(int s) { return at(s) == enemy_man; }
  static bool empty(int s) { return at(s) == EMPTY; }
  static bool occ(int s) { return at(s) != EMPTY; }
  // Holds a piece (man or king) of the side that W men belong to, or of the other side.
  static bool own_piece(int s) { return Image ? is_black(at(s)) : is_white(at(s)); }
  static bool enemy_piece(int s) { return Image ? is_white(at(s)) : is_black(at(s)); }

  static int own_men() { return piece_count[own_man]; }
  static int enemy_men() { return piece_count[enemy_man]; }
  static int enemy_kings() { return piece_count[Image ? WHITE_KING : BLACK_KING]; }
};
