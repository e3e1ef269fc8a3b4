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

namespace {
// program_dir followed by a sub-folder, kept in path_buffer when it fits.
std::string program_path(const char* sub_folder) {
  std::string path = std::string(program_dir) + sub_folder;
  // A path longer than path_buffer is cut there, while the returned string stays whole, so callers
  // use the return value.
  std::snprintf(path_buffer, sizeof path_buffer, "%s", path.c_str());
  return path;
}


// The move-list block goes with the process.
void release_engine_tables() {
  // Both ways out, quitter and exiter, come through here just before end_program.
  clear_tt();
  quit_flag = 1;
  free_hash_tables();
}
}  // namespace

// The bound is the size of program_dir, whatever buffer is passed, so a buffer given here must be
// at least that large. A longer path is cut to fit, with its closing zero.
char* get_current_dir(char* buffer) {
  std::snprintf(buffer, sizeof program_dir, "%s", current_dir_with_drive().c_str());
  return buffer;
}

// Brings the engine, the pictures and the window to the state of a fresh game. start_play runs it
// before the chosen board style and before the reload of the last game, so what is set here is the
// ground both of them build on.
void Startup::Introduction(TObject* Sender) {
  TForm1& f = form();
  f.Tag = 1;
  f.Alphabeticalnumber1->SetVisible(false);
  f.Label5->SetCaption("ARDENIX 3D");
  f.Label6->SetCaption("Version 6.20L");
  f.Panel10->Show();
  f.Nouvelle_partie->SetActivePage(f.Entrainement);
  // Taken before anything else touches the folders: program_path and each return to program_dir
  // below depend on it.
  get_current_dir(program_dir);

  TMenuItem* styles[] = {f.Damier3D3, f.Damier3D4, f.Damier3D5, f.Damier3D6, f.Damier3D7, f.Damier3D8};
  // The picture's number less 3 is the index of its menu item: when damier5.bmp cannot be opened,
  // styles[2], which is Damier3D5, is disabled.
  for (int n = 3; n <= 8; ++n) {
    std::string name = "damier" + std::to_string(n) + ".bmp";
    // The file is opened only to learn whether it is there. Inside this if and its else, f is the
    // file and hides the form of the same name.
    if (std::FILE* f = open_file(name, "rb")) std::fclose(f);
    else styles[n - 3]->SetEnabled(false);
  }

  quit_flag = 0;
  game_result = 3;
  // Intro is null once start_play has freed the panel, so a later run skips these controls instead
  // of freeing them twice.
  if (Intro) {
    Intro->Hide();
    for (TControl* c : {static_cast<TControl*>(SpeedButton6), static_cast<TControl*>(SpeedButton7),
                        static_cast<TControl*>(SpeedButton8), static_cast<TControl*>(SpeedButton9),
                        static_cast<TControl*>(Label3), static_cast<TControl*>(Label4),
                        static_cast<TControl*>(Label8), static_cast<TControl*>(Label10),
                        static_cast<TControl*>(Label21), static_cast<TControl*>(Label22),
                        static_cast<TControl*>(Label23), static_cast<TControl*>(Label24),
                        static_cast<TControl*>(Label25)})
      f.Free(c);
    SpeedButton6 = SpeedButton7 = SpeedButton8 = SpeedButton9 = nullptr;
    Label3 = Label4 = Label8 = Label10 = Label21 = Label22 = Label23 = Label24 = Label25 = nullptr;
  }

  tt_units = 100;
  tt_depth_offset = 2;
  init_hash_tables();
  // A missing list is an empty one.
  if (!load_opening_list(Form2->Liste_Ouvertures, "ouvert_b.ouv")) Form2->Liste_Ouvertures->Items.Clear();
  if (!load_opening_list(Form3->Liste_Ouvertures, "ouvert_n.ouv")) Form3->Liste_Ouvertures->Items.Clear();
  load_learned_positions();
  // Seeds std::rand from the time of day, so that its sequence differs from one start to another.
  std::srand(unsigned(std::time(nullptr)));
  side_to_move = WHITE;
  review_same = 0;

  // With the folder current, the bare file name is enough. The return to program_dir matters
  // because later bare names, "last32.dam" among them, are meant for the program folder.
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
    } pictures[] = {{&f.bitmap_white_man, "1pba.BMP"},  {&f.bitmap_black_man, "1pna.bmp"},
                    {&f.bitmap_white_king, "1dba.bmp"}, {&f.bitmap_black_king, "1dna.bmp"},
                    {&f.bitmap_empty_square, "1pva.bmp"}, {&f.bitmap_light_square, "1cache.BMP"}};
    for (const auto& p : pictures) p.bitmap->LoadFromFile(p.file);  // a missing one keeps its drawn stand-in
    change_dir(program_dir);
  }
  // This enters "Images1" and comes back by itself for each picture, so it needs the program
  // folder path but not the block above.
  load_chooser_glyphs(&f);

  // The 3D coordinates are filled from the fixed tables and the style number is reset with them,
  // before start_play lets the chosen board style run.
  std::copy(square_x_3d_values.begin(), square_x_3d_values.end(), square_x_3d);
  std::copy(square_y_3d_values.begin(), square_y_3d_values.end(), square_y_3d);
  loaded_board_style = 0;

  f.Panel6->Show();
  f.Panel7->Show();
  f.ListBox1->Show();
  f.ListBox2->Show();
  for (TMenuItem* m : {Fichier1, f.Edition1, f.Affichage1, f.Joueurs1, f.Niveau1, f.Ouvertures1, f.Analyse2,
                       f.Apprentissage1, f.Options1})
    m->SetVisible(true);
  for (TMenuItem* m : {f.Niveau07, f.Niveau081, f.XSpecial1, f.Crerunfichiertexte1, f.Ouvrirunfichiertexte1,
                       f.Sauverlesparamtres1})
    m->SetEnabled(true);
  f.Joue->Show();
  f.Onglet->Show();

  f.remplir(Sender);
  // Both turns start from the same clock reading and both totals are zero before the clocks count
  // as started, so the time spent on the introduction is charged to neither side.
  turn_start_white = turn_start_black = clock_seconds();
  clock_white = clock_black = 0;
  f.clocks_started = true;

  // The mark, the number, the two time values and the minutes of the starting level are set
  // separately, so a change of that level must touch them all. They are defaults: start_play then
  // reloads the last game, whose file brings its own settings when it can be read.
  f.Niveau05->SetChecked(true);
  level_number = 5;
  time_budget = 160;
  time_limit = 178;
  minutes_setting = 3;
  f.Nbminutes->SetText("3");

  // The human has White and moves first: side_to_move is WHITE, and computer_colour 1 means that
  // the computer plays Black, as Change_couleur on the set-up page also has it. The captions below
  // must agree with this.
  computer_to_move = 0;
  vs_computer = 1;
  computer_colour = 1;
  use_book = 1;

  f.Couleurordi->SetCaption("Ordinateur noir");
  // These four captions are written directly, not from black_name and white_name;
  // rebuild_from_loaded_record replaces them with those names when start_play goes on to the
  // reload.
  f.Nom_noir->SetCaption("Ardenix");
  f.N3D->SetCaption("Ardenix : ");
  f.Nom_blanc->SetCaption("Inconnu");
  f.B3D->SetCaption("Inconnu : ");
  f.Onglet->SetActivePage(f.Liste);
  setup_mode = 0;
  pondering = 0;
  clear_tt();
  endgame_db_loaded = 1;
  load_endgame_databases();
}

