// The start-up of play, the reload of the last game, and the two ways out of the program.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "endgame_db.h"
#include "think.h"
#include "transposition.h"
#include "learned_positions.h"
#include "eval_params.h"
#include "files.h"
#include "game_record.h"
#include "main_window.h"
#include "other_windows.h"
#include "square_geometry.h"
#include "program_exit.h"

char program_dir[260] = "";
char path_buffer[250] = "";
uint8_t quit_flag = 0;
int8_t loaded_board_style = 0;
int32_t square_x_3d[33] = {};
int32_t square_y_3d[33] = {};

namespace {
// program_dir followed by a sub-folder, kept in path_buffer when it fits.
std::string program_path(const char* sub_folder) {
  std::string path = std::string(program_dir) + sub_folder;
  std::snprintf(path_buffer, sizeof path_buffer, "%s", path.c_str());
  return path;
}

// The leading decimal number of a text: blanks skipped, an optional sign, then digits.
int32_t leading_number(const std::string& text) {
  const char* p = text.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  return int32_t(std::strtol(p, nullptr, 10));
}

void load_opening_list(TListBox* list, const char* file) {
  if (!list->Items.LoadFromFile(file)) list->Items.Clear();  // a missing list is an empty one
}

// The move-list block goes with the process.
void release_engine_tables() {
  clear_tt();
  quit_flag = 1;
  free_hash_tables();
}
}  // namespace

char* get_current_dir(char* buffer) {
  std::snprintf(buffer, sizeof program_dir, "%s", current_dir_with_drive().c_str());
  return buffer;
}

void TForm1::Introduction(TObject* Sender) {
  Tag = 1;
  Alphabeticalnumber1->SetVisible(false);
  Label5->SetCaption("ARDENIX 3D");
  Label6->SetCaption("Version 6.20L");
  Panel10->Show();
  Nouvelle_partie->SetActivePage(Entrainement);
  get_current_dir(program_dir);

  TMenuItem* styles[] = {Damier3D3, Damier3D4, Damier3D5, Damier3D6, Damier3D7, Damier3D8};
  for (int n = 3; n <= 8; ++n) {
    std::string name = "damier" + std::to_string(n) + ".bmp";
    if (std::FILE* f = open_file(name, "rb")) std::fclose(f);
    else styles[n - 3]->SetEnabled(false);
  }

  quit_flag = 0;
  game_result = 3;
  if (Intro) {
    Intro->Hide();
    for (TControl* c : {static_cast<TControl*>(SpeedButton6), static_cast<TControl*>(SpeedButton7),
                        static_cast<TControl*>(SpeedButton8), static_cast<TControl*>(SpeedButton9),
                        static_cast<TControl*>(Label3), static_cast<TControl*>(Label4),
                        static_cast<TControl*>(Label8), static_cast<TControl*>(Label10),
                        static_cast<TControl*>(Label21), static_cast<TControl*>(Label22),
                        static_cast<TControl*>(Label23), static_cast<TControl*>(Label24),
                        static_cast<TControl*>(Label25)})
      Free(c);
    SpeedButton6 = SpeedButton7 = SpeedButton8 = SpeedButton9 = nullptr;
    Label3 = Label4 = Label8 = Label10 = Label21 = Label22 = Label23 = Label24 = Label25 = nullptr;
  }

  tt_units = 100;
  tt_depth_offset = 2;
  init_hash_tables();
  load_opening_list(Form2->Liste_Ouvertures, "ouvert_b.ouv");
  load_opening_list(Form3->Liste_Ouvertures, "ouvert_n.ouv");
  load_learned_positions();
  std::srand(unsigned(std::time(nullptr)));
  side_to_move = WHITE;
  review_same = 0;

  if (change_dir(program_path("\\parametres"))) {
    load_eval_parameters("defaut.par");
    change_dir(program_dir);
  } else {
    load_eval_parameters("parametres\\defaut.par");  // reports the missing file itself
  }

  if (change_dir(program_path("\\Images1"))) {
    const struct {
      TBitmap* bitmap;
      const char* file;
    } pictures[] = {{&bitmap_white_man, "1pba.BMP"},  {&bitmap_black_man, "1pna.bmp"},
                    {&bitmap_white_king, "1dba.bmp"}, {&bitmap_black_king, "1dna.bmp"},
                    {&bitmap_empty_square, "1pva.bmp"}, {&bitmap_light_square, "1cache.BMP"}};
    for (const auto& p : pictures) p.bitmap->LoadFromFile(p.file);  // a missing one keeps its drawn stand-in
    change_dir(program_dir);
  }

  std::copy(square_x_3d_values.begin(), square_x_3d_values.end(), square_x_3d);
  std::copy(square_y_3d_values.begin(), square_y_3d_values.end(), square_y_3d);
  loaded_board_style = 0;

  Panel6->Show();
  Panel7->Show();
  ListBox1->Show();
  ListBox2->Show();
  for (TMenuItem* m : {Fichier1, Edition1, Affichage1, Joueurs1, Niveau1, Ouvertures1, Analyse2,
                       Apprentissage1, Options1})
    m->SetVisible(true);
  for (TMenuItem* m : {Niveau07, Niveau081, XSpecial1, Crerunfichiertexte1, Ouvrirunfichiertexte1,
                       Sauverlesparamtres1})
    m->SetEnabled(true);
  Joue->Show();
  Onglet->Show();

  remplir(Sender);
  turn_start_white = turn_start_black = clock_seconds();
  clock_white = clock_black = 0;

  Niveau05->SetChecked(true);
  level_number = 5;
  time_budget = 160;
  time_limit = 178;
  minutes_setting = 3;
  Nbminutes->SetText("3");

  computer_to_move = 0;
  vs_computer = 1;
  computer_colour = 1;
  use_book = 1;

  Couleurordi->SetCaption("Ordinateur noir");
  Nom_noir->SetCaption("Ardenix");
  N3D->SetCaption("Ardenix : ");
  Nom_blanc->SetCaption("Inconnu");
  B3D->SetCaption("Inconnu : ");
  Onglet->SetActivePage(Liste);
  setup_mode = 0;
  pondering = 0;
  clear_tt();
  endgame_db_loaded = 1;
  load_endgame_databases();
}

