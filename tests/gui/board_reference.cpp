// Helper of the GUI test: prepares a program folder and checks screenshots of the 2D board
// against a reference drawn here from the same 2D pictures and the same game file.
//   board_reference pictures <folder>        the six pictures, when the folder lacks them
//   board_reference game <file.dam>          a short game, saved with the engine
//   board_reference compare <folder> <file.dam> <screenshot.bmp> <client x> <client y>
//   board_reference intro <folder> <screenshot.bmp> <client x> <client y>   the 2D button's picture
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bmp.h"
#include "files.h"
#include "game_record.h"

namespace {
constexpr int kSquare = 60;
const char* const kPictures[6] = {"1pva.bmp", "1pba.BMP", "1dba.bmp", "1pna.bmp", "1dna.bmp", "1cache.BMP"};

// A picture that tells its kind apart at every pixel: stripes of two colours per kind.
RgbImage test_picture(int kind) {
  RgbImage img(kSquare, kSquare);
  for (int y = 0; y < kSquare; ++y)
    for (int x = 0; x < kSquare; ++x) {
      uint8_t* p = img.at(x, y);
      bool stripe = ((x + 2 * y) / 7) % 2 == 0;
      p[0] = uint8_t(40 * kind + (stripe ? 20 : 0));
      p[1] = uint8_t(255 - 30 * kind);
      p[2] = uint8_t(stripe ? x * 4 : y * 4);
    }
  return img;
}

int write_pictures(const std::string& folder) {
  std::string dir = folder + "/Images1";
  for (int k = 0; k < 6; ++k)
    if (!file_exists(dir + "/" + kPictures[k])) {
      std::string cmd = "mkdir -p '" + dir + "'";
      if (std::system(cmd.c_str()) != 0 || !write_bmp(dir + "/" + kPictures[k], test_picture(k))) return 1;
    }
  return 0;
}

int write_game(const char* path) {
  set_initial_position(board);
  std::snprintf(white_name, kNameSize, "%s", "Essai");
  std::snprintf(black_name, kNameSize, "%s", "Ardenix");
  computer_colour = 1;
  game_ply = 0;
  record_position();
  const Square moves[][2] = {{22, 18}, {11, 15}, {24, 20}};
  for (const auto& m : moves) {
    board[m[1]] = board[m[0]];
    board[m[0]] = EMPTY;
    last_from = m[0];
    cur_square = m[1];
    ++game_ply;
    record_position();
  }
  game_record[0].lead = game_ply;
  side_to_move = BLACK;
  time_budget = 540, time_limit = 598, minutes_setting = 10, level_number = 7, ui_language = 0;
  save_game(path);
  return 0;
}

int compare(const std::string& folder, const char* game, const char* shot_file, int cx, int cy) {
  RgbImage pictures[6], shot;
  for (int k = 0; k < 6; ++k)
    if (!read_bmp(resolve_path(folder + "/Images1/" + kPictures[k]), pictures[k])) {
      std::printf("cannot read %s\n", kPictures[k]);
      return 1;
    }
  if (!read_bmp(shot_file, shot)) {
    std::printf("cannot read the screenshot\n");
    return 1;
  }
  load_game(game);
  restore_position();
  RgbImage expected(8 * kSquare, 8 * kSquare);
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      int kind = 5;
      if ((r + c) % 2 == 1) kind = board[r * 4 + c / 2 + 1];
      for (int y = 0; y < kSquare; ++y)
        for (int x = 0; x < kSquare; ++x)
          std::memcpy(expected.at(c * kSquare + x, r * kSquare + y), pictures[kind].at(x, y), 3);
    }
  // The window's exact place on the screen may differ by a border: take the best offset.
  long best = -1;
  int best_dx = 0, best_dy = 0;
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 4; ++dx) {
      long wrong = 0;
      for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
          int sx = cx + 19 + dx + x, sy = cy + 25 + dy + y;
          if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height ||
              std::memcmp(shot.at(sx, sy), expected.at(x, y), 3) != 0)
            ++wrong;
        }
      if (best < 0 || wrong < best) best = wrong, best_dx = dx, best_dy = dy;
    }
  std::printf("board region: %ld of %d pixels differ (offset %d,%d)\n", best, expected.width * expected.height,
              best_dx, best_dy);
  return best == 0 ? 0 : 1;
}
// The introduction's 2D button (137 x 97 at (392, 256)) shows "Images1/intro0.bmp" within its
// 2-pixel border, scaled by the window system: compared on average, not pixel for pixel.
int compare_intro(const std::string& folder, const char* shot_file, int cx, int cy) {
  RgbImage thumb, shot;
  if (!read_bmp(resolve_path(folder + "/Images1/intro0.bmp"), thumb)) {
    std::printf("no intro0.bmp: the button shows the drawn board\n");
    return 0;
  }
  if (!read_bmp(shot_file, shot)) return 1;
  const int w = 133, h = 93;
  double best = 1e9;
  for (int dy = -4; dy <= 4; ++dy)
    for (int dx = -4; dx <= 4; ++dx) {
      long sum = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          int sx = cx + 394 + dx + x, sy = cy + 258 + dy + y;
          if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height) return 1;
          const uint8_t* a = shot.at(sx, sy);
          const uint8_t* b = thumb.at(x * thumb.width / w, y * thumb.height / h);
          for (int k = 0; k < 3; ++k) sum += std::abs(int(a[k]) - int(b[k]));
        }
      best = std::min(best, double(sum) / (3.0 * w * h));
    }
  std::printf("2D button picture: mean difference %.1f of 255\n", best);
  return best < 16 ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  std::string cmd = argc > 1 ? argv[1] : "";
  if (cmd == "pictures" && argc == 3) return write_pictures(argv[2]);
  if (cmd == "game" && argc == 3) return write_game(argv[2]);
  if (cmd == "intro" && argc == 6) return compare_intro(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
  if (cmd == "compare" && argc == 7) return compare(argv[2], argv[3], argv[4], std::atoi(argv[5]), std::atoi(argv[6]));
  std::fprintf(stderr, "usage: board_reference pictures|game|compare ...\n");
  return 2;
}
