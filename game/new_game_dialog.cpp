// The new-game dialog: training games, rated matches and games between two humans, and the
// reset of the program's rating.
#include <cstring>
#include <string>
#include <vector>

#include "game_record.h"
#include "main_window.h"
#include "player_files.h"
#include "think.h"

namespace {

const std::string kProgramPanel = std::string(kProgramPlayer) + " : ";

void load_list(TListBox* list, const std::vector<std::string>& lines) {
  list->Items.Assign(lines);
  list->SetItemIndex(-1);
}

void copy_clicked_name(TListBox* list, TEdit* field) {
  if (int i = list->ItemIndex(); i >= 0) field->SetText(list->Items[i]);
}

// The human's line for a rated match: the selected one, else the line he had in the last
// match with this colour, and the other colour's when that is the program's line.
int human_line(int selected, bool human_white, int previous_white, int previous_black) {
  int h = selected;
  if (h < 0) h = human_white ? previous_white : previous_black;
  if (h == 0) h = human_white ? previous_black : previous_white;
  return h;
}

// A human's rating at the start of a match: "Inconnu", and a human without a line of his own
// (his line resolves to the program's), start at 1500.
int32_t human_rating(const std::string& name, int line, const TStrings& ratings) {
  if (name == kUnknownPlayer || line <= 0) return kUnknownPlayerRating;
  return rating_at(ratings.Lines(), line, kUnknownPlayerRating);
}

// The game's first entry names this game's players and computer, not the last game's: going back
// to the start, an analysis and a game saved or left there show them.
void record_start_players(uint8_t computer) {
  GameRecordEntry& e = game_record[0];
  copy_name(e.white_name, white_name);
  copy_name(e.black_name, black_name);
  e.computer_colour = computer;
}

}  // namespace

void NewGame::Nouveau2Click(TObject*) {
  TForm1& f = form();
  stop_search = 1;
  game_result = 3;
  Nouvelle_partie->Show();
  setup_mode = 0;
  lists_from_files_ = false;
  std::vector<std::string> names, ratings;
  if (!read_players_file(kPlayersFile, names) || !read_players_file(kRatingsFile, ratings)) return;
  for (TListBox* l : {ListBox8, ListBox9, ListBox10, ListBox11}) load_list(l, names);
  for (TListBox* l : {ListBox12, ListBox13, ListBox14}) load_list(l, ratings);
  lists_from_files_ = true;
  f.Panel13->Hide();
  f.Panel14->Hide();
  f.ListBox1->Items.Clear();
}

void NewGame::ListBox8Click(TObject*) { copy_clicked_name(ListBox8, Joueur0); }
void NewGame::ListBox9Click(TObject*) { copy_clicked_name(ListBox9, Joueur1); }
void NewGame::ListBox10Click(TObject*) { copy_clicked_name(ListBox10, Joueur2); }
void NewGame::ListBox11Click(TObject*) { copy_clicked_name(ListBox11, Joueur3); }

// The program plays Black: White, the human, moves first on the board of the new game.
void NewGame::program_plays_black(const std::string& human) {
  set_player_names(&form(), human, kProgramPlayer);
  computer_colour = 1;  // the last game's computer may have played White
  record_start_players(computer_colour);
}

// The program plays White: the view turns, the computer takes White and the move, and play
// goes on in a new game loop (at once, or as soon as the command's handler returns).
void NewGame::program_plays_white(TObject* Sender, const std::string& human) {
  TForm1& f = form();
  set_player_names(&f, kProgramPlayer, human);
  computer_colour = 1;  // the side swap gives the computer the other colour: White
  record_start_players(0);
  f.Inverser(Sender);
  f.inverser_joueurs1(Sender);
}

bool NewGame::named_like_the_program() const {
  const TForm1& f = form();
  return f.N3D->Caption() == kProgramPanel && f.B3D->Caption() == kProgramPanel;
}

