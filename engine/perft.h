// Move-path counting for checking the generator: every move as the generator lists it.
#pragma once
#include <cstdint>

#include "movegen.h"

// Plays m on b alone (no keys, no evaluation terms, no side or ply): for counting, table
// building and tests.
void play_on_board(const MoveRecord& m, PieceCode* b = board);

// Leaf moves of side to depth from the position on board, using the lists from ply upwards.
// Start at ply 2 or deeper so that no ordering hook reorders or scores the lists.
uint64_t perft(int depth, Side side, int ply = 2);
