// The match bench: its score arithmetic, legal games to the end, a loud failure on an illegal
// move, and two engines in one process that do not see each other's state.
#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>

#include "game_play.h"
#include "game_record.h"
#include "match_score.h"
#include "openings.h"
#include "players.h"
#include "workers.h"

namespace {

TEST(MatchScore, CountsScoreIntervalByPairsAndElo) {
  struct Case {
    std::vector<PairResult> pairs;
    int wins, draws, losses;
    double score, half_width;
    const char* line;
  };
  const Case cases[] = {
      // pair means 1, .75, .5, .25, .5: mean .6, sample variance .08125
      {{{1, 1}, {1, 0.5}, {0.5, 0.5}, {0, 0.5}, {1, 0}}, 4, 4, 2, 0.6, 1.96 * std::sqrt(0.08125 / 5),
       "A vs B: score 60.0% ± 25.0 (4-4-2), Elo +70"},
      // every opening won by the side that had it: the pairs agree, so the interval is 0
      {{{1, 0}, {0, 1}, {1, 0}, {0, 1}}, 4, 0, 4, 0.5, 0, "A vs B: score 50.0% ± 0.0 (4-0-4), Elo 0"},
      {{{0, 0}, {0, 0.5}}, 0, 1, 3, 0.125, 1.96 * std::sqrt(0.03125 / 2), "A vs B: score 12.5% ± 24.5 (0-1-3), Elo -338"},
      {{{1, 1}, {1, 1}}, 4, 0, 0, 1, 0, "A vs B: score 100.0% ± 0.0 (4-0-0), Elo +inf"},
      // one pair gives no interval: the whole range
      {{{1, 0.5}}, 1, 1, 0, 0.75, 1, "A vs B: score 75.0% ± 100.0 (1-1-0), Elo +191"},
  };
  for (const Case& c : cases) {
    const MatchScore m = score_match(c.pairs);
    EXPECT_EQ(m.wins, c.wins);
    EXPECT_EQ(m.draws, c.draws);
    EXPECT_EQ(m.losses, c.losses);
    EXPECT_NEAR(m.score, c.score, 1e-12);
    EXPECT_NEAR(m.half_width, c.half_width, 1e-12);
    EXPECT_EQ(summary_line("A", "B", m), c.line);
  }
  EXPECT_NEAR(elo_of(0.6), 400 * std::log10(1.5), 1e-9);
  EXPECT_NEAR(elo_of(0.25), -400 * std::log10(3.0), 1e-9);
  EXPECT_TRUE(std::isinf(elo_of(0)) && elo_of(0) < 0);
}

TEST(MatchWorkers, ResultsComeBackByTaskOnAllowedCpusAndAFailureIsReported) {
  const std::vector<int> cpus = allowed_cpus();
  ASSERT_FALSE(cpus.empty());
  const std::vector<std::string> r = run_in_workers(9, 3, [](int i) {
    return std::to_string(i * i) + " " + std::to_string(sched_getcpu());
  });
  ASSERT_EQ(r.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    int square = -1, cpu = -1;
    ASSERT_EQ(std::sscanf(r[size_t(i)].c_str(), "%d %d", &square, &cpu), 2);
    EXPECT_EQ(square, i * i);
    EXPECT_NE(std::find(cpus.begin(), cpus.end(), cpu), cpus.end());
  }
  try {
    run_in_workers(6, 2, [](int i) -> std::string {
      if (i == 4) throw MatchFailure("illegal move in task 4");
      return "fine";
    });
    ADD_FAILURE() << "no failure reported";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "illegal move in task 4");
  }
}

// Gives the first legal move with a square changed: a move the generator never lists.
class CheatingPlayer : public Player {
 public:
  void new_game() override {}
  std::optional<Choice> choose(const MoveLimit&) override {
    MoveRecord m = legal_moves(board, side_to_move).front();
    m.to = m.from;
    return Choice{m, 1, 0};
  }
};

// Remembers the position of each of its moves and the inner player's choice.
class RecordingPlayer : public Player {
 public:
  struct Turn {
    PieceCode board[33];
    Side side;
    uint8_t ply;
    GameRecordEntry record[kRecordEntries];
    MoveRecord move;
  };
  explicit RecordingPlayer(Player& inner) : inner_(inner) {}
  void new_game() override { inner_.new_game(); }
  std::optional<Choice> choose(const MoveLimit& limit) override {
    auto t = std::make_unique<Turn>();
    std::memcpy(t->board, board, sizeof board);
    t->side = side_to_move;
    t->ply = game_ply;
    std::memcpy(t->record, game_record, sizeof game_record);
    const std::optional<Choice> c = inner_.choose(limit);
    if (c) t->move = c->move;
    turns.push_back(std::move(t));
    return c;
  }
  std::vector<std::unique_ptr<Turn>> turns;

