// Saved games and lessons.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "files.h"
#include "game_record.h"
#include "main_window.h"
#include "programs.h"
#include "text_window.h"
#include "think.h"

namespace {

constexpr int32_t kLessonMaxLen = 250;

// program_dir read afresh, followed by a sub-folder; the sub-folder becomes current (made
// when it is missing, so that the dialog starts there).
void enter_program_folder(const char* sub_folder) {
  get_current_dir(program_dir);
  const std::string folder = std::string(program_dir) + sub_folder;
  std::snprintf(path_buffer, sizeof path_buffer, "%s", folder.c_str());
  if (!change_dir(folder)) {
    std::error_code ignored;
    std::filesystem::create_directory(resolve_path(folder), ignored);
    change_dir(folder);
  }
}

void leave_to_program_folder() { change_dir(program_dir); }

void prepare_dialog(TFileDialog& d) {
  d.Filter = kGameFileFilter;
  d.FileName = "*.dam";
  d.InitialDir.clear();
}

// A search (the computer's move or its thinking on the human's time) never plays on the
// position that a load puts on the board.
void stop_engine() {
  stop_search = 1;
  abort_search = 1;
}

// The open dialog in a sub-folder of the program folder, the search stopped first; a cancel
// goes back to the program folder.
bool choose_game_in(TForm1& f, const char* sub_folder) {
  stop_engine();
  enter_program_folder(sub_folder);
  prepare_dialog(f.OpenDialog1);
  if (f.OpenDialog1.Execute()) return true;
  leave_to_program_folder();
  return false;
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// Two names of one file: as the file layer resolves them, without regard to case.
bool same_file(const std::string& a, const std::string& b) { return lower(resolve_path(a)) == lower(resolve_path(b)); }

// The commentary NAME.damt of NAME.dam, beside the game; its result is not looked at.
void show_commentary(const std::string& game_file) { run_command_line("notepad.exe " + game_file + "t"); }

void after_load(TForm1* f, int32_t max_len) {
  rebuild_from_loaded_record(f, max_len);
  update_piece_counts(f);
  no_ponder = 1;
}

}  // namespace

bool load_game_file(const std::string& path) {
  // A sound file never holds a record end above 254 in entry 0's lead byte: 255 stays only
  // when the reader refused the file or could not open it.
  const uint8_t lead = game_record[0].lead;
  game_record[0].lead = 255;
  load_game(path.c_str());
  if (game_record[0].lead == 255) {
    game_record[0].lead = lead;
    return false;
  }
  return true;
}

void keep_language_show_level(TForm1* f, uint8_t language, TObject* Sender) {
  for (TMenuItem* m : f->language_items()) m->SetChecked(false);
  ui_language = language;
  switch (language) {
    case 0: f->Franais1Click(Sender); break;
    case 1: f->English1Click(Sender); break;
    case 2: f->Nederlands1Click(Sender); break;
    case 3: f->Portugues1Click(Sender); break;
    case 4: f->Espanol1Click(Sender); break;
    case 5: f->Italiano1Click(Sender); break;
    default: break;  // no language item: none is applied
  }
  clear_level_checks(f);
  if (TMenuItem* m = level_item(f, level_number)) m->SetChecked(true);
  f->Nbminutes->SetText(std::to_string(minutes_setting));
}

void rebuild_from_loaded_record(TForm1* f, int32_t max_len) {
  record_len = std::min<int32_t>({game_record[0].lead, max_len, kMaxGamePly});
  game_record[0].lead = 10;
  if (game_ply > kMaxGamePly) game_ply = kMaxGamePly;
  restore_position();
  board[0] = OFF_BOARD;
  std::memcpy(shown_board, board, sizeof shown_board);
  // Each clock shows its saved total and goes on from there, not from the turn of the game
  // shown before.
  live_clock_white = clock_white;
  live_clock_black = clock_black;
  live_clock = side_to_move == BLACK ? clock_black : clock_white;
  turn_start_white = turn_start_black = clock_seconds();
  forget_game_end();
  f->write_clock_labels(WHITE, true);
  f->write_clock_labels(BLACK, true);
  f->Match_nul->Hide();  // an offer or a result of the game shown before is not this game's
  f->fin_de_parties->Hide();
  game_result = 3;  // the file keeps no result: this game's text says none, not the last game's
  f->placer_pions(f);
  rebuild_move_list(f);
  f->Nom_noir->SetCaption(black_name);
  f->N3D->SetCaption(black_name);
  f->Nom_blanc->SetCaption(white_name);
  f->B3D->SetCaption(white_name);
}

void SavedGames::save(TObject* Sender) {
  TForm1& f = form();
  enter_program_folder("\\Sauve");
  prepare_dialog(f.SaveDialog1);
  f.SaveDialog1.DefaultExt = "dam";
  if (f.SaveDialog1.Execute()) {
    std::memcpy(board, shown_board, sizeof board);
    game_record[0].lead = uint8_t(record_len);
    minutes_setting = leading_number(f.Nbminutes->Text());
    if (const int l = f.checked_language(); l >= 0) ui_language = uint8_t(l);
    save_game(f.SaveDialog1.FileName.c_str());
    game_record[0].lead = 10;
  }
  leave_to_program_folder();
  f.placer_pions(Sender);
}

void SavedGames::ouvre(TObject* Sender) {
  TForm1& f = form();
  const uint8_t language = ui_language;
  if (!choose_game_in(f, "\\Sauve")) return;
  if (!load_game_file(f.OpenDialog1.FileName)) {
    leave_to_program_folder();
    return;
  }
  keep_language_show_level(&f, language, Sender);
  leave_to_program_folder();
  rebuild_from_loaded_record(&f, kMaxGamePly);
  if (game_ply > record_len) record_len = game_ply;
  update_piece_counts(&f);
  no_ponder = 1;
}

void SavedGames::Problmes1Click(TObject* Sender) {
  TForm1& f = form();
  const uint8_t language = ui_language;
  if (!choose_game_in(f, "\\Problemes")) return;
  const std::string chosen = f.OpenDialog1.FileName;
  const std::string folder = current_dir_with_drive();  // the dialog made the file's folder current
  if (!load_game_file(chosen)) {
    leave_to_program_folder();
    return;
  }
  lessons_dir = folder;
  lesson_files = find_files(lessons_dir, "*.dam");
  f.Panel13->Show();
  f.Panel14->Show();
  // The walk stops on the chosen file; one that is not among the entries leaves it at the start.
  lesson_at = -1;
  for (int i = 0; i < int(lesson_files.size()); ++i)
    if (same_file(lessons_dir + "\\" + lesson_files[size_t(i)], chosen)) {
      lesson_at = i;
      break;
    }
  show_commentary(chosen);
  keep_language_show_level(&f, language, Sender);
  leave_to_program_folder();
  after_load(&f, kLessonMaxLen);
}

void SavedGames::Button1Click(TObject* Sender) {
  TForm1& f = form();
  const uint8_t language = ui_language;
  get_current_dir(program_dir);
  change_dir(lessons_dir);
  if (review_same == 0 || lesson_at < 0) {
    // The next lesson file after the current one, from the first again past the last;
    // commentaries are skipped. Each entry is looked at once at most.
    lesson_files = find_files(lessons_dir, "*.dam");
    const int n = int(lesson_files.size());
    int next = -1;
    for (int step = 1; step <= n && next < 0; ++step) {
      const int i = ((lesson_at < 0 ? -1 : lesson_at) + step) % n;
      if (lesson_files[size_t(i)].find(".damt") == std::string::npos) next = i;
    }
    if (next < 0) {
      leave_to_program_folder();
      return;
    }
    lesson_at = next;
  }
  const std::string name = lesson_files[size_t(lesson_at)];
  show_commentary(name);
  stop_engine();
  const bool loaded = load_game_file(name);
  leave_to_program_folder();
  if (!loaded) return;
  keep_language_show_level(&f, language, Sender);
  after_load(&f, kMaxGamePly);
}

void SavedGames::Panel14Click(TObject* Sender) {
  review_same = 1;
  Button1Click(Sender);
  review_same = 0;
}

namespace {
// The commentary window that stands in for Notepad: the file as it stands, or a line that says
// it is missing.
void show_commentary_file(const std::string& path) {
  if (show_text_file(path)) return;
  const size_t slash = path.find_last_of("/\\");
  show_text_window(slash == std::string::npos ? path : path.substr(slash + 1),
                   {lang::text_with(lang::Text::CommentaryMissing, language_in_force(), path)});
}
}  // namespace

void SavedGames::build_saved_games() {
  register_program("notepad.exe", show_commentary_file);
  Ouvrir1->OnClick = on(&TForm1::ouvre);
  Sauver1->OnClick = on(&TForm1::save);
  Problmes1->OnClick = on(&TForm1::Problmes1Click);
  TForm1& f = form();
  f.Panel13->OnClick = on(&TForm1::Button1Click);
  f.Panel14->OnClick = on(&TForm1::Panel14Click);
}
