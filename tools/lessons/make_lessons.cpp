// Writes the lessons, exercises and problems of a source folder (NAME.txt) into a game folder
// as NAME.dam, through the engine's own save_game, and their commentaries as NAME.damt.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "files.h"
#include "lesson_source.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_lessons <source folder> <Problemes folder>\n");
    return 2;
  }
  std::vector<fs::path> sources;
  for (const auto& entry : fs::directory_iterator(argv[1]))
    if (entry.path().extension() == ".txt") sources.push_back(entry.path());
  std::sort(sources.begin(), sources.end());
  fs::create_directories(argv[2]);
  for (const fs::path& source : sources) {
    std::vector<std::string> lines;
    if (!read_text_lines(source.string(), lines)) {
      std::fprintf(stderr, "%s: cannot read\n", source.c_str());
      return 1;
    }
    Lesson lesson;
    std::string error;
    if (!parse_lesson(source.stem().string(), lines, lesson, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    const fs::path game = fs::path(argv[2]) / (lesson.name + ".dam");
    save_lesson_game(lesson, game.c_str());
    if (!fs::exists(game) || !write_text_lines(game.string() + "t", commentary_lines(lesson))) {
      std::fprintf(stderr, "%s: cannot write\n", game.c_str());
      return 1;
    }
  }
  return 0;
}