void reload_last_game(TForm1* form, TObject* Sender) {
  // The load can replace ui_language with the one stored in the file, so the language in force is
  // kept aside and applied again afterwards: a choice made on the introduction wins over the saved
  // one.
  const uint8_t language = ui_language;
  clear_level_checks(form);
  stop_search = 1;
  // The result is not looked at: after a failed load the record and the settings are as they were,
  // and the steps below rebuild the window from those.
  load_game_file("last32.dam");
  keep_language_show_level(form, language, Sender);
  rebuild_from_loaded_record(form, kMaxGamePly);
  // The current position must lie within the record. With a stored end of 20 and a game_ply of 24,
  // the rebuild gives record_len 20 and this raises it to 24.
  if (game_ply > record_len) record_len = game_ply;
  update_piece_counts(form);
  no_ponder = 1;
}

// Saves the game and the settings to "last32.dam" for the next start, then ends the process. The
// values read from the window have to be stored before save_game runs.
void Startup::quitter(TObject*) {
  TForm1& f = form();
  stop_search = 1;
  minutes_setting = leading_number(f.Nbminutes->Text());
  // Entry 0's lead byte carries the record's length into the file: a record_len of 42 is saved as
  // 42, and rebuild_from_loaded_record reads it back. The byte is not put back to 10 as after an
  // ordinary save, since the process ends here.
  game_record[0].lead = uint8_t(record_len);
  // A negative number means that no language item is marked; ui_language then keeps its value.
  if (int l = f.checked_language(); l >= 0) ui_language = uint8_t(l);
  save_game("last32.dam");
  release_engine_tables();
  Form2->Liste_Ouvertures->Items.Clear();
  Form3->Liste_Ouvertures->Items.Clear();
  end_program(0);
}

