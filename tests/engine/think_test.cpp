#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "perft.h"
#include "search_fixture.h"

namespace search_test {
namespace {

constexpr const char* kStart = "W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12";
constexpr const char* kMiddle = "W:W17,21,22,23,24,26,27,28,30,31:B1,2,3,5,6,7,8,10,12,15";

TEST_F(SearchTest, AGameWithoutPiecesOrMovesIsOver) {
  set_position("W:W:B1,2");
  EXPECT_EQ(think(WHITE), kThinkGameOver);
  EXPECT_EQ(think(BLACK), kThinkGameOver);
  set_position("W:W13:B6,9");  // the man on a5 is blocked and cannot take
  EXPECT_EQ(think(WHITE), kThinkGameOver);
  EXPECT_EQ(node_count, 0);
}

TEST_F(SearchTest, ASingleLegalMoveAnswersAtOnceUnlessPondering) {
  set_position("W:W21:B1,2,3");
  EXPECT_EQ(think(WHITE), kThinkSingleMove);
  EXPECT_EQ(node_count, 0);
  EXPECT_TRUE(rec.iterations.empty());

  pondering = 1;
  rec.on_iteration = [] {
    if (iter_depth >= 4) stop_search = 1;
  };
  EXPECT_EQ(think(WHITE), 0);
  EXPECT_GT(node_count, 0);
  EXPECT_FALSE(rec.stats.empty());  // statistics once per iteration
}

TEST_F(SearchTest, GameAnalysisMarksASingleMoveExceptAtItsLastPosition) {
  set_position("W:W21:B1,2,3");
  game_analysis_mode = 1;
  analysis_end_ply = game_ply + 2;
  EXPECT_EQ(think(WHITE), kThinkSingleMove);
  EXPECT_EQ(last_score, kSingleMoveInAnalysis);
  analysis_end_ply = game_ply;
  time_budget = 3;
  EXPECT_EQ(think(WHITE), 0);
  EXPECT_FALSE(rec.iterations.empty());
}

TEST_F(SearchTest, FixedDepthLevelsStopAfterDepthsTwoToSix) {
  for (int level = 1; level <= 5; ++level) {
    set_position(kMiddle);
    rec.iterations.clear();
    time_budget = level;
    think(WHITE);
    ASSERT_FALSE(rec.iterations.empty());
    EXPECT_EQ(rec.iterations.back(), level + 1) << "time_budget " << level;
    EXPECT_EQ(*std::max_element(rec.iterations.begin(), rec.iterations.end()), level + 1);
  }
}

TEST_F(SearchTest, ABudgetBelowTenStopsAtTheFirstClockCheckAfterASecond) {
  set_position("W:WK30,K31,21,22,24:BK2,K3,9,11,12");  // kings: a wide tree
  time_budget = 5;  // depth 6, but target and max_time are 0
  rec.on_message = [] { rec.clock = 1001; };
  const uint8_t r = think(WHITE);
  EXPECT_EQ(stop_search, 1);  // the node clock check stopped an iteration of depth 6 or less
  EXPECT_LE(rec.iterations.back(), 6);
  EXPECT_EQ(r, best_root_index_saved);
}

TEST_F(SearchTest, TheTimeRuleEndsTheSearchAfterDepthFiveOnly) {
  set_position(kStart);
  time_budget = 600;
  time_limit = 700;
  rec.on_iteration = [] { rec.clock += 10; };  // every iteration takes 10 s
  think(WHITE);
  EXPECT_EQ(rec.iterations.back(), 6);
  EXPECT_EQ(target_time, 13);  // 600 / 40 = 15, then 9/10
}

TEST_F(SearchTest, UnlimitedBudgetIgnoresTheClock) {
  set_position(kStart);
  rec.on_iteration = [] {
    rec.clock += 1000;
    if (iter_depth >= 8) stop_search = 1;
  };
  think(WHITE);
  EXPECT_EQ(rec.iterations.back(), 8);
}

TEST_F(SearchTest, AbortReturnsZeroWithScoreZeroAndTheRootPositionOnBoard) {
  set_position(kMiddle);
  PieceCode root[33];
  std::memcpy(root, board, sizeof root);
  last_score = 77;
  rec.on_message = [] {
    if (iter_depth >= 5 && nodes_since_check == 0 && !stop_search) {  // a clock check in the nodes
      board[17] = EMPTY;  // a handler changed the board, as record navigation does
      stop_search = abort_search = 1;
    }
  };
  EXPECT_EQ(think(WHITE), 0);
  EXPECT_EQ(last_score, 0);
  EXPECT_EQ(std::memcmp(board, root, sizeof root), 0);
  EXPECT_TRUE(board_sets_match());

  // An abort that comes with the message processing after an iteration.
  last_score = 77;
  rec.on_message = [] {
    if (iter_depth >= 3) stop_search = abort_search = 1;
  };
  EXPECT_EQ(think(WHITE), 0);
  EXPECT_EQ(last_score, 0);
}

TEST_F(SearchTest, StopKeepsThePreviousIterationsScoreAndTheBestMoveSoFar) {
  set_position(kMiddle);
  rec.on_message = [] {
    if (iter_depth >= 6 && nodes_since_check == 0) stop_search = 1;  // inside the nodes
  };
  const uint8_t r = think(WHITE);
  ASSERT_GE(rec.iterations.size(), 2u);
  EXPECT_EQ(last_score, rec.iteration_scores[rec.iteration_scores.size() - 2]);
  EXPECT_EQ(r, best_root_index_saved);
  EXPECT_EQ(r, best_root_index);
}

TEST_F(SearchTest, AspirationFailureSearchesTheDepthAgainThenGoesOnWithTheFullWindow) {
  AspirationWindow w{-100, 400, false};
  iter_depth = 7;
  aspiration_fails = 0;
  aspiration_step(-150, w);  // fail low at depth 7
  EXPECT_EQ(iter_depth, 6);  // the loop's step makes it 7 again
  EXPECT_EQ(w.alpha, -32000);
  EXPECT_EQ(w.beta, 100);
  EXPECT_TRUE(w.research);
  EXPECT_EQ(aspiration_fails, 1);
  iter_depth = 7;
  aspiration_step(120, w);  // the second failure: depth 8 follows with the full window
  EXPECT_EQ(iter_depth, 7);
  EXPECT_EQ(w.alpha, -32000);
  EXPECT_EQ(w.beta, 32000);
  EXPECT_FALSE(w.research);
  EXPECT_EQ(aspiration_fails, 1);

  aspiration_step(50, w);
  EXPECT_EQ(w.alpha, -200);
  EXPECT_EQ(w.beta, 300);
  EXPECT_EQ(aspiration_fails, 0);
  aspiration_step(31500, w);  // fail high with a win
  EXPECT_EQ(aspiration_fails, 0);
  EXPECT_EQ(w.alpha, 31250);
  EXPECT_EQ(w.beta, 32000);
  aspiration_step(31600, w);
  aspiration_step(31600, w);  // a decisive score keeps the bound it has
  EXPECT_EQ(w.alpha, 31350);
  EXPECT_EQ(w.beta, 32000);
}

// Stats lines, as think shows them after each root move.
TEST_F(SearchTest, StatisticsLines) {
  game_ply = 20;
  iter_depth = 7;
  node_count = 123456;
  time_base = 900;
  time_before_move = 50;
  rec.clock = 1000;
  std::memset(pv_table, 0, sizeof pv_table);
  pv_table[1][1] = {22, 18, 0, {}, 0};
  pv_table[1][2] = {15, 22, 1, {18}, 0};
  pv_table[1][3] = {26, 17, 1, {22}, 0};
  show_search_stats(-101);
  const std::vector<std::string> want = {"Profondeur :     7", "Noeuds :   123456", "Temps :     50 s",
                                         "Noeuds/s :     2469", "Score :   -50",    "Coups :  11",
                                         "c3 - d4 , e5 x c3",  "d2 x b4"};
  EXPECT_EQ(rec.stats, want);
  EXPECT_EQ(time_used, 100);

  time_base = 950;  // no time spent
  show_search_stats(200);
  EXPECT_EQ(rec.stats[3], "Noeuds/s : //");
  EXPECT_EQ(rec.stats[4], "Score :   100");
  pondering = 1;
  show_search_stats(200);
  EXPECT_EQ(rec.stats.size(), 6u);  // no time lines
}

TEST_F(SearchTest, RootLinesShowTheScoreBeingSearchedThenTheMovesOwn) {
  set_position(kMiddle);
  last_score = 31;
  time_budget = 1;  // depths 1 and 2
  think(WHITE);
  ASSERT_GE(rec.root_history.size(), 2u);
  EXPECT_EQ(rec.root_history[0].substr(rec.root_history[0].size() - 12), "    15 ?<---");
  EXPECT_EQ(rec.root_lines.size(), move_count[1]);
  for (const std::string& line : rec.root_lines) EXPECT_EQ(line.find("?<---"), std::string::npos) << line;
  EXPECT_EQ(rec.root_lines[0].substr(0, 7), move_text(0) + " :");
}

TEST_F(SearchTest, TheBookAnswersWithoutSearching) {
  set_position(kStart, 0);
  use_book = 1;
  engine_host.lookup_opening_lines = [] {
    book_count = 2;
    book_from[0] = 22, book_to[0] = 18;
    book_from[1] = 9, book_to[1] = 13;  // not a move of this position
  };
  const uint8_t r = think(WHITE);
  EXPECT_EQ(move_text(r), "c3-d4");
  EXPECT_EQ(node_count, 0);
  // At half-move 1 the book is asked only with 24 men on the board.
  set_position("B:W21,22,23,24,25,26,27,28,29,30,31:B1,2,3,4,5,6,7,8,9,10,11,12", 1);
  engine_host.lookup_opening_lines = [] { FAIL() << "no book with a man missing"; };
  time_budget = 1;
  think(BLACK);
}

TEST_F(SearchTest, ALearnedPositionDecidesTheMove) {
  set_position(kMiddle);
  time_budget = 3;
  const uint8_t plain = think(WHITE);
  // Teach the position after another root move as lost for Black, the side to move in it.
  const int other = plain == 0 ? 1 : 0;
  const MoveRecord m = move_list[1][other];
  PieceCode root[33];
  std::memcpy(root, board, sizeof root);
  play_on_board(m);
  compute_position_key();
  learn_table[position_key.key1 % kLearnedSlots] = {position_key.key2, -5000, 0};
  index_learned_table();
  std::memcpy(board, root, sizeof root);
  clear_tt();
  const uint8_t taught = think(WHITE);
  EXPECT_TRUE(same_move(move_list[1][taught], m));
  EXPECT_EQ(last_score, 5000);
}

TEST_F(SearchTest, ARepeatingRootMoveScoresADraw) {
  // Kings shuttle: White b2-a1... the record's last six half-moves; White to move repeats.
  set_position("W:W21,22,K29:BK4,5,9", 6);
  auto entry = [](int k, Square from, Square to) {
    game_record[k].from = from;
    game_record[k].to = to;
  };
  entry(1, 25, 29), entry(2, 8, 4), entry(3, 29, 25), entry(4, 4, 8), entry(5, 25, 29), entry(6, 8, 4);
  // The move 29-25 (a1-b2) repeats half-move 3.
  time_budget = 2;
  think(WHITE);
  bool found = false;
  for (int i = 0; i < move_count[1]; ++i)
    if (move_list[1][i].from == 29 && move_list[1][i].to == 25) {
      found = true;
      EXPECT_EQ(rec.root_lines[i], "a1-b2 :     0");
    }
  EXPECT_TRUE(found);
  EXPECT_GT(last_score, 0);  // White is a man up; the other moves keep it
}

TEST_F(SearchTest, GameAnalysisTakesTheRecordedMoveWithoutSearchingIt) {
  set_position(kMiddle);
  game_analysis_mode = 1;
  analysis_end_ply = game_ply + 5;
  game_record[game_ply + 1].from = 22;
  game_record[game_ply + 1].to = 18;
  last_score = -600;  // the previous analysis step: the recorded move scores 600
  time_budget = 2;
  think(WHITE);
  for (int i = 0; i < move_count[1]; ++i)
    if (move_list[1][i].from == 22 && move_list[1][i].to == 18) {
      EXPECT_EQ(rec.root_lines[i], "c3-d4 :   300");
    }
  EXPECT_EQ(move_text(best_root_index), "c3-d4");
}

// A max node at ply 4 stores its result only when its beta exceeds the ply number.
TEST_F(SearchTest, TheFinalStoreComparesThePlyWithBeta) {
  for (Score beta : {Score(3), Score(100)}) {
    set_position("W:W21,22,23,24,26,27,28,30:B1,2,3,5,6,7,8,10,12,15");  // White two men down
    clear_tt();
    ASSERT_TRUE(prepare_search(WHITE));
    iter_depth = 8;
    follow_pv = 0;
    const Score s = search_max(-5000, beta, 4);
    ASSERT_LT(s, beta);  // no cut-off: the final store decides
    compute_position_key();
    const uint32_t i = position_key.key1 % tt_entry_count;
    EXPECT_EQ(tt[i].type != TT_EMPTY && tt_lock(i) == position_key.key2, beta == 100) << beta;
  }
}

// A cut-off entry of the node's own colour with a score below beta replaces alpha, even a
// higher one: the node then searches exactly as if it had been called with that alpha.
TEST_F(SearchTest, AnOwnCutOffEntryBelowBetaBecomesAlpha) {
  auto search_at_ply_4 = [](Score alpha, bool with_entry) {
    clear_tt();
    prepare_search(WHITE);
    iter_depth = 8;
    follow_pv = 0;
    if (with_entry) store_tt(-100, 4, uint8_t(side_to_move + TT_MAX_CUTOFF), 0, 0);
    return search_max(alpha, 600, 4);
  };
  set_position(kMiddle);
  const Score plain = search_at_ply_4(-100, false);
  EXPECT_EQ(search_at_ply_4(500, true), plain);
  EXPECT_EQ(search_at_ply_4(-700, true), plain);
  EXPECT_NE(search_at_ply_4(500, false), plain);  // without the entry alpha 500 fails low
}

// Material down after a quiet move, on a line of quiet moves near the horizon: four men
// down returns the static value after the first move, three down takes every move's static
// value, level material searches. Each returns with the position it was given, since its
// parent may search that position again with a wider window.
TEST_F(SearchTest, MaterialDownCutsTheSearchShort) {
  for (int balance : {-4, -3, 0}) {
    set_position(kMiddle);
    ASSERT_TRUE(prepare_search(WHITE));
    iter_depth = 6;
    follow_pv = 0;
    hash_move[0] = hash_move[1] = 0;
    material_balance = balance;
    quiet_moves_in_row = 1;
    root_advance = opponent_advance = 0;
    node_count = 0;
    const NodeState given = NodeState::now();
    search_max(-32000, 32000, 5);
    if (balance == 0) {
      EXPECT_GT(node_count, 1);
    } else {
      EXPECT_EQ(node_count, 1) << balance;
    }
    const NodeState left = NodeState::now();
    EXPECT_EQ(std::memcmp(left.board, given.board, sizeof given.board), 0) << balance;
    EXPECT_EQ(left.position_key.key1, given.position_key.key1) << balance;
    EXPECT_EQ(left.position_key.key2, given.position_key.key2) << balance;
    EXPECT_EQ(material_balance, balance);
    EXPECT_TRUE(board_sets_match());
  }
}

TEST_F(SearchTest, NodesWithoutMovesLoseAtTheirPly) {
  set_position("W:W13:B6,9,1");
  ASSERT_TRUE(prepare_search(WHITE));
  iter_depth = 5;
  EXPECT_EQ(search_max(-32000, 32000, 3), 3 - 32000);
  set_position("W:W21,22,23,32:B28");  // the Black man on h2 is stuck behind g1
  ASSERT_TRUE(prepare_search(WHITE));
  iter_depth = 5;
  EXPECT_EQ(search_min(-32000, 32000, 4), 32000 - 4);
}

TEST_F(SearchTest, DeepPliesReturnTheStaticValue) {
  set_position(kMiddle);
  ASSERT_TRUE(prepare_search(WHITE));
  iter_depth = 30;
  search_ply = 33;
  const Score stat = evaluate(WHITE, -32000, 32000);
  EXPECT_EQ(search_max(-32000, 32000, 33), stat);
}

// Tactics: each first move wins material by force. The test also checks the claim with a
// plain material minimax over the generator's moves.
int material() {
  int v = 0;
  for (int s = 1; s <= 32; ++s) {
    static constexpr int kValue[5] = {0, 2, 6, -2, -6};
    if (board[s] <= BLACK_KING) v += kValue[board[s]];
  }
  return v;
}

int minimax(Side side, int depth, int ply) {
  search_ply = int8_t(ply);
  const int n = generate_moves(side);
  if (n == 0) return side == WHITE ? -1000 : 1000;
  if (depth <= 0 && max_capture_len == 0) return material();
  PieceCode saved[33];
  std::memcpy(saved, board, sizeof saved);
  int best = side == WHITE ? -10000 : 10000;
  for (int i = 0; i < n; ++i) {
    play_on_board(move_list[ply][i]);
    const int v = minimax(Side(1 - side), depth - 1, ply + 1);
    std::memcpy(board, saved, sizeof saved);
    best = side == WHITE ? std::max(best, v) : std::min(best, v);
  }
  return best;
}

// The material minimax value of each root move, from the mover's side.
std::vector<std::pair<std::string, int>> root_values(Side side, int depth) {
  search_ply = 2;
  const int n = generate_moves(side);
  MoveRecord moves[kMoveListCapacity];
  std::copy(move_list[2], move_list[2] + n, moves);
  std::vector<std::pair<std::string, int>> out;
  PieceCode saved[33];
  std::memcpy(saved, board, sizeof saved);
  for (int i = 0; i < n; ++i) {
    const MoveRecord& m = moves[i];
    play_on_board(m);
    const int v = minimax(Side(1 - side), depth - 1, 3);
    std::memcpy(board, saved, sizeof saved);
    out.push_back({std::string(square_names[m.from]) + (m.capture_count ? "x" : "-") + square_names[m.to],
                   side == WHITE ? v : -v});
  }
  return out;
}

struct Tactic {
  const char* position;
  const char* winning_move;
  int proof_depth;  // plies of the material minimax
};

// c3-d4: Black must take, 15x22 or 14x23; White takes two back (26x10 or 27x11 / 26x10).
// d4-c5: 10x17 is forced; 19x1 takes e5 and c7 and crowns; after 28x19 White takes 22x13.
// Mirror of the first, Black to move: f6-e5 19x10 6x22.
// c3-d4: 15x22 forced, 26x17, 21x14, and the king b6 takes c5 and the king on f6.
const Tactic kTactics[] = {
    {"W:W22,26,27,30,31,32:B1,4,5,12,14,15", "c3-d4", 7},
    {"W:W12,18,19,22,24,26,27:B2,5,6,10,11,15,28", "d4-c5", 5},
    {"B:W18,19,21,28,29,32:B1,2,3,6,7,11", "f6-e5", 7},
    {"W:W5,K9,22,26,31:B1,K11,15,20,21", "c3-d4", 5},
};

TEST_F(SearchTest, TacticsAreFoundAtFixedDepth) {
  for (const Tactic& t : kTactics) {
    set_position(t.position);
    const int before = side_to_move == WHITE ? material() : -material();
    const auto values = root_values(side_to_move, t.proof_depth);
    int best = -10000, winning = -10000;
    for (const auto& [move, v] : values) {
      if (move == t.winning_move)
        winning = v;
      else
        best = std::max(best, v);
    }
    ASSERT_GE(winning, before + 2) << t.position;  // at least a man won
    ASSERT_LT(best, winning) << t.position;        // and no other move does as well

    for (int depth : {4, 6}) {
      set_position(t.position);
      clear_tt();
      const uint8_t r = think_to_depth(depth);
      ASSERT_LT(r, move_count[1]) << t.position;
      EXPECT_EQ(move_text(r), t.winning_move) << t.position << " depth " << depth;
      EXPECT_GT(last_score, 150) << t.position;
    }
  }
}


// A score that appears only at depth 2 leaves the window of depth 1: depth 2 is searched
// again with the window open above. Black's only move is a7-b6 whatever White plays, and
// every position after it is taught as won for White.
TEST_F(SearchTest, AScoreJumpFailsTheWindowHighAndTheDepthIsSearchedAgain) {
  set_position("W:W21,22,23,24:B5");
  PieceCode root[33];
  std::memcpy(root, board, sizeof root);
  const int n = generate_root_moves(WHITE);
  for (int i = 0; i < n; ++i) {
    play_on_board(move_list[1][i]);
    board[5] = EMPTY, board[9] = BLACK_MAN;
    compute_position_key();
    learn_table[(position_key.key1 + 1) % kLearnedSlots] = {position_key.key2, 5000, 0};
    std::memcpy(board, root, sizeof root);
  }
  index_learned_table();
  think_to_depth(3);
  ASSERT_GE(rec.iterations.size(), 3u);
  EXPECT_EQ(rec.iterations[0], 1);
  EXPECT_EQ(rec.iterations[1], 1);  // depth 2 failed high
  EXPECT_EQ(rec.iterations[2], 2);  // and was searched again
  EXPECT_EQ(rec.iteration_scores[2], 5000);
}


// Either capture takes Black's last piece: the root returns 31999 for its first move, and
// the won score ends the search after one iteration.
TEST_F(SearchTest, TakingTheLastPieceWinsAtOnce) {
  set_position("W:W22,23:B18");
  const uint8_t r = think(WHITE);
  EXPECT_EQ(last_score, 31999);
  EXPECT_EQ(rec.iterations, std::vector<int>{1});
  EXPECT_EQ(move_list[1][r].capture_count, 1);
  EXPECT_EQ(pv_table[1][1].from, move_list[1][r].from);
}

// Two kings alone: a node below the root answers from the endgame table without generating.
TEST_F(SearchTest, TwoPiecesAnswerFromTheEndgameTable) {
  set_position("W:WK29:BK4");
  if (!endgame_table_usable(DB_K_K)) GTEST_SKIP() << "endgame tables not built";
  ASSERT_TRUE(prepare_search(WHITE));
  iter_depth = 5;
  move_count[2] = 77;
  const ProbeResult v = probe_endgame(WHITE, 2);
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(search_min(-32000, 32000, 2), *v);
  EXPECT_EQ(move_count[2], 77);  // no generation
}

// Random positions with men and kings: think leaves the root position on the board, its
// root list is the position's legal moves, and it answers with one of them.
TEST_F(SearchTest, RandomPositionsKeepTheBoardAndAnswerALegalMove) {
  uint32_t x = 12345;
  auto next = [&x] { return x = x * 1103515245u + 12345u, (x >> 16) & 0x7fff; };
  for (int trial = 0; trial < 60; ++trial) {
    PieceCode b[33] = {OFF_BOARD};
    const int pieces = 3 + int(next() % 14);
    for (int k = 0; k < pieces; ++k) {
      const int s = 1 + int(next() % 32);
      const PieceCode p = PieceCode(1 + next() % 4);
      if ((p == WHITE_MAN && s <= 4) || (p == BLACK_MAN && s >= 29)) continue;
      b[s] = p;
    }
    std::memcpy(board, b, sizeof b);
    side_to_move = Side(next() % 2);
    game_ply = uint8_t(20 + side_to_move);
    clear_tt();
    const uint8_t r = think_to_depth(4);
    ASSERT_EQ(std::memcmp(board, b, sizeof b), 0) << format_position(b, side_to_move);
    if (r == kThinkGameOver) continue;
    const int n = move_count[1];
    ASSERT_TRUE(r == kThinkSingleMove ? n == 1 : r < n) << format_position(b, side_to_move);
    MoveRecord root[kMoveListCapacity];
    std::copy(move_list[1], move_list[1] + n, root);
    ASSERT_EQ(generate_root_moves(side_to_move), n);
    for (int i = 0; i < n; ++i)
      EXPECT_TRUE(std::any_of(root, root + n, [&](const MoveRecord& m) { return same_move(m, move_list[1][i]); }));
  }
}

}  // namespace
}  // namespace search_test
