// Analysis of a game and the search lists of the page "Calcul": the recorded game searched
// backwards from the current position, one report line per played move; the report saved and
// printed; the end of the analysis.
#include "analysis.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "analysis_window.h"
#include "files.h"
#include "game_record.h"
#include "main_window.h"
#include "text_files.h"
#include "think.h"

int32_t report_last_ply = 0;
int16_t analysis_scores[256] = {};

namespace {

bool saved_pondering_check = false;
int32_t saved_time_budget = 0;

struct RecordedMove {
  Square from = 0, to = 0;
};

// The move played from position k, when the record goes on after it.
RecordedMove move_after(int k) {
  if (k + 1 > record_len || k + 1 >= kRecordEntries) return {};
  return {game_record[k + 1].from, game_record[k + 1].to};
}

// The colour of the piece on the from-square of the move recorded after position k, on the
// board of position k (a missing move reads the off-board marker: Black).
Side mover_of_next_move(int k) { return board[move_after(k).from] >= BLACK_MAN ? BLACK : WHITE; }

// Who moves in position k: the maker of the next recorded move, else the side that did not
// make the last one.
Side side_moving_at(int k) {
  if (move_after(k).from) return mover_of_next_move(k);
  const Square last_to = game_record[k].to;
  if (k > 0 && last_to) return is_white(board[last_to]) ? BLACK : WHITE;
  return WHITE;
}

// The user plays on from the position shown.
void hand_shown_position_to_user() {
  side_to_move = side_moving_at(game_ply);
  computer_colour = Side(1 - side_to_move);
}

bool a_side_has_no_piece() {
  int white = 0, black = 0;
  for (int s = 1; s <= 32; ++s) {
    white += is_white(board[s]);
    black += is_black(board[s]);
  }
  return white == 0 || black == 0;
}

void set_analysis_menus(TForm1& f, bool running) {
  f.Dbuteruneanalyse1->SetEnabled(!running);
  f.Arrtercettephase1->SetEnabled(running);
  f.Terminerlanalyse1->SetEnabled(running);
}

void leave_analysis_state(TForm1& f) {
  game_analysis_mode = 0;
  f.Rflexionsurtempsadverse1->SetChecked(saved_pondering_check);
  set_analysis_menus(f, false);
}

// A command that restarts play in the middle of the passes (a new game, say) unwinds them; the
// analysis then ends as "Fin analyse" ends it, without the question that follows.
struct UnwindGuard {
  TForm1& f;
  bool finished = false;
  ~UnwindGuard() {
    if (finished) return;
    leave_analysis_state(f);
    if (f.session_active) time_budget = saved_time_budget;
    Form4->Hide();
  }
};

// The engine's choice, completed from the record where it lacks a square.
MoveRecord completed_choice(uint8_t r, RecordedMove played) {
  MoveRecord m{};
  if (r == kThinkSingleMove) m = move_list[1][0];
  else if (r < move_count[1]) m = move_list[1][r];
  if (m.from == 0 || r == kThinkSingleMove) m.from = played.from;
  if (m.to == 0 || r == kThinkSingleMove) m.to = played.to;
  return m;
}

// One pass: position k searched, its line written, its score kept; then one ply back.
void analyse_position(TForm1& f, int k, int first) {
  f.Horlogeszro1Click(&f);
  const RecordedMove played = move_after(k);
  // Without a next move (the first pass at the record's end) the side that did not make the last
  // one: its score is that side's, and the next pass takes it so.
  side_to_move = side_moving_at(k);
  const Score prev = last_score;
  update_piece_counts(&f);
  cur_square = 0;
  const uint8_t r = think(side_to_move);
  abort_search = 0;
  if (last_score == kSingleMoveInAnalysis) last_score = Score(-prev);
  int32_t after_score = k == first ? 0 : prev;
  const MoveRecord best = completed_choice(r, played);
  if (best.from == played.from && best.to == played.to) after_score = -last_score;
  write_analysis_line(&f, after_score, best);
  analysis_scores[k] = last_score;
  if (k > 0) game_ply = uint8_t(k - 1);
  restore_position();
  f.placer_pions(&f);
  std::memcpy(shown_board, board, sizeof shown_board);
}

void prepare_analysis(TForm1& f) {
  Form4->Show();
  stop_search = 1;
  if (f.session_active) {
    saved_time_budget = time_budget;
    time_budget = std::max<int32_t>(time_budget, 500);
  }
  match_state = 0;
  pondering = 0;
  saved_pondering_check = f.Rflexionsurtempsadverse1->Checked();
  f.Rflexionsurtempsadverse1->SetChecked(false);
  set_analysis_menus(f, true);
  f.ListBox6->Items.Clear();
  Form4->ListBox1->Items.Clear();
}

// The next game of a learning series, from the game loop entered anew.
void start_next_learning_game(TForm1& f) {
  f.remplir(&f);
  f.Ordinateurcontreordinateur1->SetChecked(true);
  run_game_loop(&f);
}

}  // namespace

ReportLanguage report_language(TForm1* f) {
  if (f->Franais1->Checked()) return ReportLanguage::French;
  if (f->Portugues1->Checked()) return ReportLanguage::Portuguese;
  if (f->Espanol1->Checked()) return ReportLanguage::Spanish;
  return ReportLanguage::English;
}