void NewGame::BitBtn15Click(TObject* Sender) {
  TForm1& f = form();
  Nouvelle_partie->Hide();
  remplir(Sender);
  f.Horlogeszro1Click(Sender);
  vs_computer = 1;
  match_state = 0;
  f.Arretrflexionparclicsouris1->SetChecked(true);
  f.Humaincontrehumain1->SetChecked(false);
  f.Ordinateurcontreordinateur1->SetChecked(false);
  if (!Tovalune_noir->Checked()) return program_plays_white(Sender, Joueur0->Text());
  program_plays_black(Joueur0->Text());
  if (named_like_the_program()) f.Ordinateurcontreordinateur1->SetChecked(true);
  std::memcpy(board, shown_board, sizeof board);
}

void NewGame::BitBtn16Click(TObject* Sender) {
  TForm1& f = form();
  const std::string human = fit_name(Joueur1->Text());
  if (human.empty() || !lists_from_files_) return;
  const int previous_white = white_player_index, previous_black = black_player_index;
  Nouvelle_partie->Hide();
  remplir(Sender);
  vs_computer = 1;
  f.Horlogeszro1Click(Sender);
  f.Humaincontrehumain1->SetChecked(false);
  f.Ordinateurcontreordinateur1->SetChecked(false);
  match_state = 1;
  f.Arretrflexionparclicsouris1->SetChecked(false);
  f.Arretrflexionparclicsouris1->SetEnabled(false);

  const bool program_black = Tovalune_noir1->Checked();
  const int h = human_line(ListBox9->ItemIndex(), program_black, previous_white, previous_black);
  const int32_t human_points = human_rating(human, h, ListBox12->Items);
  const int32_t program_points = rating_at(ListBox12->Items.Lines(), 0, kProgramResetRating);
  rated_program_side = program_black ? BLACK : WHITE;
  if (!program_black) {
    white_player_index = 0;
    black_player_index = h;
    black_rating = human_points;
    white_rating = program_points;
    return program_plays_white(Sender, human);
  }
  black_player_index = 0;
  white_player_index = h;
  white_rating = human_points;
  black_rating = program_points;
  program_plays_black(human);
  if (named_like_the_program()) {  // the computer against itself, unrated
    f.Ordinateurcontreordinateur1->SetChecked(true);
    match_state = 0;
    f.Arretrflexionparclicsouris1->SetChecked(true);
  }
}

void NewGame::BitBtn17Click(TObject* Sender) {
  TForm1& f = form();
  const std::string white = Joueur2->Text(), black = Joueur3->Text();
  if (white.empty() || black.empty() || white == black) return;
  if (ListBox10->ItemIndex() == 0 || ListBox11->ItemIndex() == 0) return;  // the program is no human
  Nouvelle_partie->Hide();
  f.Humaincontrehumain1->SetChecked(true);
  f.Ordinateurcontreordinateur1->SetChecked(false);
  vs_computer = 0;
  match_state = 0;
  f.Arretrflexionparclicsouris1->SetChecked(true);
  remplir(Sender);
  f.Horlogeszro1Click(Sender);
  set_player_names(&f, white, black);
  record_start_players(computer_colour);
}

void NewGame::BitBtn18Click(TObject* Sender) {
  Nouvelle_partie->Hide();
  form().placer_pions(Sender);
}

void NewGame::BitBtn19Click(TObject* Sender) { BitBtn18Click(Sender); }

void NewGame::Annule_nouveauClick(TObject*) { Nouvelle_partie->Hide(); }

void NewGame::RamenerTovaluneClick(TObject*) {
  const std::string reset = std::to_string(kProgramResetRating);
  for (TListBox* l : {ListBox12, ListBox13, ListBox14}) {
    if (l->Items.Count() == 0)
      l->Items.Add(reset);
    else
      l->Items.Set(0, reset);
  }
  Joueur1->SetText("");
}
