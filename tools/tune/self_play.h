// Self-play games of the engine at a fixed depth from seeded random openings, and the quiet
// positions they pass through, each labelled with the game's result.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "board.h"

struct SelfPlaySettings {
  uint64_t seed = 1;
  int games = 100;
  int depth = 6;             // 2..6: the engine's fixed-depth levels
  int32_t nodes = 0;         // instead of the depth when > 0: the nodes of each move's search
  int opening_min = 2;       // random plies before the engine plays
  int opening_max = 6;
  int opening_window = 60;   // |depth-6 score| of an accepted opening, 1/200 man
  int noise_per_mille = 30;  // chance of a random legal move instead of the engine's
  int ply_cap = 200;         // a game this long is drawn
};

constexpr int kNoSearchScore = 1 << 20;

// White's result: 2 won, 1 drawn, 0 lost. The score of the engine's search of the position
// (the side to move's view, 1/200 man), or kNoSearchScore when the move was random or forced.
struct LabelledPosition {
  PieceCode board[33];
  Side side;
  int result;
  int score = kNoSearchScore;
};

// Reads the key file and the endgame tables of the program folder (the current directory)
// and the parameter file; fails loudly when one is missing.
void start_engine(const char* parameter_file);

// Game number `game` of the settings; the same settings and game always give the same game.
std::vector<LabelledPosition> play_game(const SelfPlaySettings& s, int game);

// One line per position: "W:W21,22:B1,2 1-0" (the result from White's side: 1-0, 1/2, 0-1),
// then the search score when there is one: "W:W21,22:B1,2 1-0 -34".
std::string position_line(const LabelledPosition& p);
// False on a malformed line.
bool parse_position_line(const std::string& line, LabelledPosition* p);
