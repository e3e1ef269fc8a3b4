// The position set as text: "# game N" before the positions of game N, one position a line.
#pragma once
#include <string>
#include <vector>

#include "self_play.h"

struct GamePositions {
  int game;
  std::vector<LabelledPosition> positions;
};

std::string format_game(const GamePositions& g);
// The games of the text; false with *error (the line number and the line) on a malformed line.
bool parse_games(const std::string& text, std::vector<GamePositions>* games, std::string* error);
