// Pictures made from the scene: backgrounds, square pictures, thumbnails, the 2D squares.
#pragma once
#include <functional>
#include <string>

#include "bmp.h"
#include "scene.h"

// Runs jobs 0..count-1 on every core.
void run_parallel(int count, const std::function<void(int)>& job);

RgbImage render_background(const Style& style, const Camera& cam);
// The picture of display position p with PieceCode `code`: the background's box, and the piece over it.
RgbImage render_square_picture(const Style& style, const Camera& cam, const RgbImage& background, int p, int code);
// The whole 3D picture with a PieceCode on each display position, squares drawn 1 to 32.
RgbImage compose_position(const RgbImage& background, const RgbImage pictures[5][33], const int codes[33]);
RgbImage crop(const RgbImage& source, int x0, int y0, int width, int height);
// Area-averaged resize.
RgbImage shrink(const RgbImage& source, int width, int height);

// The 2D pictures: PieceCode 0 to 4 on a dark square, and a light square (code -1).
RgbImage render_2d_square(int code);
