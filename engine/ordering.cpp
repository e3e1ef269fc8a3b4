/*
 * Scores the moves of a list so that promising ones come first, and remembers by ply the killers
 * and best moves that feed this. Odd plies maximise and even plies minimise, so what counts as
 * better flips with the ply. Sorting acts on the list of search_ply, so the ply given to
 * order_quiet_moves must be that one.
 */
#include "ordering.h"

#include <cstring>

#include "root_moves.h"
#include "think.h"

uint8_t follow_pv = 0;
uint8_t hash_move[2] = {0, 0};
int8_t iter_depth = 0;

MoveRecord killers[kMaxPly + 1][2];
MoveRecord best_move_at_ply[kMaxPly + 1];

// The worst score for the side to move at ply p: max nodes at odd plies, min nodes at even.
static int16_t worst_score(int p) { return p % 2 ? -32000 : 32000; }
static bool better(int p, int a, int b) { return p % 2 ? a > b : a < b; }

// From 0 marks the slot as unused, and the worst score lets the first real score replace it.
static void empty_killer(MoveRecord& k, int p) {
  k.from = 0;
  k.to = 0;
  k.order_score = worst_score(p);
}

void score_pv_captures(int p) {
  MoveRecord* list = move_list[p];
  const MoveRecord& pv = pv_table[1][p];
  for (int i = 0; i < move_count[p]; ++i) {
    MoveRecord& m = list[i];
    const int shared = m.capture_count > 0 ? m.capture_count - 1 : 0;
    // The last captured square is left out of the comparison: a capture of 3 must agree in from,
    // to and its first two captured squares.
    const bool on_pv = same_move(m, pv) && std::memcmp(m.captured, pv.captured, shared) == 0;
    m.order_score = int16_t(on_pv ? kPvCaptureScore : kPlainScore - i);
  }
}

void mark_hash_move(int p) {
  MoveRecord* list = move_list[p];
  for (int i = 0; i < move_count[p]; ++i)
    if (list[i].from == hash_move[0] && list[i].to == hash_move[1]) list[i].order_score = kHashMoveScore;
}

// Subtracting the index settles ties in list order: equal root scores of 30 at indexes 0 and 2
// become 30 and 28. A move without a root entry keeps the score it had.
void score_root_moves() {
  MoveRecord* list = move_list[1];
  const int n = move_count[1];
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n && j < kRootMoves; ++j)
      if (root_from[j] == list[i].from && root_to[j] == list[i].to)
        list[i].order_score = int16_t(root_scores[j] - i);
}

void order_quiet_moves(int p) {
  MoveRecord* list = move_list[p];
  const int n = move_count[p];
  const bool captures = n > 0 && list[0].capture_count > 0;
  int matched = 0;
  bool k1_taken = false, k2_taken = false;
  // Steps of 2 stay on plies of the same side: killers come from p, p-2, p-4 and p-6, best moves
  // from p, p+2, p+4 and p+6, within plies 1 to 34. A further round runs only while no killer has
  // matched, and it overwrites the plain and best-move scores of the round before.
  for (int k = 0; matched == 0 && k < 7 && p - k > 0 && p + k < 35; k += 2) {
    const MoveRecord& killer1 = killers[p - k][0];
    if (killer1.from == 0) continue;
    const MoveRecord* k1 = captures ? nullptr : &killer1;
    const MoveRecord* k2 = killers[p - k][1].from ? &killers[p - k][1] : nullptr;
    const MoveRecord* best = best_move_at_ply[p + k].from ? &best_move_at_ply[p + k] : nullptr;
    for (int i = 0; i < n; ++i) {
      MoveRecord& m = list[i];
      if (m.order_score == kHashMoveScore) {
        // Ends the outer loop after this round; the remaining moves of the list are still scored
        // in it.
        k = 8;
        continue;
      }
      m.order_score = int16_t(kPlainScore - i);
      if (k1 && !k1_taken && same_move(m, *k1)) {
        m.order_score = kKiller1Score;
        ++matched;
        k1_taken = true;
      } else if (k2 && !k2_taken && same_move(m, *k2)) {
        m.order_score = kKiller2Score;
        ++matched;
        k2_taken = true;
      } else if (best && same_move(m, *best)) {
        // At index 69 this gives 81, still above the highest plain score of 80.
        m.order_score = int16_t(kBestMoveScore - i);
      }
    }
  }
  sort_move_list(n);
  for (int i = 0; i < n; ++i) list[i].order_score = 0;
}

void reset_killers() {
  for (int p = 1; p <= kMaxPly; ++p) {
    empty_killer(killers[p][0], p);
    empty_killer(killers[p][1], p);
  }
}

void reset_best_moves() {
  for (int p = 1; p <= kMaxPly; ++p) {
    MoveRecord& b = best_move_at_ply[p];
    b.from = b.to = b.capture_count = 0;
    b.order_score = worst_score(p);
  }
}

void update_killers(const MoveRecord& move, Score s, int p) {
  MoveRecord& k1 = killers[p][0];
  MoveRecord& k2 = killers[p][1];
  if (same_move(move, k1)) return;
  if (better(p, s, k1.order_score)) {
    // Killer 1 moves down before it is overwritten. At an even ply with killers at -40 and 10, a
    // score of -50 shifts the -40 to killer 2, while a score of 0 only replaces the 10.
    k2 = k1;
    k1.from = move.from;
    k1.to = move.to;
    k1.order_score = s;
  } else if (better(p, s, k2.order_score)) {
    k2.from = move.from;
    k2.to = move.to;
    k2.order_score = s;
  }
}

void note_best_move(const MoveRecord& move, Score, int p) {
  if (same_move(move, killers[p][0])) return;
  best_move_at_ply[p].from = move.from;
  best_move_at_ply[p].to = move.to;
}

void seed_killers_from_pv(Score s, uint8_t limit) {
  int k = 1;
  for (; k < 35 && k <= limit && pv_table[1][k].from != 0; ++k) {
    const MoveRecord& m = pv_table[1][k];
    empty_killer(killers[k][0], k);
    empty_killer(killers[k][1], k);
    if (m.capture_count == 0) {
      killers[k][0].from = m.from;
      killers[k][0].to = m.to;
      // The move starts 290 worse than s for the side choosing at ply k, so a different move
      // replaces it more easily: with s 100, odd plies hold -190 and even plies 390.
      killers[k][0].order_score = int16_t(k % 2 ? s - 290 : s + 290);
    }
  }
  for (; k <= kMaxPly; ++k) {
    empty_killer(killers[k][0], k);
    empty_killer(killers[k][1], k);
  }
}
