/*
 * Renders the board backgrounds and square pictures, and cuts, combines and scales the results. A
 * background is shaded in full first; each square picture starts as a cut from it, and
 * compose_position pastes such cuts back at the same coordinates to show a whole position. The 2D
 * squares take their own route, with a camera from look_at. run_parallel spreads work over threads
 * and returns when all jobs are done.
 */
#include "render.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "square_geometry.h"

// Threads draw job numbers from a shared counter, so slow jobs do not hold up the rest. Jobs run
// in no fixed order, must write to separate places and must not throw, as an exception leaving a
// thread ends the program.
void run_parallel(int count, const std::function<void(int)>& job) {
  std::atomic<int> next{0};
  // hardware_concurrency may return 0, hence at least one worker.
  const int workers = std::max(1, std::min<int>(int(std::thread::hardware_concurrency()), count));
  std::vector<std::thread> threads;
  for (int w = 0; w < workers; ++w)
    threads.emplace_back([&] {
      for (int i = next++; i < count; i = next++) job(i);
    });
  for (auto& t : threads) t.join();
}

RgbImage render_background(const Style& style, const Camera& cam) {
  RgbImage img(picture_3d_width, picture_3d_height);
  const PieceOnSquare none;
  run_parallel(img.height, [&](int y) {
    for (int x = 0; x < img.width; ++x) shade_pixel(style, cam, none, x, y, img.at(x, y));
  });
  return img;
}

// Only pixels the piece touches are shaded again; the others keep the background's exact bytes, so
// the picture fits in without a seam. The background must come from the same style and camera.
RgbImage render_square_picture(const Style& style, const Camera& cam, const RgbImage& background, int p, int code) {
  const int bx = square_x_3d_values[p], by = square_y_3d_values[p];
  RgbImage img(square_box_3d, square_box_3d);
  for (int y = 0; y < square_box_3d; ++y)
    for (int x = 0; x < square_box_3d; ++x) std::copy_n(background.at(bx + x, by + y), 3, img.at(x, y));
  if (code == 0) return img;
  const PieceOnSquare piece{code, square_centre(p)};
  const PixelRect reach = piece_reach(cam, piece);
  // Both rectangles have inclusive ends, hence the - 1. x and y stay in full-picture coordinates
  // for shading and are shifted by bx and by only when storing.
  for (int y = std::max(reach.y0, by); y <= std::min(reach.y1, by + square_box_3d - 1); ++y)
    for (int x = std::max(reach.x0, bx); x <= std::min(reach.x1, bx + square_box_3d - 1); ++x)
      if (piece_touches_pixel(style, cam, piece, x, y)) shade_pixel(style, cam, piece, x, y, img.at(x - bx, y - by));
  return img;
}

// Every codes[1..32] must be 0 to 4 with its picture already filled; codes[0] is not read.
RgbImage compose_position(const RgbImage& background, const RgbImage pictures[5][33], const int codes[33]) {
  RgbImage img = background;
  for (int p = 1; p <= 32; ++p) {
    const RgbImage& pic = pictures[codes[p]][p];
    for (int y = 0; y < pic.height; ++y)
      for (int x = 0; x < pic.width; ++x)
        std::copy_n(pic.at(x, y), 3, img.at(square_x_3d_values[p] + x, square_y_3d_values[p] + y));
  }
  return img;
}

// Nothing is clipped, so the rectangle must lie inside the source.
RgbImage crop(const RgbImage& source, int x0, int y0, int width, int height) {
  RgbImage out(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) std::copy_n(source.at(x0 + x, y0 + y), 3, out.at(x, y));
  return out;
}

RgbImage shrink(const RgbImage& src, int width, int height) {
  RgbImage out(width, height);
  const double sx = double(src.width) / width, sy = double(src.height) / height;
  // Averaging is done in linear light, with a gamma of 2.2, because averaging the stored values
  // would darken fine contrasts.
  auto to_linear = [](uint8_t v) { return std::pow(v / 255.0, 2.2); };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
      double sum[3] = {0, 0, 0}, weight = 0;
      for (int j = int(y0); j < std::min(int(std::ceil(y1)), src.height); ++j)
        for (int i = int(x0); i < std::min(int(std::ceil(x1)), src.width); ++i) {
          // Each source pixel counts by the area it shares with the output pixel. From 480 to 93
          // the step is about 5.16, so output pixel 0 takes source pixels 0 to 4 in full and 0.16
          // of pixel 5 along each axis.
          const double w = (std::min(x1, i + 1.0) - std::max(x0, double(i))) *
                           (std::min(y1, j + 1.0) - std::max(y0, double(j)));
          for (int k = 0; k < 3; ++k) sum[k] += w * to_linear(src.at(i, j)[k]);
          weight += w;
        }
      for (int k = 0; k < 3; ++k) out.at(x, y)[k] = uint8_t(std::lround(255 * std::pow(sum[k] / weight, 1 / 2.2)));
    }
  return out;
}

RgbImage render_2d_square(int code) {
  // Seen from above and a little from the front, lit from the top left, on the Classique wood.
  // A high light keeps the shadows inside the square; seen from straight above, every flat surface
  // would mirror it, so the highlights are toned down.
  Style style = board_style(1);
  style.light_dir = normalize({-0.3, -0.35, 1.2});
  style.gloss = 0.12;
  // A negative code picks the centre of a light square; the other codes use the dark one to its
  // left.
  const Vec3 centre = code < 0 ? Vec3{0.5, 0.5, 0} : Vec3{-0.5, 0.5, 0};
  // The picture shows the middle 0.88 of a square, so that the piece fills most of it.
  const double distance = 60;
  // At this distance one square spans 60 / 0.88, about 68 pixels, so 60 pixels show 0.88 of it.
  // The long distance makes the view nearly parallel.
  const Camera cam = look_at(centre + Vec3{0, 1e-6, distance}, centre, 60 / 0.88 * distance, 60, 60);
  const PieceOnSquare piece{std::max(code, 0), centre};
  RgbImage img(60, 60);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) shade_pixel(style, cam, piece, x, y, img.at(x, y));
  return img;
}