void write_analysis_header(TForm1* f) {
  const ReportLanguage language = report_language(f);
  Form4->ListBox1->Items.Add(report_note(language));
  Form4->ListBox1->Items.Insert(0, report_legend(language));
}

void write_analysis_line(TForm1* f, int32_t after_score, const MoveRecord& best) {
  const int k = game_ply;
  const RecordedMove played = move_after(k);
  if (played.from == 0) return;
  ReportMove m;
  m.ply = k;
  m.played_from = played.from, m.played_to = played.to;
  m.best_from = best.from, m.best_to = best.to;
  m.played_score = -after_score;
  m.best_score = last_score;
  for (int i = 0; i < 2; ++i) {
    m.line_from[i] = pv_table[1][2 + i].from;
    m.line_to[i] = pv_table[1][2 + i].to;
  }
  const ReportLanguage language = report_language(f);
  Form4->ListBox1->Items.Insert(0, report_long_line(language, m));
  f->ListBox6->Items.Insert(0, report_short_line(language, m));
}

std::vector<std::string> report_move_lines() {
  const auto& lines = Form4->ListBox1->Items.Lines();
  const auto count = std::clamp<int32_t>(report_last_ply - game_ply, 0, int32_t(lines.size()));
  return {lines.begin(), lines.begin() + count};
}

void Analysis::build_analysis() {
  TForm1& f = form();
  ListBox2 = hidden(new TListBox(Calcul, "ListBox2", {4, 4, 248, 250}));
  ListBox5 = new TListBox(Calcul, "ListBox5", {4, 260, 248, 170});
  for (TListBox* l : {ListBox2, ListBox5}) l->SetFont(font(8, false, "Courier New"));
  Button9 = new TButton(Calcul, "Button9", {4, 440, 116, 30}, "Editer coups");
  Button10 = new TButton(Calcul, "Button10", {126, 440, 116, 30}, "Stop");
  Button11 = hidden(new TButton(Calcul, "Button11", {4, 400, 116, 30}, "Button11"));
  Button12 = hidden(new TButton(Calcul, "Button12", {126, 400, 116, 30}, "Button12"));
  Button13 = hidden(new TButton(Calcul, "Button13", {4, 360, 116, 30}, "Button13"));

  Panel17 = hidden(new TPanel(&f, "Panel17", {0, 600, 300, 80}));
  ListBox6 = new TListBox(Panel17, "ListBox6", {0, 0, 300, 80});
  Button9->OnClick = on(&TForm1::Best1Click);
  Button10->OnClick = on(&TForm1::pause);
  Dbuteruneanalyse1->OnClick = on(&TForm1::Dbuteruneanalyse1Click);
  Arrtercettephase1->OnClick = on(&TForm1::pause);
  Terminerlanalyse1->OnClick = on(&TForm1::Button4Click);
}

void Analysis::Dbuteruneanalyse1Click(TObject*) {
  TForm1* f = &form();
  run_from_game_loop(f, [f] {
    restore_position();  // the position shown, whatever an abandoned search left on the board
    board[0] = OFF_BOARD;
    f->Analyser(f);
  });
}

void Analysis::Analyser(TObject*) {
  TForm1& f = form();
  if (game_ply == 0) return;
  prepare_analysis(f);
  UnwindGuard guard{f};
  if (a_side_has_no_piece()) {  // the last capture took the last piece: start before it
    side_to_move = Side(1 - side_to_move);
    f.placer_pions(&f);
    update_piece_counts(&f);
    --game_ply;
    restore_position();
  }
  game_analysis_mode = 1;
  const int first = game_ply;
  report_last_ply = first;
  write_analysis_header(&f);
  analysis_end_ply = first;
  think(side_to_move);
  abort_search = 0;

  int k = first;
  for (; k >= 0 && game_analysis_mode == 1; --k) analyse_position(f, k, first);
  if (k >= 0) hand_shown_position_to_user();  // ended early: the pass stepped back after the end

  game_analysis_mode = 0;
  std::memcpy(board + 1, game_record[game_ply].squares, 32);
  f.placer_pions(&f);
  guard.finished = true;
  if (f.session_active) {
    time_budget = saved_time_budget;
    f.Apprendreposition1Click(&f);
    Form4->Hide();
    start_next_learning_game(f);
  }
}

void Analysis::fin_analyse(TObject*) {
  TForm1& f = form();
  leave_analysis_state(f);
  stop_search = 1;
  hand_shown_position_to_user();
  Form4->Hide();
  if (f.session_active) {
    f.Learn->Hide();
    start_next_learning_game(f);
  } else {
    f.Learn->Show();
  }
}

void Analysis::Button4Click(TObject* Sender) { fin_analyse(Sender); }

void Analysis::Button3Click(TObject*) {
  TForm1& f = form();
  get_current_dir(program_dir);
  f.SaveDialog1.DefaultExt = "txt";
  f.SaveDialog1.FileName = "*.txt";
  if (f.SaveDialog1.Execute()) write_text_file(f.SaveDialog1.FileName, report_move_lines());
  change_dir(program_dir);
}

void Analysis::Button3aClick(TObject*) {
  TForm1& f = form();
  std::vector<std::string> page{"", "", "", std::string(white_name) + std::string(25, ' ') + black_name};
  const ReportLanguage language = report_language(&f);
  page.push_back(report_legend(language == ReportLanguage::Spanish ? ReportLanguage::English : language));
  for (const std::string& l : report_move_lines()) page.push_back(l);
  print_lines(&f, page);
}
