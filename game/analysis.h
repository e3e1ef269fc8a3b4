// Analysis of a game: the menu "Analyse", the page "Calcul" with the search lists, the analysis
// list, and the backward analysis of the recorded game with its report.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "analysis_report.h"
#include "form_part.h"
#include "movegen.h"

struct Analysis : FormPart<Analysis> {
  TMenuItem *Analyse2 = nullptr, *Dbuteruneanalyse1 = nullptr, *Arrtercettephase1 = nullptr,
            *Terminerlanalyse1 = nullptr;

  // The page "Calcul": the search information and the root moves.
  TTabSheet* Calcul = nullptr;
  TListBox *ListBox2 = nullptr, *ListBox5 = nullptr;
  TButton *Button9 = nullptr, *Button10 = nullptr, *Button11 = nullptr, *Button12 = nullptr, *Button13 = nullptr;

  TPanel* Panel17 = nullptr;
  TListBox* ListBox6 = nullptr;  // the report's short lines

  // The menu command: the analysis runs from the game loop, after any search it interrupts.
  void Dbuteruneanalyse1Click(TObject* Sender);
  // The whole analysis, from the current position back to the first.
  void Analyser(TObject* Sender);
  void fin_analyse(TObject* Sender);
  void Button4Click(TObject* Sender);   // "Fin analyse"
  void Button3Click(TObject* Sender);   // "Editer analyse": the report to a text file
  void Button3aClick(TObject* Sender);  // "Imprimer analyse"

  void build_analysis();
};

// The ply at which the analysis started, and the best score found at each analysed position
// (for the side to move there).
extern int32_t report_last_ply;
extern int16_t analysis_scores[256];

ReportLanguage report_language(TForm1* form);
void write_analysis_header(TForm1* form);
// The line of the position game_ply: the played move scored after_score for the side to move
// after it, the engine's best (completed from the record) scored last_score.
void write_analysis_line(TForm1* form, int32_t after_score, const MoveRecord& best);
// The report's move lines that the save and the print write.
std::vector<std::string> report_move_lines();
