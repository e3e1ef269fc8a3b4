// Renders the board pictures of the program folder: the eight 3D backgrounds, the seven sets of
// square pictures, the introduction thumbnails, the six 2D square pictures and
// the set-up page's five chooser pictures.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "render.h"
#include "square_geometry.h"

namespace {

// Indexed by piece code, 0 to 4; the order must match the codes used for pictures.
constexpr const char* prefixes[5] = {"pv", "pb", "db", "pn", "dn"};
// Style 2 has no set here; the introduction thumbnails use set 1 for it.
constexpr int picture_sets[7] = {1, 3, 4, 5, 6, 7, 8};

bool save(const std::filesystem::path& path, const RgbImage& img) {
  if (write_bmp(path.string(), img)) return true;
  std::fprintf(stderr, "render_boards: cannot write %s\n", path.string().c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: render_boards <program folder> [<preview folder>]\n");
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  const Camera cam = board_camera();
  // Gathers the result of every save with &=, which always evaluates its right side, so one failed
  // file does not stop the others from being written.
  bool ok = true;

  RgbImage backgrounds[9];
  for (int s = 1; s <= 8; ++s) {
    backgrounds[s] = render_background(board_style(s), cam);
    ok &= save(dir / ("damier" + std::to_string(s) + ".bmp"), backgrounds[s]);
  }

  std::printf("render_boards: backgrounds in %.1f s\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  // Indexed by set, piece code and square. Static because 1485 image objects would weigh on the
  // stack.
  static RgbImage pictures[9][5][33];
  run_parallel(7 * 32 * 4, [&](int job) {
    // Unpacks one job number into set, square and code, with 128 jobs per set. Job 133 is set 3
    // (index 1), remainder 5, so square 2 and code 2. Each job writes its own slot, so no lock is
    // needed.
    const int set = picture_sets[job / 128], p = job % 128 / 4 + 1, code = job % 4 + 1;
    pictures[set][code][p] = render_square_picture(board_style(set), cam, backgrounds[set], p, code);
  });
  for (int set : picture_sets) {
    const std::filesystem::path folder = dir / ("Images" + std::to_string(set));
    std::filesystem::create_directories(folder);
    for (int p = 1; p <= 32; ++p) {
      // Code 0 is only a copy of the background, so it is left out of the parallel jobs. It must
      // be filled before compose_position below uses the empty squares.
      pictures[set][0][p] = render_square_picture(board_style(set), cam, backgrounds[set], p, 0);
      for (int code = 0; code <= 4; ++code)
        ok &= save(folder / (prefixes[code] + std::to_string(set) + "_" + std::to_string(p) + ".bmp"),
                   pictures[set][code][p]);
    }
  }

  // Introduction buttons: each style with the initial position, and the 2D board.
  const std::filesystem::path images1 = dir / "Images1";
  int initial[33], game[33];
  // Code 3 on squares 1 to 12, code 1 on 21 to 32, the rest empty. Index 0 is a filler, since
  // squares count from 1.
  for (int p = 0; p <= 32; ++p) initial[p] = p == 0 ? 0 : (p <= 12 ? 3 : (p >= 21 ? 1 : 0));
  // One digit per index, 33 in all; the first is the filler for index 0.
  for (int p = 0; p <= 32; ++p) game[p] = "033030433030003000020000112111141"[p] - '0';
  for (int s = 1; s <= 8; ++s) {
    const int set = s == 2 ? 1 : s;
    const RgbImage full = compose_position(backgrounds[s], pictures[set], initial);
    ok &= save(images1 / ("intro" + std::to_string(s) + ".bmp"), shrink(crop(full, 24, 30, 632, 447), 137, 97));
    if (argc == 3) {
      ok &= save(std::filesystem::path(argv[2]) / ("style" + std::to_string(s) + ".bmp"), full);
      ok &= save(std::filesystem::path(argv[2]) / ("game" + std::to_string(s) + ".bmp"),
                 compose_position(backgrounds[s], pictures[set], game));
    }
  }

  RgbImage squares_2d[6];
  // Index 0 holds code -1, the light square, so every later lookup uses code + 1.
  run_parallel(6, [&](int i) { squares_2d[i] = render_2d_square(i - 1); });
  const char* names_2d[6] = {"1cache.BMP", "1pva.bmp", "1pba.BMP", "1dba.bmp", "1pna.bmp", "1dna.bmp"};
  for (int i = 0; i < 6; ++i) ok &= save(images1 / names_2d[i], squares_2d[i]);
  // The set-up page's piece chooser: the 2D pictures at 48 x 48, by PieceCode.
  const char* names_chooser[5] = {"v48.Bmp", "b48.Bmp", "bd48.Bmp", "n48.Bmp", "nd48.Bmp"};
  for (int code = 0; code <= 4; ++code)
    ok &= save(images1 / names_chooser[code], shrink(squares_2d[code + 1], 48, 48));
  {
    RgbImage board(137, 97);
    const RgbImage full_2d = [&] {
      RgbImage b(480, 480);
      for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
          // Number of the dark square, two columns to each: row 5, column 0 gives 21, the first
          // square with code 1. On light squares the number is computed but not used.
          const int d = row * 4 + col / 2 + 1;
          const bool dark = (row + col) % 2 == 1;
          const int code = !dark ? -1 : (d <= 12 ? 3 : (d >= 21 ? 1 : 0));
          const RgbImage& sq = squares_2d[code + 1];
          for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) std::copy_n(sq.at(x, y), 3, b.at(col * 60 + x, row * 60 + y));
        }
      return b;
    }();
    // The 93 x 93 board is centred in the 137 x 97 picture, leaving 22 columns at each side and 2
    // rows above and below. The offsets and limits in the loop depend on these sizes.
    const RgbImage small = shrink(full_2d, 93, 93);
    for (int y = 0; y < 97; ++y)
      for (int x = 0; x < 137; ++x) {
        uint8_t* px = board.at(x, y);
        px[0] = 0x5A, px[1] = 0x3A, px[2] = 0x22;
        if (x >= 22 && x < 115 && y >= 2 && y < 95) std::copy_n(small.at(x - 22, y - 2), 3, px);
      }
    ok &= save(images1 / "intro0.bmp", board);
  }

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("render_boards: %s in %.1f s\n", ok ? "pictures written" : "FAILED", seconds);
  return ok ? 0 : 1;
}