// Closing the window is refused with caNone while match_state is not 0. Otherwise the process ends
// without writing "last32.dam", which only quitter does here.
void Startup::exiter(TObject*, TCloseAction& Action) {
  if (match_state != 0) {
    Action = caNone;
    return;
  }
  stop_search = 1;
  release_engine_tables();
  end_program(0);
}

// The introduction's board buttons: start-up of play, the board, the last game, the loop.
void Startup::start_play(TObject* Sender, void (TForm1::*choose_board)(TObject*)) {
  TForm1& f = form();
  // The pictures and the 3D coordinates must be in place before the chosen style is applied.
  Introduction(Sender);
  (f.*choose_board)(Sender);
  if (Intro) {
    f.Free(Intro);
    Intro = nullptr;
    SpeedButton15 = SpeedButton16 = SpeedButton17 = SpeedButton18 = SpeedButton19 = nullptr;
    Damier2d = Label36 = Label37 = Label38 = Label67 = Label68 = Label71 = Label72 = Label73 = nullptr;
    Button5 = Button6 = Button7 = Button8 = Button2 = Button1A = nullptr;
    Label3 = Label4 = Label8 = Label10 = Label11 = Label21 = Label22 = Label23 = Label24 = Label25 = nullptr;
    Label74 = Label76 = nullptr;
  }
  // The reload comes after the choice of board because its rebuild draws the pieces with
  // placer_pions, and they belong on the board just chosen.
  reload_last_game(&f, Sender);
  // The loop runs inside the button's click, so that click does not return before run_game_loop
  // does.
  run_game_loop(&f);
}

