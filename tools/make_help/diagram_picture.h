// A diagram as a picture: the 2D board with its pieces, the drawn moves, and the square numbers
// or the files and rows around it.
#pragma once
#include "bmp.h"
#include "diagram_list.h"

// squares: the 2D square pictures, light square first, then PieceCode 0 to 4 (any square size).
RgbImage draw_diagram(const Diagram& d, const RgbImage squares[6]);
