/*
 * Defines the three square-name tables, the two global positions and the routine that sets up a
 * new game. All are indexed by square 1..32, entry 0 standing for no square.
 */
#include "board.h"

#include <cstring>

const char* const square_names[33] = {
    "0",  "b8", "d8", "f8", "h8", "a7", "c7", "e7", "g7", "b6", "d6", "f6", "h6", "a5", "c5", "e5", "g5",
    "b4", "d4", "f4", "h4", "a3", "c3", "e3", "g3", "b2", "d2", "f2", "h2", "a1", "c1", "e1", "g1"};

const char* const square_names_upper[33] = {
    "0",  "B8", "D8", "F8", "H8", "A7", "C7", "E7", "G7", "B6", "D6", "F6", "H6", "A5", "C5", "E5", "G5",
    "B4", "D4", "F4", "H4", "A3", "C3", "E3", "G3", "B2", "D2", "F2", "H2", "A1", "C1", "E1", "G1"};

// File counted from h (h 1 .. a 8), then the row.
const char* const square_names_digits[33] = {
    "0",  "78", "58", "38", "18", "87", "67", "47", "27", "76", "56", "36", "16", "85", "65", "45", "25",
    "74", "54", "34", "14", "83", "63", "43", "23", "72", "52", "32", "12", "81", "61", "41", "21"};

// Only entry 0 is given; the other 32 are zero-initialised, which is EMPTY.
PieceCode board[33] = {OFF_BOARD};
PieceCode shown_board[33] = {OFF_BOARD};

void set_initial_position(PieceCode* b) {
  // One byte per code, so 33 bytes cover the array; this also wipes b[0], which must therefore be
  // restored afterwards. Squares 13..20 stay empty.
  std::memset(b, EMPTY, 33);
  b[0] = OFF_BOARD;
  for (int s = 1; s <= 12; ++s) b[s] = BLACK_MAN;
  for (int s = 21; s <= 32; ++s) b[s] = WHITE_MAN;
}
