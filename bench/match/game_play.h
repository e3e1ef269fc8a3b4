// One game between two players from an opening, every move checked against the generator.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "players.h"

// A move a player gave that the generator does not list, or a player that found no move.
struct MatchFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Opening {
  std::vector<MoveRecord> moves;  // legal moves from the initial position
  std::string text;               // "c3-d4 f6-g5 ..."
};

enum class GameEnd { white_wins, black_wins, repetition, king_moves, move_cap };

struct GameResult {
  GameEnd end;
  int plies;               // half-moves of the whole game, the opening's included
  double depth_sum[2]{};   // White's and Black's searched moves
  int depth_count[2]{};
  double ms_sum[2]{};      // their thinking time, in milliseconds
  std::string moves;       // the game after the opening
  double white_points() const {
    return end == GameEnd::white_wins ? 1 : end == GameEnd::black_wins ? 0 : 0.5;
  }
};

// Draw rules: the third time a position comes with the same side to move, 50 half-moves of
// kings without a capture, or the cap on the game's half-moves.
constexpr int kKingMovesDraw = 50;
constexpr int kMoveCap = 200;

// The legal moves of side on board.
std::vector<MoveRecord> legal_moves(const PieceCode* position, Side side);
// The legal move that m names (same squares and the same pieces taken), or null.
const MoveRecord* find_legal(const std::vector<MoveRecord>& legal, const MoveRecord& m);
std::string move_text(const MoveRecord& m);

// Throws MatchFailure when a player gives an illegal move or none in a position that has one.
GameResult play_game(Player& white, Player& black, const Opening& opening, const MoveLimit& limit);