 private:
  Player& inner_;
};

class MatchGames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { start_match_engine(ARDENIX_DIR, 50); }
  void SetUp() override {
    base_ = EngineState::current();
    shipped_ = read_parameter_file("Parametres/defaut.par");
  }
  std::vector<uint8_t> zeroed() const {
    std::vector<uint8_t> p = shipped_;
    std::memset(p.data() + kMenTablesOffset, 0, kMenTables * 33);
    std::memset(p.data() + kTempoWeightsOffset, 0, kMenTables);
    return p;
  }
  EngineState base_;
  std::vector<uint8_t> shipped_;
};

TEST_F(MatchGames, BothColoursOfBookAndRandomOpeningsPlayLegallyToTheEnd) {
  const std::vector<Opening> book = book_openings();
  ASSERT_GT(book.size(), 100u);
  std::mt19937 rng(7);
  const Opening random = random_opening(rng);
  ASSERT_GE(random.moves.size(), 2u);
  ASSERT_LE(random.moves.size(), 4u);
  EnginePlayer engine(base_, shipped_);
  MaterialPlayer material;
  for (const Opening* o : {&book[0], &random}) {
    for (int colours = 0; colours < 2; ++colours) {
      Player& white = colours ? static_cast<Player&>(material) : engine;
      Player& black = colours ? static_cast<Player&>(engine) : material;
      const GameResult r = play_game(white, black, *o, MoveLimit{0, 3});
      EXPECT_GT(r.plies, int(o->moves.size()));
      EXPECT_LE(r.plies, kMoveCap);
      EXPECT_GT(r.depth_count[WHITE] + r.depth_count[BLACK], 0);
      if (r.end == GameEnd::white_wins || r.end == GameEnd::black_wins) {
        // the loser has no move left
        PieceCode end[33];
        std::memcpy(end, board, sizeof end);
        EXPECT_TRUE(legal_moves(end, r.plies % 2 ? BLACK : WHITE).empty());
      }
    }
  }
  // Timed moves stop on the bench's millisecond clock.
  const GameResult timed = play_game(engine, material, book[1], MoveLimit{5, 0});
  EXPECT_GT(timed.plies, int(book[1].moves.size()));
}

TEST_F(MatchGames, AnIllegalMoveStopsTheGame) {
  const std::vector<Opening> book = book_openings();
  CheatingPlayer cheat;
  MaterialPlayer material;
  EXPECT_THROW(play_game(material, cheat, book[0], MoveLimit{0, 2}), MatchFailure);
  Opening bad = book[0];
  bad.moves[1].to = bad.moves[1].from;
  EXPECT_THROW(play_game(material, material, bad, MoveLimit{0, 2}), MatchFailure);
}

// The engine's choices in a game against another engine are those it makes alone in the same
// positions: nothing of the other's table, parameters or results reaches it.
TEST_F(MatchGames, AnEngineChoosesAsIfItPlayedAlone) {
  const std::vector<Opening> book = book_openings();
  EnginePlayer other_engine(base_, zeroed());
  MaterialPlayer material;
  for (Player* other : {static_cast<Player*>(&other_engine), static_cast<Player*>(&material)}) {
    EnginePlayer shipped(base_, shipped_);
    RecordingPlayer recorded(shipped);
    play_game(recorded, *other, book[2], MoveLimit{0, 5});
    ASSERT_GT(recorded.turns.size(), 5u);

    EnginePlayer alone(base_, shipped_);
    alone.new_game();
    for (const auto& t : recorded.turns) {
      std::memcpy(board, t->board, sizeof board);
      side_to_move = t->side;
      game_ply = t->ply;
      std::memcpy(game_record, t->record, sizeof game_record);
      const std::optional<Choice> c = alone.choose(MoveLimit{0, 5});
      ASSERT_TRUE(c);
      EXPECT_EQ(move_text(c->move), move_text(t->move)) << "half-move " << int(t->ply);
    }
  }
}

}  // namespace
