// A search ready to run as the program runs it: spread keys, empty tables, the shipped
// parameters and endgame tables, and fake host callbacks that record what the engine shows.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "endgame_db.h"
#include "eval_params.h"
#include "game_record.h"
#include "hash_fixture.h"
#include "host.h"
#include "position_text.h"
#include "root_moves.h"
#include "search.h"
#include "think.h"

namespace search_test {

struct Recorder {
  std::vector<std::string> stats;       // ListBox2 as it stands
  std::vector<std::string> root_lines;  // ListBox5 as it stands
  std::vector<std::string> root_history;
  std::vector<int> iterations;  // iter_depth after each iteration
  std::vector<Score> iteration_scores;
  int32_t clock = 1000;
  int messages = 0;
  std::function<void()> on_message;  // runs at every message processing
  std::function<void()> on_iteration;
};

inline Recorder rec;

inline void install_fake_host() {
  engine_host = EngineHost{};
  engine_host.clock_seconds = [] { return rec.clock; };
  engine_host.clear_search_info = [] { rec.stats.clear(); };
  engine_host.add_search_info_line = [](const char* t) { rec.stats.push_back(t); };
  engine_host.clear_root_lines = [] { rec.root_lines.clear(); };
  engine_host.set_root_line = [](int i, const char* t) {
    if (i < int(rec.root_lines.size())) rec.root_lines.erase(rec.root_lines.begin() + i);
    rec.root_lines.insert(rec.root_lines.begin() + std::min<size_t>(size_t(i), rec.root_lines.size()), t);
    rec.root_history.push_back(t);
  };
  engine_host.iteration_done = [] {
    rec.iterations.push_back(iter_depth);
    rec.iteration_scores.push_back(last_score);
    if (rec.on_iteration) rec.on_iteration();
  };
  engine_host.process_messages = [] {
    ++rec.messages;
    if (rec.on_message) rec.on_message();
  };
}

class SearchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    set_up_hash_tables(100);
    const std::string old = std::filesystem::current_path();
    if (::chdir(ARDENIX_DIR) == 0) {
      load_endgame_databases();
      ::chdir(old.c_str());
    }
  }
  static void TearDownTestSuite() {
    free_hash_tables();
    engine_host = EngineHost{};
  }
  void SetUp() override {
    rec = Recorder{};
    install_fake_host();
    load_eval_parameters(ARDENIX_DIR "/Parametres/defaut.par");
    endgame_db_loaded = 1;
    alloc_move_lists();
    clear_tt();
    std::memset(learn_table, 0, kLearnedFileSize);
    index_learned_table();
    std::memset(game_record, 0, sizeof game_record);
    stop_search = abort_search = 0;
    pondering = 0;
    game_analysis_mode = 0;
    use_book = 0;
    last_score = 0;
    clock_white = clock_black = 0;
    time_budget = 32000;
    time_limit = 32000;
    tt_depth_offset = 2;
  }
  void TearDown() override { engine_host = EngineHost{}; }

  // The position, with game_ply of the right parity past the book's plies.
  void set_position(const char* text, int ply = 20) {
    Side side;
    ASSERT_TRUE(parse_position(text, board, &side)) << text;
    side_to_move = side;
    game_ply = uint8_t(ply + ((ply % 2 == 1) != (side == BLACK)));
  }
  // think at a fixed depth (budgets 1..5 search depths 2..6).
  uint8_t think_to_depth(int depth) {
    time_budget = depth - 1;
    return think(side_to_move);
  }
  std::string move_text(uint8_t index) const {
    const MoveRecord& m = move_list[1][index];
    return std::string(square_names[m.from]) + (m.capture_count ? "x" : "-") + square_names[m.to];
  }
};

}  // namespace search_test
