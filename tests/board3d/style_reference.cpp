// Helper of the 3D GUI test: composes the 3D picture that a style should show for the position of a
// game file (its background with the square pictures drawn over it in display order) and compares a
// screenshot of the window with it.
//   style_reference compare <folder> <style> <file.dam> <screenshot.bmp> <client x> <client y> [<crop.bmp>]
//   style_reference square <folder> <style> <PieceCode> <position> <screenshot.bmp> <client x> <client y>
// The second checks one square: the pixels of its box that no nearer box covers, but for the move mark
// in its middle.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bmp.h"
#include "files.h"
#include "game_record.h"
#include "square_geometry.h"

namespace {

const char* const prefixes[5] = {"pv", "pb", "db", "pn", "dn"};

bool compose(const std::string& folder, int style, RgbImage& img) {
  if (!read_bmp(resolve_path(folder + "/damier" + std::to_string(style) + ".bmp"), img)) return false;
  const int set = style == 2 ? 1 : style;
  for (int p = 1; p <= 32; ++p) {
    RgbImage pic;
    const std::string name = folder + "/Images" + std::to_string(set) + "/" + prefixes[board[p]] +
                             std::to_string(set) + "_" + std::to_string(p) + ".bmp";
    if (!read_bmp(resolve_path(name), pic)) return false;
    for (int y = 0; y < pic.height; ++y)
      for (int x = 0; x < pic.width; ++x)
        std::memcpy(img.at(square_x_3d_values[p] + x, square_y_3d_values[p] + y), pic.at(x, y), 3);
  }
  return true;
}

int compare(const std::string& folder, int style, const char* game, const char* shot_file, int cx, int cy,
            const char* crop_file) {
  RgbImage shot, expected;
  load_game(game);
  restore_position();
  if (!compose(folder, style, expected)) {
    std::printf("cannot read the pictures of style %d\n", style);
    return 1;
  }
  if (!read_bmp(shot_file, shot)) {
    std::printf("cannot read the screenshot\n");
    return 1;
  }
  // The window's exact place on the screen may differ by a border: take the best offset.
  long best = -1;
  int best_dx = 0, best_dy = 0;
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 4; ++dx) {
      long wrong = 0;
      for (int y = 0; y < expected.height && (best < 0 || wrong < best); ++y)
        for (int x = 0; x < expected.width; ++x) {
          const int sx = cx + dx + x, sy = cy + dy + y;
          if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height ||
              std::memcmp(shot.at(sx, sy), expected.at(x, y), 3) != 0)
            ++wrong;
        }
      if (best < 0 || wrong < best) best = wrong, best_dx = dx, best_dy = dy;
    }
  std::printf("style %d: %ld of %d pixels differ (offset %d,%d)\n", style, best, expected.width * expected.height,
              best_dx, best_dy);
  if (crop_file) {
    RgbImage crop(expected.width, expected.height);
    for (int y = 0; y < crop.height; ++y)
      for (int x = 0; x < crop.width; ++x) {
        const int sx = cx + best_dx + x, sy = cy + best_dy + y;
        if (sx >= 0 && sy >= 0 && sx < shot.width && sy < shot.height) std::memcpy(crop.at(x, y), shot.at(sx, sy), 3);
      }
    write_bmp(crop_file, crop);
  }
  return best == 0 ? 0 : 1;
}

int square(const std::string& folder, int style, int code, int p, const char* shot_file, int cx, int cy) {
  RgbImage shot, pic;
  const int set = style == 2 ? 1 : style;
  const std::string name = folder + "/Images" + std::to_string(set) + "/" + prefixes[code] + std::to_string(set) +
                           "_" + std::to_string(p) + ".bmp";
  if (!read_bmp(resolve_path(name), pic) || !read_bmp(shot_file, shot)) {
    std::printf("cannot read %s or the screenshot\n", name.c_str());
    return 1;
  }
  long wrong = 0;
  for (int y = 0; y < square_box_3d; ++y)
    for (int x = 0; x < square_box_3d; ++x) {
      const int px = square_x_3d_values[p] + x, py = square_y_3d_values[p] + y;
      bool skip = x >= 24 && x <= 31 && y >= 24 && y <= 31;
      for (int q = p + 1; q <= 32; ++q)
        skip |= square_x_3d_values[q] <= px && px < square_x_3d_values[q] + square_box_3d &&
                square_y_3d_values[q] <= py && py < square_y_3d_values[q] + square_box_3d;
      const int sx = cx + px, sy = cy + py;
      if (!skip && (sx >= shot.width || sy >= shot.height || std::memcmp(shot.at(sx, sy), pic.at(x, y), 3) != 0))
        ++wrong;
    }
  std::printf("position %d, %s: %ld pixels differ\n", p, prefixes[code], wrong);
  return wrong == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string cmd = argc > 1 ? argv[1] : "";
  if (cmd == "compare" && (argc == 8 || argc == 9))
    return compare(argv[2], std::atoi(argv[3]), argv[4], argv[5], std::atoi(argv[6]), std::atoi(argv[7]),
                   argc == 9 ? argv[8] : nullptr);
  if (cmd == "square" && argc == 9)
    return square(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), argv[6], std::atoi(argv[7]),
                  std::atoi(argv[8]));
  std::fprintf(stderr, "usage: style_reference compare <folder> <style> <file.dam> <shot.bmp> <x> <y> [<crop.bmp>]\n");
  return 2;
}
