/*
 * Plays a game on its own copy of the position and lends that copy to the engine's globals before
 * each think. Moves from the opening and from the players are looked up in a generated legal list,
 * and the generator's record is the one played. Game::play advances the position, the repetition
 * counts and the engine's game record together. Generating moves overwrites the global board, so
 * the loop reads the state of the game from Game and installs it again before every choice.
 */
#include "game_play.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>

#include "game_record.h"
#include "perft.h"

std::vector<MoveRecord> legal_moves(const PieceCode* position, Side side) {
  std::memcpy(board, position, sizeof board);
  board[0] = OFF_BOARD;
  alloc_move_lists();
  follow_pv = 0;  // no ordering from a search
  iter_depth = 0;
  hash_move[0] = hash_move[1] = 0;
  search_ply = 2;
  const int n = generate_moves(side);
  // Returned as a copy, because the next generation at ply 2 reuses this list.
  return {move_list[2], move_list[2] + n};
}

// Sorted, so that two captures taking the same pieces in a different order compare equal.
static std::vector<Square> taken_set(const MoveRecord& m) {
  std::vector<Square> s(m.captured, m.captured + std::min<int>(m.capture_count, kMaxCaptured));
  std::sort(s.begin(), s.end());
  return s;
}

const MoveRecord* find_legal(const std::vector<MoveRecord>& legal, const MoveRecord& m) {
  for (const MoveRecord& l : legal)
    if (l.from == m.from && l.to == m.to && l.capture_count == m.capture_count && taken_set(l) == taken_set(m))
      return &l;
  return nullptr;
}

std::string move_text(const MoveRecord& m) {
  return std::string(square_names[m.from]) + (m.capture_count ? ":" : "-") + square_names[m.to];
}

namespace {

// The game as the engine's record holds it, so that its repetition rule sees the game.
struct Game {
  PieceCode position[33];
  Side side = WHITE;
  int ply = 0;
  int king_moves = 0;
  std::map<std::string, int> seen;

  Game() {
    set_initial_position(position);
    position[0] = OFF_BOARD;
    std::memset(game_record, 0, sizeof game_record);
    record();
  }
  void record() {
    GameRecordEntry& e = game_record[ply];
    std::memcpy(e.squares, position + 1, 32);
    // The key is the 32 squares plus a digit for the side to move, so equal boards with different
    // sides to move count apart.
    ++seen[std::string(reinterpret_cast<const char*>(position + 1), 32) + char('0' + side)];
  }
  int repeats() const {
    // The current position has already been recorded, so at() finds it and the count is at least
    // 1.
    return seen.at(std::string(reinterpret_cast<const char*>(position + 1), 32) + char('0' + side));
  }
  void play(const MoveRecord& m) {
    const bool king = is_king(position[m.from]);
    // A man's move or any capture starts the count again at 0.
    king_moves = king && m.capture_count == 0 ? king_moves + 1 : 0;
    play_on_board(m, position);
    side = Side(1 - side);
    ++ply;
    // An entry holds the move that led to its position; entry 0 has a position but no move.
    GameRecordEntry& e = game_record[ply];
    e.from = m.from;
    e.to = m.to;
    e.captured = m.capture_count;
    record();
  }
  // Hands the position to the engine's globals before a player thinks.
  void install() const {
    std::memcpy(board, position, sizeof board);
    side_to_move = side;
    game_ply = uint8_t(ply);
    record_len = ply;
    clock_white = clock_black = 0;
  }
};

}  // namespace

GameResult play_game(Player& white, Player& black, const Opening& opening, const MoveLimit& limit) {
  Game g;
  for (const MoveRecord& m : opening.moves) {
    const std::vector<MoveRecord> legal = legal_moves(g.position, g.side);
    const MoveRecord* l = find_legal(legal, m);
    if (!l) throw MatchFailure("opening move " + move_text(m) + " is not legal: " + opening.text);
    g.play(*l);
  }
  white.new_game();
  black.new_game();
  GameResult r{};
  for (;;) {
    const std::vector<MoveRecord> legal = legal_moves(g.position, g.side);
    // Tested before the draw rules, so a side without a move at half-move 200 loses instead of
    // drawing by the cap.
    if (legal.empty()) {
      r.end = g.side == WHITE ? GameEnd::black_wins : GameEnd::white_wins;
      break;
    }
    if (g.repeats() >= 3) {
      r.end = GameEnd::repetition;
      break;
    }
    if (g.king_moves >= kKingMovesDraw) {
      r.end = GameEnd::king_moves;
      break;
    }
    if (g.ply >= kMoveCap) {
      r.end = GameEnd::move_cap;
      break;
    }
    Player& mover = g.side == WHITE ? white : black;
    g.install();
    const auto t0 = std::chrono::steady_clock::now();
    const std::optional<Choice> c = mover.choose(limit);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    const char* who = g.side == WHITE ? "White" : "Black";
    if (!c) throw MatchFailure(std::string(who) + " found no move at half-move " + std::to_string(g.ply));
    const std::vector<MoveRecord> again = legal_moves(g.position, g.side);
    const MoveRecord* l = find_legal(again, c->move);
    if (!l)
      throw MatchFailure(std::string(who) + " played the illegal move " + move_text(c->move) + " at half-move " +
                         std::to_string(g.ply) + " after" + r.moves);
    // Moves reported with depth 0 stay out of both the depth and the time sums, so the averages
    // cover searched moves only.
    if (c->depth > 0) {
      r.depth_sum[g.side] += c->depth;
      ++r.depth_count[g.side];
      r.ms_sum[g.side] += ms;
    }
    r.moves += ' ';
    r.moves += move_text(*l);
    g.play(*l);
  }
  r.plies = g.ply;
  return r;
}
