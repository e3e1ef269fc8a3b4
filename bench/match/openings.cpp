/*
 * Builds openings as lists of legal moves and scores where they lead. Lines are replayed from the
 * initial position on a local board, with legal_moves() giving the choices and play_on_board()
 * advancing, and the side changes after each move. judge_opening() then copies the final position
 * into the engine's globals, which is where a Player looks for it.
 */
#include "openings.h"

#include <cstdlib>
#include <cstring>

#include "game_record.h"
#include "opening_book.h"
#include "perft.h"
#include "position_text.h"

namespace {

void add_move_text(Opening& o, const MoveRecord& m) {
  if (!o.text.empty()) o.text += ' ';
  o.text += move_text(m);
}

// Replays moves named by their squares; false on a move the generator does not list.
bool replay_line(const std::vector<OpeningMove>& line, Opening& o) {
  PieceCode position[33];
  set_initial_position(position);
  position[0] = OFF_BOARD;
  Side side = WHITE;
  for (const OpeningMove& step : line) {
    const std::vector<MoveRecord> legal = legal_moves(position, side);
    const MoveRecord* found = nullptr;
    // Captures by different routes can share both squares; the first one listed is taken.
    for (const MoveRecord& m : legal)
      if (m.from == step.from && m.to == step.to) found = found ? found : &m;
    if (!found) return false;
    o.moves.push_back(*found);
    add_move_text(o, *found);
    play_on_board(*found, position);
    side = Side(1 - side);
  }
  return !o.moves.empty();
}

struct EndOf {
  PieceCode position[33];
  Side side;
};

EndOf end_of(const Opening& o) {
  EndOf e;
  set_initial_position(e.position);
  e.position[0] = OFF_BOARD;
  e.side = WHITE;
  for (const MoveRecord& m : o.moves) {
    play_on_board(m, e.position);
    e.side = Side(1 - e.side);
  }
  return e;
}

}  // namespace

std::string opening_position(const Opening& o) {
  const EndOf e = end_of(o);
  return format_position(e.position, e.side);
}

std::vector<Opening> book_openings() {
  std::vector<Opening> out;
  std::vector<std::string> seen;
  for (const char* file : {"ouvert_b.ouv", "ouvert_n.ouv"}) {
    std::vector<std::string> lines;
    // A list that cannot be read is skipped, so the result may be empty.
    if (!read_opening_list(file, lines)) continue;
    for (const std::string& line : lines) {
      Opening o;
      if (!replay_line(read_opening_line(line), o)) continue;
      std::string where = opening_position(o);
      bool known = false;
      for (const std::string& s : seen) known = known || s == where;
      if (known) continue;
      seen.push_back(std::move(where));
      out.push_back(std::move(o));
    }
  }
  return out;
}

Opening random_opening(std::mt19937& rng) {
  Opening o;
  PieceCode position[33];
  set_initial_position(position);
  position[0] = OFF_BOARD;
  Side side = WHITE;
  // rng() % 3 is 0, 1 or 2, hence 2 to 4 half-moves.
  const int plies = 2 + int(rng() % 3);
  for (int i = 0; i < plies; ++i) {
    const std::vector<MoveRecord> legal = legal_moves(position, side);
    if (legal.empty()) break;
    const MoveRecord& m = legal[rng() % legal.size()];
    o.moves.push_back(m);
    add_move_text(o, m);
    play_on_board(m, position);
    side = Side(1 - side);
  }
  return o;
}

int judge_opening(Player& judge, const Opening& o) {
  EndOf e = end_of(o);
  // Turns the score back to the view of the side to move after the opening: after one forced move,
  // a score of 30 for the other side returns as -30.
  int sign = 1;
  int ply = int(o.moves.size());
  for (;;) {
    const std::vector<MoveRecord> legal = legal_moves(e.position, e.side);
    // The side to move has lost; the value lies far outside kBalancedScore, so such an opening is
    // dropped with either sign.
    if (legal.empty()) return sign * -15000;
    if (legal.size() > 1) break;
    play_on_board(legal[0], e.position);
    e.side = Side(1 - e.side);
    sign = -sign;
    ++ply;
  }
  std::memcpy(board, e.position, sizeof board);
  side_to_move = e.side;
  game_ply = uint8_t(ply);
  // The search is told the opening's length through game_ply but sees none of its moves.
  std::memset(game_record, 0, sizeof game_record);
  judge.new_game();
  const std::optional<Choice> c = judge.choose(MoveLimit{0, kJudgeDepth});
  return c ? sign * c->score : 0;
}
