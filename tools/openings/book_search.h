// The engine's search over book positions: scores at a fixed depth, and the check that no
// line leaves its side a loser of material.
#pragma once
#include <string>
#include <vector>

#include "movegen.h"

// Loads the program folder's keys and parameters for searching; false when they are missing.
bool start_book_search(const std::string& program_folder);

// The score of the position on board for side, searched to depth (1/200 of a man). A single
// legal move is played and the reply searched.
int search_score(Side side, int depth);

// The scores of every legal move of side on board, best first.
struct ScoredMove {
  MoveRecord move;
  int score;
};
std::vector<ScoredMove> score_moves(Side side, int depth);

// The move the search chooses for side on board at depth; false when side has none.
bool best_move(Side side, int depth, MoveRecord* move);

// A drop of at least this much for the book's side counts as losing material.
constexpr int kMaterialLoss = 150;

// The score for book_side of the position on board with to_move to play, searched to depth
// from an empty transposition table, so that every run finds the same.
int book_side_score(Side to_move, Side book_side, int depth);

// The first ply of line after which the search at depth finds book_side losing material
// (every position after book_side's moves, and the last one), or -1 when none.
int first_losing_ply(const std::vector<MoveRecord>& line, Side book_side, int depth);
