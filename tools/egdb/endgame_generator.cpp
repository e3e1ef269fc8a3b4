#include "endgame_generator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "movegen.h"
#include "perft.h"

namespace {

// Materials solved together, with either side to move; each comes after every material
// that its captures and promotions reach.
const std::vector<std::vector<EndgameTableId>> material_classes = {
    {DB_K_K},           {DB_M_K, DB_K_M},     {DB_M_M},           {DB_KK_K, DB_K_KK},
    {DB_KK_M, DB_M_KK}, {DB_MK_K, DB_K_MK},   {DB_MK_M, DB_M_MK}, {DB_MM_K, DB_K_MM},
    {DB_MM_M, DB_M_MM}, {DB_KKK_K, DB_K_KKK}, {DB_MKK_K, DB_K_MKK}, {DB_MMK_K, DB_K_MMK},
};

constexpr uint16_t kNone = 0xffff;
constexpr int kGenPly = 2;  // list used for generation; no ordering runs there

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "endgame tables: %s\n", what);
  std::abort();
}

struct Group {
  PieceCode code;
  int count;
  Square lowest, highest;
};

template <class Visit>
void place(const Group* groups, int g, int placed, Square from, Visit& visit) {
  if (g == 4) return visit();
  const Group& group = groups[g];
  if (placed == group.count) return place(groups, g + 1, 0, 1, visit);
  for (Square s = std::max(from, group.lowest); s <= group.highest; ++s) {
    if (board[s] != EMPTY) continue;
    board[s] = group.code;
    place(groups, g, placed + 1, Square(s + 1), visit);
    board[s] = EMPTY;
  }
}

// Calls visit() for every legal position of table t, set up on `board` with White to move:
// White's men off 1..4 and Black's off 29..32, where they would have been promoted.
template <class Visit>
void for_each_table_position(EndgameTableId t, Visit&& visit) {
  const EndgameTableSpec& spec = endgame_table_specs[t];
  const Group groups[4] = {{WHITE_KING, spec.own_kings, 1, 32},
                           {WHITE_MAN, spec.own_men, 5, 32},
                           {BLACK_KING, spec.other_kings, 1, 32},
                           {BLACK_MAN, spec.other_men, 1, 28}};
  std::memset(board, EMPTY, 33);
  board[0] = OFF_BOARD;
  place(groups, 0, 0, 1, visit);
}

// One material class: its positions as nodes of a graph whose edges are the moves that stay
// inside the class; moves that leave it reach tables already solved.
class ClassSolver {
 public:
  ClassSolver(const std::vector<EndgameTableId>& members, EndgameTables& out, const bool* solved)
      : members_(members), out_(out), solved_(solved) {
    base_.fill(UINT32_MAX);
    for (EndgameTableId t : members) {
      base_[t] = node_count_;
      node_count_ += endgame_table_specs[t].size;
    }
  }

  void solve() {
    build_graph();
    build_predecessors();
    resolve_by_distance();
    write_tables();
  }

 private:
  // what the moves that leave the class give the mover
  struct Exits {
    uint16_t win = kNone;  // shortest win through an exit
    uint16_t loss = 0;     // longest loss through an exit
    bool draw = false;
  };

  void add_exit(Exits& e, int v) {
    if (v == 0) {
      e.draw = true;
    } else if (v < 0) {  // the opponent loses in -v, or at once for -1
      e.win = std::min<uint16_t>(e.win, uint16_t(v == -1 ? 1 : 1 - v));
    } else {
      e.loss = std::max<uint16_t>(e.loss, uint16_t(v + 1));
    }
  }

  void build_graph() {
    out_degree_.assign(node_count_, 0);
    exits_.assign(node_count_, Exits{});
    no_move_.assign(node_count_, 0);
    legal_.assign(node_count_, 0);
    for (EndgameTableId t : members_) {
      const EndgameTableSpec& spec = endgame_table_specs[t];
      const int black_pieces = spec.other_kings + spec.other_men;
      for_each_table_position(t, [&] {
        const EndgameSlot slot = endgame_slot(board, WHITE);
        if (slot.table != t || slot.index >= spec.size) fail("a position indexes outside its table");
        const uint32_t u = base_[t] + slot.index;
        if (legal_[u]) fail("two positions share an index");
        legal_[u] = 1;
        nodes_.push_back(u);
        search_ply = kGenPly;
        const int n = generate_moves(WHITE);
        if (n == 0) no_move_[u] = 1;
        PieceCode before[33];
        for (int i = 0; i < n; ++i) {
          const MoveRecord& m = move_list[kGenPly][i];
          if (m.capture_count == black_pieces) {  // the last piece taken
            add_exit(exits_[u], -1);
            continue;
          }
          std::memcpy(before, board, sizeof before);
          play_on_board(m);
          // Black to move: seen from Black, as every table is
          const EndgameSlot next = endgame_slot(board, BLACK);
          std::memcpy(board, before, sizeof before);
          if (next.table == DB_NONE) fail("a move leaves the tables");
          if (base_[next.table] != UINT32_MAX) {
            edges_.push_back(base_[next.table] + next.index);
            if (++out_degree_[u] == 0) fail("too many moves");
          } else if (solved_[next.table]) {
            add_exit(exits_[u], out_.bytes[next.table][next.index]);
          } else {
            fail("a move reaches a table not yet solved");
          }
        }
      });
    }
  }

