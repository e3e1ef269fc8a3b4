/*
 * Turns one analysed move into report text: a printf format is picked by language and by the
 * parity of the ply, then filled with the move number, the square names and the halved scores. The
 * long and the short line share that step and the same test for a much better move, which puts a
 * star in front; only the long line also gets the engine's continuation. Nothing is kept between
 * calls, so lines can be built in any order.
 */
#include "analysis_report.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Black's format, then White's.
struct LineFormats {
  const char* black;
  const char* white;
};

// Indexed by the value of ReportLanguage, so the rows must stay in the enum's order. The format is
// chosen at run time, so each must take exactly the seven arguments that fill passes, in its order
// and types.
constexpr LineFormats kLongFormats[] = {
    {"%2d Noir : joué : %s-%s; score : %2d; meilleur : %s-%s; score : %2d",
     "%2d Blanc: joué : %s-%s; score : %2d; meilleur : %s-%s; score : %2d"},
    {"%2d Pretas : jogou : %s-%s; valor : %2d; melhor : %s-%s; valor : %2d",
     "%2d Brancas: jogou : %s-%s; valor : %2d; melhor : %s-%s; valor : %2d"},
    {"%2d Negras : jogou : %s-%s; Puntuación : %2d; melhor : %s-%s; valor : %2d",
     "%2d Blancas: jogou : %s-%s; Puntuación : %2d; melhor : %s-%s; valor : %2d"},
    {"%2d Black : played : %s-%s; score : %2d; best : %s-%s; score : %2d",
     "%2d White : played : %s-%s; score : %2d; best : %s-%s; score : %2d"},
};

constexpr LineFormats kShortFormats[] = {
    {"%2d Noirs : %s-%s; score: %2d ; meilleur: %s-%s; score: %2d",
     "%2d Blancs: %s-%s; score: %2d ; meilleur: %s-%s; score: %2d"},
    {"%2d Pretas : %s-%s; valor : %2d; melhor : %s-%s; valor : %2d",
     "%2d Brancas: %s-%s; valor : %2d; melhor : %s-%s; valor : %2d"},
    {"%2d Negras : %s-%s; Puntuación : %2d; melhor : %s-%s; valor : %2d",
     "%2d Blancas: %s-%s; Puntuación : %2d; melhor : %s-%s; valor : %2d"},
    {"%2d Black : %s-%s; score : %2d ; best : %s-%s; score : %2d",
     "%2d White : %s-%s; score : %2d ; best : %s-%s; score : %2d"},
};

// A number above 32 reads entry 0 instead of indexing past the squares.
const char* name_of(Square s) { return square_names[s <= 32 ? s : 0]; }

// Even plies are White's and two plies share a move number: ply 6 gives White's move 4, ply 7
// Black's move 4. Halving the scores gives hundredths of a man, rounded toward zero: 250 prints as
// 125, -1 as 0.
std::string fill(const LineFormats& formats, const ReportMove& m) {
  const char* format = m.ply % 2 == 0 ? formats.white : formats.black;
  char text[160];
  std::snprintf(text, sizeof text, format, m.ply / 2 + 1, name_of(m.played_from), name_of(m.played_to),
                int(m.played_score / 2), name_of(m.best_from), name_of(m.best_to), int(m.best_score / 2));
  return text;
}

std::string marked(std::string line, const ReportMove& m) {
  return report_marks(m.best_score, m.played_score) ? "*" + line : line;
}

// The engine's line after its best move, up to its first empty entry: a line cut short (a book
// move, a forced win) leaves the rest of the table stale, or empty after a book move.
std::string variation_text(const ReportMove& m) {
  char text[64];
  if (m.line_from[0] == 0) return {};
  if (m.line_from[1] == 0) {
    std::snprintf(text, sizeof text, " ->( %s-%s ....)", name_of(m.line_from[0]), name_of(m.line_to[0]));
  } else {
    std::snprintf(text, sizeof text, " ->( %s-%s %s-%s ....)", name_of(m.line_from[0]), name_of(m.line_to[0]),
                  name_of(m.line_from[1]), name_of(m.line_to[1]));
  }
  return text;
}

}  // namespace

// The gap must exceed 100, so 100 is unmarked and 101 marked. The sum rules out two scores far out
// on the same side, wins or losses: 31000 against 30500 sums to 61500 and stays unmarked, while
// 31000 against -31000 sums to 0 and is marked.
bool report_marks(int32_t best_score, int32_t played_score) {
  return std::abs(best_score - played_score) > 100 && std::abs(best_score + played_score) < 60000;
}

std::string report_long_line(ReportLanguage language, const ReportMove& m) {
  std::string line = fill(kLongFormats[int(language)], m);
  // Tested on the unhalved scores, as in marked, so a continuation and a star appear together.
  if (report_marks(m.best_score, m.played_score)) line += variation_text(m);
  return marked(line, m);
}

std::string report_short_line(ReportLanguage language, const ReportMove& m) {
  return marked(fill(kShortFormats[int(language)], m), m);
}

const char* report_note(ReportLanguage language) {
  switch (language) {
    case ReportLanguage::French:
      return "(ne pas prendre en compte le dernier coup et les premiers). Attendre quelques secondes - Analyse en cours";
    case ReportLanguage::Portuguese:
      return "(nao considerar a primeira nem a ultima linha). Espere alguns segundos- Analisando";
    default:
      return "(don't consider the last and the first moves). Wait a few second - Analysing";
  }
}

const char* report_legend(ReportLanguage language) {
  switch (language) {
    case ReportLanguage::French:
      return "+100 gagne un pion ; -100 perd un pion ; * en début de ligne indique qu'il y avait un bien meilleur coup";
    case ReportLanguage::Portuguese:
      return "+100 ganha uma peça ; -100 perde uma peça ; * no começo significa que existia um lance melhor";
    default:
      return "+100 wins a man ; -100 loses a man ; * at the begining means that there was a very better move";
  }
}
