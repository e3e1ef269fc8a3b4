// The two kinds of player of a match: the engine with a parameter file, and the material-only
// baseline. Each keeps its own tables; the game hands it the position through the engine's
// globals (board, side_to_move, game_ply, game_record).
#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine_state.h"
#include "movegen.h"

// How long a player thinks: a fixed depth when depth > 0, else ms milliseconds.
struct MoveLimit {
  int ms = 100;
  int depth = 0;
};

struct Choice {
  MoveRecord move;
  int depth;  // the last depth completed, 0 when the move was not searched (a single move)
  int score;  // in hundredths of a man, for the side to move
};

class Player {
 public:
  virtual ~Player() = default;
  virtual void new_game() = 0;
  // The move for the side to move of the position in the engine's globals; nothing when the
  // player finds no move.
  virtual std::optional<Choice> choose(const MoveLimit& limit) = 0;
};

// The engine's think with the parameters of one file and a table of its own.
class EnginePlayer : public Player {
 public:
  // base: the engine's globals after start-up; the parameter file must hold 1162 bytes.
  EnginePlayer(const EngineState& base, const std::vector<uint8_t>& parameters);
  ~EnginePlayer() override;
  EnginePlayer(const EnginePlayer&) = delete;
  EnginePlayer& operator=(const EnginePlayer&) = delete;
  void new_game() override;
  std::optional<Choice> choose(const MoveLimit& limit) override;

 private:
  EngineState state_;
};

// Plain negamax alpha-beta on material alone (man 100, king 300), captures searched past the
// horizon, iterative deepening, a transposition table and two killers per ply.
class MaterialPlayer : public Player {
 public:
  MaterialPlayer();
  void new_game() override;
  std::optional<Choice> choose(const MoveLimit& limit) override;

 private:
  struct Entry {
    uint64_t key = 0;
    int16_t score = 0;
    int8_t depth = 0;
    uint8_t bound = 0;
    Square from = 0, to = 0;
  };
  int search(int depth, int alpha, int beta, int ply, Side side, uint64_t key);
  void order(MoveRecord* list, int n, int ply, const Entry* e) const;
  uint64_t key_after(uint64_t key, const MoveRecord& m) const;
  bool out_of_time();

  std::vector<Entry> table_;
  MoveRecord killers_[kMaxPly + 1][2]{};
  uint64_t piece_keys_[5][33]{};
  uint64_t side_key_ = 0;
  std::chrono::steady_clock::time_point deadline_{};
  bool timed_ = false, stopped_ = false;
  int64_t nodes_ = 0;
};

// Makes folder current and starts the engine there: key file, endgame tables, tables of
// hash_units (the learned table stays empty); throws std::runtime_error without the folder.
void start_match_engine(const std::string& folder, int hash_units);

// The bytes of a parameter file; throws std::runtime_error for a file that cannot be read or
// does not hold exactly 1162 bytes.
std::vector<uint8_t> read_parameter_file(const std::string& path);