  void build_predecessors() {
    pred_first_.assign(node_count_ + 1, 0);
    for (uint32_t v : edges_) ++pred_first_[v + 1];
    for (uint32_t i = 0; i < node_count_; ++i) pred_first_[i + 1] += pred_first_[i];
    preds_.resize(edges_.size());
    std::vector<uint32_t> cursor(pred_first_.begin(), pred_first_.end() - 1);
    size_t e = 0;
    for (uint32_t u : nodes_)
      for (int k = 0; k < out_degree_[u]; ++k) preds_[cursor[edges_[e++]]++] = u;
    std::vector<uint32_t>().swap(edges_);
  }

  void push(uint32_t distance, uint32_t u) {
    if (distance >= buckets_.size()) buckets_.resize(distance + 1);
    buckets_[distance].push_back(u);
  }

  // Wins are found at odd distances, losses at even ones, shortest first: a win takes its
  // shortest way, a loss waits until the last of its moves is known to lose.
  void resolve_by_distance() {
    distance_.assign(node_count_, kNone);
    std::vector<uint8_t> unknown_moves = out_degree_;
    for (uint32_t u : nodes_) {
      const Exits& e = exits_[u];
      if (no_move_[u])
        push(0, u);
      else if (e.win != kNone)
        push(e.win, u);
      else if (out_degree_[u] == 0 && !e.draw)
        push(e.loss, u);
    }
    for (uint32_t d = 0; d < buckets_.size(); ++d) {
      for (size_t i = 0; i < buckets_[d].size(); ++i) {
        const uint32_t u = buckets_[d][i];
        if (distance_[u] != kNone) continue;
        distance_[u] = uint16_t(d);
        const bool lost = d % 2 == 0;
        for (uint32_t k = pred_first_[u]; k < pred_first_[u + 1]; ++k) {
          const uint32_t p = preds_[k];
          if (distance_[p] != kNone) continue;
          if (lost) {
            push(d + 1, p);
          } else if (--unknown_moves[p] == 0 && exits_[p].win == kNone && !exits_[p].draw) {
            push(std::max<uint32_t>(d + 1, exits_[p].loss), p);
          }
        }
      }
    }
  }

  void write_tables() {
    for (EndgameTableId t : members_) {
      std::vector<int8_t>& bytes = out_.bytes[t];
      bytes.assign(endgame_table_specs[t].size, 0);
      EndgameTableStats& s = out_.stats[t];
      s = EndgameTableStats{};
      for (uint32_t i = 0; i < bytes.size(); ++i) {
        const uint32_t u = base_[t] + i;
        if (!legal_[u]) continue;
        ++s.positions;
        const int d = distance_[u];
        if (d == kNone) {
          ++s.draws;
          continue;
        }
        if (d > 127) ++s.beyond_byte;
        const int stored = std::min(d, 127);
        if (d % 2) {
          ++s.wins;
          s.longest_win = std::max(s.longest_win, d);
          bytes[i] = int8_t(stored);
        } else {
          ++s.losses;
          s.longest_loss = std::max(s.longest_loss, d);
          bytes[i] = int8_t(d == 0 ? -1 : -stored);
        }
      }
    }
  }

  const std::vector<EndgameTableId>& members_;
  EndgameTables& out_;
  const bool* solved_;
  std::array<uint32_t, kEndgameTableCount> base_;
  uint32_t node_count_ = 0;

  std::vector<uint32_t> nodes_;  // legal positions in the order they were generated
  std::vector<uint8_t> legal_, no_move_, out_degree_;
  std::vector<Exits> exits_;
  std::vector<uint32_t> edges_;  // successors inside the class, node by node
  std::vector<uint32_t> pred_first_, preds_;
  std::vector<std::vector<uint32_t>> buckets_;
  std::vector<uint16_t> distance_;
};

}  // namespace

EndgameTables generate_endgame_tables() {
  alloc_move_lists();
  PieceCode saved[33];
  std::memcpy(saved, board, sizeof saved);
  EndgameTables out;
  bool solved[kEndgameTableCount] = {};
  for (const auto& members : material_classes) {
    ClassSolver(members, out, solved).solve();
    for (EndgameTableId t : members) solved[t] = true;
  }
  std::memcpy(board, saved, sizeof saved);
  return out;
}
