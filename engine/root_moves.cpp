/*
 * Does the root node's bookkeeping while search_node walks move_list[1]. The ordering arrays are
 * seeded first, then each move gets a provisional line and a reduction, its score is adjusted and
 * turned into an ordering key, and the final line is written. Index i means the same move in the
 * list, the arrays and the display, so the list must keep its order throughout.
 */
#include "root_moves.h"

#include <cstdio>
#include <cstring>

#include "game_record.h"
#include "host.h"
#include "ordering.h"
#include "search_state.h"
#include "think.h"

uint8_t root_from[kRootMoves] = {}, root_to[kRootMoves] = {};
int16_t root_scores[kRootMoves] = {};
uint8_t best_root_index = 0;
uint8_t best_root_index_saved = 0;
Score analysis_played_score = 0;

static int root_list_size() { return move_count[1] < kRootMoves ? move_count[1] : kRootMoves; }

void init_root_lists(Score alpha) {
  const MoveRecord* list = move_list[1];
  for (int i = 0; i < root_list_size(); ++i) {
    root_from[i] = list[i].from;
    root_to[i] = list[i].to;
    // Moves left unsearched after a cutoff keep this seed; alpha -40 gives -540.
    root_scores[i] = alpha > -30000 ? int16_t(alpha - 500) : -32000;
  }
}

// Line i of ListBox5: "b6-a5 :   -12", with the marker while the move is being searched.
static void write_root_line(int i, int v, bool searching) {
  const MoveRecord& m = move_list[1][i];
  char text[40];
  std::snprintf(text, sizeof text, "%s%c%s : %5d%s", square_names[m.from], m.capture_count ? 'x' : '-',
                square_names[m.to], v / 2, searching ? " ?<---" : "");
  host_set_root_line(i, text);
}

void begin_root_move(int i, Score best, Score prev) {
  write_root_line(i, prev, true);
  const int o = move_list[1][i].order_score;
  if (o > -32000 && o < 32000 && best > -32001 && best < 32001) {
    // With best 100, an order score of -150 brings the horizon one ply nearer. The caller's
    // put_back undoes this after the move.
    depth_adjust = o < best - 200 ? -1 : 0;
    if (best > root_eval + 150 && best > last_score + 150 && best > 200) depth_adjust = -2;
  }
}

bool analysis_move_score(const MoveRecord& move, Score* s) {
  if (!game_analysis_mode || game_ply >= analysis_end_ply || game_ply + 1 >= kRecordEntries) return false;
  const GameRecordEntry& played = game_record[game_ply + 1];
  if (move.from != played.from || move.to != played.to) return false;
  *s = analysis_played_score;
  return true;
}

// The move repeats the game's moves of four half-moves before.
static bool repeats_game(const MoveRecord& move) {
  // The oldest entry read is g - 5, so game_ply 6 reaches back to entry 1.
  if (game_ply <= 5) return false;
  const GameRecordEntry* r = game_record;
  const int g = game_ply;
  return move.from == r[g - 3].from && move.to == r[g - 3].to && r[g].from == r[g - 4].from &&
         r[g].captured == r[g - 4].captured && r[g - 1].from == r[g - 5].from &&
         r[g - 1].captured == r[g - 5].captured;
}

Score finish_root_score(int i, Score s, Score best) {
  if (s > -30000 && s < 30000 && repeats_game(move_list[1][i])) s = 0;
  // A later improvement outranks earlier ones: s 50 over best 20 at i = 3 stores 256, while s 10
  // stores -290.
  root_scores[i] = int16_t(s > best ? s + 2 * i + 200 : s < best ? s - 300 : s - 200);
  return s;
}

void note_best_root_move(int i, const MoveRecord& move) {
  MoveRecord& pv = pv_table[1][1];
  const int c = node_capture_len;
  if (c > 0) std::memcpy(&pv.capture_count, &move.capture_count, size_t(c));
  best_root_index_saved = uint8_t(i);
  best_root_index = uint8_t(i);
}

void end_root_move(int i, int n, Score s, Score best) {
  if (!pondering) {
    const bool last = i == n - 1;
    // Raised only for the statistics call; the search's horizon test reads iter_depth too.
    if (last) ++iter_depth;
    show_search_stats(best);
    if (last) --iter_depth;
  }
  write_root_line(i, s, false);
}