namespace {
TMenuItem* level_item(TForm1* f, int level) {
  switch (level) {
    case 0: return f->Dbutant1;
    case 1: return f->Niveau01;
    case 2: return f->Niveau02;
    case 3: return f->Niveau03;
    case 4: return f->Niveau04;
    case 5: return f->Niveau05;
    case 6: return f->Niveau06;
    case 7: return f->Niveau07;
    case 8: return f->Niveau081;
    case 11: return f->N150coupsen3mn1;
    case 12: return f->N250coupsen5mn1;
    case 13: return f->N350coupsen10mn1;
    case 14: return f->N450coupsen30mn1;
    case 15: return f->N550coupsen1h1;
    case 16: return f->N650coupsen2h1;
    case 17: return f->N7longlong1;
    case 18: return f->N8Autre1;
    default: return nullptr;
  }
}
}  // namespace

void clear_level_checks(TForm1* f) {
  for (int level = 0; level <= 18; ++level)
    if (TMenuItem* m = level_item(f, level)) m->SetChecked(false);
}

void reload_last_game(TForm1* form, TObject* Sender) {
  uint8_t language = ui_language;
  clear_level_checks(form);
  stop_search = 1;
  load_game("last32.dam");

  for (TMenuItem* m : form->language_items()) m->SetChecked(false);
  ui_language = language;
  switch (language) {
    case 0: form->Franais1Click(Sender); break;
    case 1: form->English1Click(Sender); break;
    case 2: form->Nederlands1Click(Sender); break;
    case 3: form->Portugues1Click(Sender); break;
    case 4: form->Espanol1Click(Sender); break;
    case 5: form->Italiano1Click(Sender); break;
    default: break;  // no language item: none is applied
  }

  if (TMenuItem* m = level_item(form, level_number)) m->SetChecked(true);
  // A damaged file may hold a record end or a ply beyond the record's last entry.
  record_len = std::min<int32_t>(game_record[0].lead, kMaxGamePly);
  if (game_ply > kMaxGamePly) game_ply = kMaxGamePly;
  game_record[0].lead = 10;
  form->Nbminutes->SetText(std::to_string(minutes_setting));

  restore_position();
  std::memcpy(shown_board, board, sizeof shown_board);
  form->placer_pions(Sender);
  rebuild_move_list(form);

  form->Nom_noir->SetCaption(black_name);
  form->N3D->SetCaption(black_name);
  form->Nom_blanc->SetCaption(white_name);
  form->B3D->SetCaption(white_name);
  if (game_ply > record_len) record_len = game_ply;
  update_piece_counts(form);
  no_ponder = 1;
}

void TForm1::quitter(TObject*) {
  stop_search = 1;
  minutes_setting = leading_number(Nbminutes->Text());
  game_record[0].lead = uint8_t(record_len);
  if (int l = checked_language(); l >= 0) ui_language = uint8_t(l);
  save_game("last32.dam");
  release_engine_tables();
  Form2->Liste_Ouvertures->Items.Clear();
  Form3->Liste_Ouvertures->Items.Clear();
  end_program(0);
}

void TForm1::exiter(TObject*, TCloseAction& Action) {
  if (match_state != 0) {
    Action = caNone;
    return;
  }
  stop_search = 1;
  release_engine_tables();
  end_program(0);
}

// The introduction's board buttons: start-up of play, the board, the last game, the loop.
void TForm1::start_play(TObject* Sender, void (TForm1::*choose_board)(TObject*)) {
  Introduction(Sender);
  (this->*choose_board)(Sender);
  if (Intro) {
    Free(Intro);
    Intro = nullptr;
    SpeedButton15 = SpeedButton16 = SpeedButton17 = SpeedButton18 = SpeedButton19 = nullptr;
    Damier2d = Label36 = Label37 = Label38 = Label67 = Label68 = Label71 = Label72 = Label73 = nullptr;
    Button5 = Button6 = Button7 = Button8 = Button2 = Button1A = nullptr;
    Label11 = Label74 = Label76 = nullptr;
  }
  reload_last_game(this, Sender);
  run_game_loop(this);
}
