// The rules' diagrams: a position and the moves drawn on it, one diagram a line of a text file.
//   name | position | moves
// The position is the engine's text ("W:W21,22,K30:B1,2,K5"); moves are "22-17" or a capture by
// its landing squares, "22x13x6"; a move written "!23x16" is drawn as forbidden. A name
// ending in "#" numbers the squares.
#pragma once
#include <string>
#include <vector>

#include "board.h"

struct DiagramMove {
  int from = 0;
  std::vector<int> landings;  // the destination alone for a quiet move
  bool capture = false;
  bool forbidden = false;
};

struct Diagram {
  std::string name;
  std::string position;
  PieceCode board[33]{};
  Side side = WHITE;
  bool numbered = false;
  std::vector<DiagramMove> moves;
};

// Reads the list; false with the line and the reason in *error.
bool parse_diagram_list(const std::string& text, std::vector<Diagram>& out, std::string* error);
// The squares a capture jumps, in order, read from the diagram's board.
std::vector<int> jumped_squares(const Diagram& d, const DiagramMove& m);
// Empty when every drawn move is legal in the position (and every forbidden one is not); else why.
std::string check_diagram(const Diagram& d);
