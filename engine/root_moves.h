// The extra work of the root node for each root move: the lines of ListBox5, the root
// reductions, the repetition and game-analysis rules, and the next iteration's order.
#pragma once
#include <cstdint>

#include "movegen.h"

constexpr int kRootMoves = 70;

extern uint8_t root_from[kRootMoves], root_to[kRootMoves];
extern int16_t root_scores[kRootMoves];  // ordering of the next root list
extern uint8_t best_root_index;
extern uint8_t best_root_index_saved;
extern Score analysis_played_score;

// After generation at ply 1.
void init_root_lists(Score alpha);
// Before root move i is searched: its provisional line and the root reduction. prev is the
// score of move i - 1.
void begin_root_move(int i, Score best, Score prev);
// The recorded move of a game analysis: true with its score, which is not searched.
bool analysis_move_score(const MoveRecord& move, Score* s);
// The repetition rule and the next iteration's ordering score of root move i.
Score finish_root_score(int i, Score s, Score best);
// A new best root move.
void note_best_root_move(int i, const MoveRecord& move);
// After root move i, when not stopped: statistics and the move's final line.
void end_root_move(int i, int n, Score s, Score best);
