// The lines of the game-analysis report: one per played move, in the report's long form and
// the short form of the hidden list, with the note and the legend around them.
#pragma once
#include <cstdint>
#include <string>

#include "board.h"

enum class ReportLanguage { French, Portuguese, Spanish, English };

// One analysed position: the move played from it and the engine's best, with their scores in
// the engine's units (1/200 of a man), seen from the side that moved.
struct ReportMove {
  int ply = 0;  // the position the move was played from
  Square played_from = 0, played_to = 0;
  Square best_from = 0, best_to = 0;
  int32_t played_score = 0, best_score = 0;
  // The engine's line after its best move: the second and third moves, from-square 0 where the
  // line ends.
  Square line_from[2] = {}, line_to[2] = {};
};

// A much better move existed: more than half a man better, unless both scores are wins.
bool report_marks(int32_t best_score, int32_t played_score);

std::string report_long_line(ReportLanguage language, const ReportMove& m);
std::string report_short_line(ReportLanguage language, const ReportMove& m);
// The note and the legend exist in French, Portuguese and English (the others read English).
const char* report_note(ReportLanguage language);
const char* report_legend(ReportLanguage language);
