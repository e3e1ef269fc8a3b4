// The opening lists as the book: lines of moves as text, read against the game record.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "board.h"

// A list line is read up to this many characters; longer lines are cut on loading.
constexpr size_t kMaxOpeningLineLength = 511;
// A line built from the game holds at most this many moves.
constexpr int kMaxOpeningLineMoves = 42;

struct OpeningMove {
  int from;
  int to;
};

// A list file's lines, each cut to the length the book reads; false, lines unchanged, when it
// cannot be read.
bool read_opening_list(const std::string& file, std::vector<std::string>& lines);

// The moves of a line by the reading rules: "%2d-%2d " moves, one-digit squares unpadded,
// "x" as the separator; a square without a number reads as 0.
std::vector<OpeningMove> read_opening_line(const std::string& line);

// One move as the program writes it: "%2d-%2d ".
std::string format_opening_move(int from, int to);

// The moves of game_record entries 1.. up to game_ply (stopping at an empty entry), at most
// 42 of them, as one line.
std::string opening_line_of_game();

// book_count, book_from and book_to: the next move, after game_ply half-moves, of each line
// of lines that follows the game record so far, for side to move.
void lookup_book_moves(const std::vector<std::string>& lines, Side side, int ply);