void Startup::build_intro() {
  TForm1& f = form();
  Intro = new TPanel(&f, "Intro", {0, 0, f.ClientWidth(), f.ClientHeight()});
  Intro->BevelOuter = bvNone;
  // Each row holds the addresses of the member pointers, so the loop below can create the controls
  // and store them in the members at once.
  const struct {
    TSpeedButton** button;
    const char* name;
    int left, top;
    TLabel** label;
    const char *label_name, *caption;
  } boards[] = {
      {&SpeedButton6, "SpeedButton6", 392, 256, &Damier2d, "Damier2d", "Damier 2D"},
      {&SpeedButton7, "SpeedButton7", 16, 16, &Label36, "Label36", "Classique"},
      {&SpeedButton8, "SpeedButton8", 16, 136, &Label37, "Label37", "Nuit"},
      {&SpeedButton9, "SpeedButton9", 568, 136, &Label38, "Label38", "Luxe"},
      {&SpeedButton15, "SpeedButton15", 568, 16, &Label67, "Label67", "Copacabana"},
      {&SpeedButton16, "SpeedButton16", 392, 136, &Label68, "Label68", "Ipanema"},
      {&SpeedButton17, "SpeedButton17", 208, 136, &Label71, "Label71", "Inferno"},
      {&SpeedButton18, "SpeedButton18", 16, 256, &Label72, "Label72", "Grand luxe"},
      {&SpeedButton19, "SpeedButton19", 208, 256, &Label73, "Label73", "Salvador da Bahia"},
  };
  // A caption starts 99 below its button's top, 2 under its lower edge: for a button at top 256
  // and 97 high, the edge is at 353 and the label at 355.
  for (const auto& b : boards) {
    *b.button = new TSpeedButton(Intro, b.name, {b.left, b.top, 137, 97}, b.caption);
    *b.label = new TLabel(Intro, b.label_name, {b.left, b.top + 99, 137, 17}, b.caption);
    (*b.label)->SetAlignment(taCenter);
  }
  const struct {
    TButton** button;
    const char *name, *caption;
  } languages[] = {{&Button5, "Button5", "Français"}, {&Button6, "Button6", "English"},
                   {&Button7, "Button7", "Nederlands"}, {&Button8, "Button8", "Portugues"},
                   {&Button2, "Button2", "Español"},   {&Button1A, "Button1A", "Italiano"}};
  // Steps of 16 for buttons 17 high make neighbours share one line. The sixth starts at 256 + 5 *
  // 16 = 336 and ends at 353, level with the lowest row of board buttons.
  int y = 256;
  for (const auto& l : languages) {
    *l.button = new TButton(Intro, l.name, {568, y, 137, 17}, l.caption);
    (*l.button)->SetFont(font(7));
    y += 16;
  }
  Label3 = new TLabel(Intro, "Label3", {730, 16, 310, 44}, "ARDENIX 3D");
  Label3->SetFont(font(24, true));
  Label3->SetAlignment(taCenter);
  Label4 = new TLabel(Intro, "Label4", {730, 64, 310, 20}, "Version 6.20L");
  Label4->SetAlignment(taCenter);
  Label74 = new TLabel(Intro, "Label74", {730, 100, 310, 60},
                       "Un jeu de dames sur 64 cases : entraînement, matchs classés, analyse.");
  Label76 = new TLabel(Intro, "Label76", {730, 164, 310, 60},
                       "Choisissez un damier pour commencer la partie.");
  Label10 = new TLabel(Intro, "Label10", {730, 228, 310, 60},
                       "Les listes d'ouvertures et les paramètres se modifient depuis le menu.");
  Label11 = new TLabel(Intro, "Label11", {16, 380, 968, 22}, std::string(58, '-'));
  Label11->SetFont(font(12));
  Label11->SetAlignment(taCenter);
  const struct {
    TLabel** label;
    const char *name, *caption;
  } hints[] = {
      {&Label8, "Label8", "Si l'image déborde de l'écran, votre écran n'est pas réglé en Super VGA (800x600)"},
      {&Label25, "Label25", "Pour changer, vous devez aller dans :"},
      {&Label21, "Label21", "'Panneau de configuration', 'Affichage', 'Paramètres', 'Zone d'écran'."},
      {&Label22, "Label22",
       "Si les textes débordent de leurs cadres, vous n'êtes pas en 'Windows Standard' (ou 'Petites polices')."},
      {&Label23, "Label23", "Vous devez aller dans :"},
      {&Label24, "Label24", "'Panneau de configuration', 'Affichage', 'Paramètres', 'Avancé'."},
  };
  // The rows are read from top to bottom as running text, so their order in the table counts, not
  // the label numbers. They start at 412, and the sixth stands at 412 + 5 * 24 = 532.
  y = 412;
  for (const auto& h : hints) {
    *h.label = new TLabel(Intro, h.name, {16, y, 968, 20}, h.caption);
    y += 24;
  }
  // Each button selects the language its caption names: "Portugues" is Button8, "Español" Button2.
  Button5->OnClick = on(&TForm1::Button5Click);
  Button6->OnClick = on(&TForm1::Button6Click);
  Button7->OnClick = on(&TForm1::Button7Click);
  Button8->OnClick = on(&TForm1::Button2Click);
  Button2->OnClick = on(&TForm1::Button8Click);
  Button1A->OnClick = on(&TForm1::Button1AClick);
  // The handlers are typed as members of BoardStyles, a base of TForm1; such a pointer converts by
  // itself to the TForm1 member pointer that start_play takes.
  const struct {
    TSpeedButton* button;
    void (BoardStyles::*choose)(TObject*);
  } buttons[] = {{SpeedButton6, &TForm1::SpeedButton6Click},   {SpeedButton7, &TForm1::SpeedButton7Click},
                 {SpeedButton8, &TForm1::SpeedButton8Click},   {SpeedButton9, &TForm1::SpeedButton9Click},
                 {SpeedButton15, &TForm1::SpeedButton15Click}, {SpeedButton16, &TForm1::SpeedButton16Click},
                 {SpeedButton17, &TForm1::SpeedButton17Click}, {SpeedButton18, &TForm1::SpeedButton18Click},
                 {SpeedButton19, &TForm1::SpeedButton19Click}};
  for (const auto& b : buttons) {
    // The handler is copied into the lambda because the table is local and is gone by the time a
    // button is clicked.
    auto choose = b.choose;
    b.button->OnClick = [this, choose](TObject* s) { start_play(s, choose); };
  }
  Quitter1->OnClick = on(&TForm1::quitter);
}
