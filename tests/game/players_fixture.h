// Play with players' files of the test's own: Ardenix 2050, Paul 1800, Lucie 1803, Marc 1900.
#pragma once
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "play_fixture.h"
#include "player_files.h"

class PlayersFixture : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    white_player_index = black_player_index = 0;
    write_players({{"Ardenix", "2050"}, {"Paul", "1800"}, {"Lucie", "1803"}, {"Marc", "1900"}});
    boxes.clear();  // the start-up's own messages
  }
  // "joueurs.dat" and "points.dat", line for line, with CR LF ends.
  void write_players(const std::vector<std::pair<std::string, std::string>>& players) {
    std::string names, ratings;
    for (const auto& [n, r] : players) names += n + "\r\n", ratings += r + "\r\n";
    std::ofstream(dir / "joueurs.dat", std::ios::binary) << names;
    std::ofstream(dir / "points.dat", std::ios::binary) << ratings;
  }
  std::vector<std::string> lines_of(const char* file) {
    std::vector<std::string> lines;
    EXPECT_TRUE(read_player_lines(file, lines)) << file;
    return lines;
  }
};
