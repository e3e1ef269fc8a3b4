// Positions as text: "W:W21,22,K30:B1,2,K5" (side to move, White's pieces, Black's; K marks a king).
#pragma once
#include <string>

#include "board.h"

// Fills b (33 entries, b[0] = OFF_BOARD) and side; false on malformed text, leaving b unchanged.
bool parse_position(const std::string& text, PieceCode* b, Side* side);
std::string format_position(const PieceCode* b, Side side);
