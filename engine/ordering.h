// Move ordering: the hooks the generator runs after filling a list, killers and best moves.
#pragma once
#include <cstdint>

#include "movegen.h"

// Ordering scores.
constexpr int16_t kHashMoveScore = 255;
constexpr int16_t kKiller1Score = 250;
constexpr int16_t kKiller2Score = 200;
constexpr int16_t kBestMoveScore = 150;  // minus the list index
constexpr int16_t kPvCaptureScore = 100;
constexpr int16_t kPlainScore = 80;      // minus the list index

extern uint8_t follow_pv;     // captures are ordered by the principal variation
extern uint8_t hash_move[2];  // from, to suggested by the transposition table; (0, 0) none
extern int8_t iter_depth;     // depth of the running iteration

// Killer 1 ([0]) is the better one: higher score at odd (max) plies, lower at even plies.
extern MoveRecord killers[kMaxPly + 1][2];
extern MoveRecord best_move_at_ply[kMaxPly + 1];

inline bool same_move(const MoveRecord& a, const MoveRecord& b) { return a.from == b.from && a.to == b.to; }

void score_pv_captures(int ply);  // principal-variation scoring of a capture list
void mark_hash_move(int ply);     // the hash move gets the hash score
void order_quiet_moves(int ply);  // killers and best moves; sorts and clears the scores
void score_root_moves();          // root list from the previous iteration's scores
void reset_killers();
void reset_best_moves();
void update_killers(const MoveRecord& move, Score score, int ply);
void note_best_move(const MoveRecord& move, Score score, int ply);
void seed_killers_from_pv(Score score, uint8_t limit);
