// The players and their ratings: the panels of the menu "Joueurs", the names of both sides and
// the rating update at the end of a rated match.
#include <cstdio>
#include <string>
#include <vector>

#include "game_record.h"
#include "main_window.h"
#include "player_files.h"
#include "runtime_texts.h"

namespace {

// 1800 is also the answer when no button is checked, which matches the button that build_players
// checks at the start.
int32_t starting_rating(const Players& p) {
  if (p.K1600->Checked()) return 1600;
  if (p.K1700->Checked()) return 1700;
  return 1800;
}

// A panel's label that has no caption row takes the text of the checked language as the panel opens.
void label_in_language(const TForm1& f, TWinControl* panel, const char* name, lang::Text key) {
  // A negative value means there is no language to look up, and the label then keeps the caption
  // it was built with.
  const int language = f.checked_language();
  if (language < 0) return;
  for (TControl* c : panel->Controls())
    if (c->Name() == name) c->SetCaption(lang::text(key, language));
}

// Ratings are padded to four places, so 950 appears as " 950". The longest text needs 10 + 11 + 4
// + 11 = 36 bytes, with "à" taking two in UTF-8, and the terminating zero still fits into 48.
std::string passes_from_to(int32_t before, int32_t after) {
  char text[48];
  std::snprintf(text, sizeof text, " passe de %4d à %4d", before, after);
  return text;
}

}  // namespace

// Names are cut once, before use, so the stored names and the captions of both board views show
// the same text even when the input was too long.
void set_player_names(TForm1* f, const std::string& white, const std::string& black) {
  const std::string w = fit_name(white), b = fit_name(black);
  copy_name(white_name, w);
  copy_name(black_name, b);
  f->Nom_blanc->SetCaption(w);
  f->Nom_noir->SetCaption(b);
  f->B3D->SetCaption(w + " : ");
  f->N3D->SetCaption(b + " : ");
}

// On failure the box is shown here, so callers just stop and need no message of their own.
bool read_players_file(const char* file, std::vector<std::string>& lines) {
  if (read_player_lines(file, lines)) return true;
  file_failure_box(lang::Text::PlayersFileUnreadable, file);
  return false;
}

bool write_players_file(const char* file, const std::vector<std::string>& lines) {
  if (write_player_lines(file, lines)) return true;
  file_failure_box(lang::Text::PlayersFileUnwritable, file);
  return false;
}

// Builds the three panels hidden and connects their buttons. Match21, Effacerunjoueur1 and
// Changerlesnoms1 are menu items that must exist before this runs.
void Players::build_players() {
  TForm1& f = form();
  Nouveau_joueur = hidden(new TPanel(&f, "Nouveau_joueur", {100, 140, 320, 220}));
  new TLabel(Nouveau_joueur, "Label_joueur", {10, 12, 300, 20}, "Nom du nouveau joueur :");
  Joueur = new TEdit(Nouveau_joueur, "Joueur", {10, 34, 300, 24});
  RadioGroup3 = new TGroupBox(Nouveau_joueur, "RadioGroup3", {10, 66, 300, 100}, "Classement de départ");
  K1600 = new TRadioButton(RadioGroup3, "K1600", {12, 20, 200, 22}, "1600 : débutant");
  K1700 = new TRadioButton(RadioGroup3, "K1700", {12, 44, 200, 22}, "1700 : joueur de club");
  K1800 = new TRadioButton(RadioGroup3, "K1800", {12, 68, 200, 22}, "1800 : joueur confirmé");
  K1800->SetChecked(true);
  BitBtn22 = new TBitBtn(Nouveau_joueur, "BitBtn22", {50, 176, 100, 30}, "", bkOK);
  BitBtn23 = new TBitBtn(Nouveau_joueur, "BitBtn23", {170, 176, 100, 30}, "", bkCancel);

  Efface_j = hidden(new TPanel(&f, "Efface_j", {100, 100, 320, 300}));
  new TLabel(Efface_j, "Label_efface", {10, 10, 300, 20}, "Joueur à effacer :");
  ListBox15 = new TListBox(Efface_j, "ListBox15", {10, 32, 300, 180});
  joueur_efface = new TEdit(Efface_j, "joueur_efface", {10, 220, 300, 24});
  BitBtn20 = new TBitBtn(Efface_j, "BitBtn20", {50, 256, 100, 30}, "", bkOK);
  BitBtn21 = new TBitBtn(Efface_j, "BitBtn21", {170, 256, 100, 30}, "", bkCancel);

  Joueurs = hidden(new TPanel(&f, "Joueurs", {100, 160, 320, 160}));
  new TLabel(Joueurs, "Label_blancs", {10, 16, 80, 20}, "Blancs :");
  Edit2 = new TEdit(Joueurs, "Edit2", {90, 12, 220, 24});
  new TLabel(Joueurs, "Label_noirs", {10, 52, 80, 20}, "Noirs :");
  Edit3 = new TEdit(Joueurs, "Edit3", {90, 48, 220, 24});
  OKjoueur = new TBitBtn(Joueurs, "OKjoueur", {50, 110, 100, 30}, "", bkOK);
  Cancel_joueurs = new TBitBtn(Joueurs, "Cancel_joueurs", {170, 110, 100, 30}, "", bkCancel);

  Match21->OnClick = on(&TForm1::Match21Click);
  BitBtn22->OnClick = on(&TForm1::BitBtn7Click);
  BitBtn23->OnClick = on(&TForm1::OClick);
  Effacerunjoueur1->OnClick = on(&TForm1::Effacerunjoueur1Click);
  ListBox15->OnClick = on(&TForm1::ListBox7Click);
  BitBtn20->OnClick = on(&TForm1::BitBtn20Click);
  BitBtn21->OnClick = on(&TForm1::BitBtn12Click);
  Changerlesnoms1->OnClick = on(&TForm1::Changerlesnoms1Click);
  OKjoueur->OnClick = on(&TForm1::OKjoueurClick);
  Cancel_joueurs->OnClick = on(&TForm1::Cancel_joueursClick);
}

void Players::Match21Click(TObject*) {
  TForm1& f = form();
  label_in_language(f, Nouveau_joueur, "Label_joueur", lang::Text::NewPlayerName);
  Nouveau_joueur->BringToFront();  // over a panel the game left on the board (result, "Apprendre ?")
  Nouveau_joueur->Show();
  std::vector<std::string> names, ratings;
  if (!read_players_file(kPlayersFile, names) || !read_players_file(kRatingsFile, ratings)) return;
  // BitBtn7Click appends to ListBox9 and writes all of it as the players file, so it has to hold
  // the complete current list first.
  f.ListBox9->Items.Assign(names);
  f.ListBox14->Items.Assign(ratings);
}

void Players::BitBtn7Click(TObject*) {
  TForm1& f = form();
  const std::string name = fit_name(Joueur->Text());
  // An empty name leaves the panel open and changes nothing.
  if (name.empty()) return;
  std::vector<std::string> ratings;
  // Read before the name is added: if the ratings cannot be read, the list of names stays as it
  // was.
  if (!read_players_file(kRatingsFile, ratings)) return;
  f.ListBox9->Items.Add(name);
  // A ratings file shorter than the names file would give the new rating to another line.
  while (ratings.size() + 1 < size_t(f.ListBox9->Items.Count()))
    ratings.push_back(std::to_string(kUnknownPlayerRating));
  char rating[16];
  std::snprintf(rating, sizeof rating, "%4d", starting_rating(*this));
  ratings.push_back(rating);
  // The list box must receive the new line too, because rating_update starts from its contents and
  // writes them back whole.
  f.ListBox14->Items.Assign(ratings);
  Nouveau_joueur->Hide();
  Joueur->SetText("");
  // Ratings are written only once the names are, so a failed first write leaves both files in
  // their old state.
  if (write_players_file(kPlayersFile, f.ListBox9->Items.Lines())) write_players_file(kRatingsFile, ratings);
}

void Players::OClick(TObject* Sender) {
  Nouveau_joueur->Hide();
  form().placer_pions(Sender);
}

void Players::Effacerunjoueur1Click(TObject*) {
  label_in_language(form(), Efface_j, "Label_efface", lang::Text::PlayerToDelete);
  Efface_j->BringToFront();
  Efface_j->Show();
  std::vector<std::string> names;
  if (!read_players_file(kPlayersFile, names)) return;
  ListBox15->Items.Assign(names);
  // No player is selected when the panel opens, so OK without a choice deletes nobody.
  ListBox15->SetItemIndex(-1);
}

void Players::ListBox7Click(TObject*) {
  // A click that selects no item gives -1, and the edit field then keeps its text.
  if (int i = ListBox15->ItemIndex(); i >= 0) joueur_efface->SetText(ListBox15->Items[i]);
}

void Players::BitBtn20Click(TObject* Sender) {
  const int i = ListBox15->ItemIndex();
  std::vector<std::string> ratings;
  // The test i > 0 also excludes -1, no selection. The ratings are read before anything is
  // deleted, so an unreadable file leaves the players untouched.
  if (i > 0 && read_players_file(kRatingsFile, ratings)) {  // line 0 is the program's
    Efface_j->Hide();
    ListBox15->Items.Delete(i);
    if (write_players_file(kPlayersFile, ListBox15->Items.Lines())) {
      // The same line goes from both files, so the players after it keep their own ratings. A
      // ratings file too short to have this line loses nothing.
      if (size_t(i) < ratings.size()) ratings.erase(ratings.begin() + i);
      ListBox15->Items.Assign(ratings);
      write_players_file(kRatingsFile, ratings);
    }
  }
  form().placer_pions(Sender);
}

void Players::BitBtn12Click(TObject* Sender) {
  Efface_j->Hide();
  form().placer_pions(Sender);
}

// The fields start from the current names, so OK without an edit keeps them.
void Players::Changerlesnoms1Click(TObject*) {
  TForm1& f = form();
  Edit2->SetText(f.Nom_blanc->Caption());
  Edit3->SetText(f.Nom_noir->Caption());
  label_in_language(f, Joueurs, "Label_blancs", lang::Text::WhiteName);
  label_in_language(f, Joueurs, "Label_noirs", lang::Text::BlackName);
  Joueurs->BringToFront();
  Joueurs->Show();
}

void Players::OKjoueurClick(TObject*) {
  Joueurs->Hide();
  // This call must come first: it puts the cut names into white_name and black_name, which are
  // then copied into the record entry of the current position.
  set_player_names(&form(), Edit2->Text(), Edit3->Text());
  GameRecordEntry& e = game_record[game_ply];
  copy_name(e.black_name, black_name);
  copy_name(e.white_name, white_name);
}

void Players::Cancel_joueursClick(TObject*) { Joueurs->Hide(); }

// Works out both new ratings, shows the change on the result panel and saves it. Two equal players
// at 1600 end at 1605 for the winner and 1595 for the loser; in a draw between 1800 and 1600 a
// tenth of the difference, 20, passes over, giving 1780 and 1620.
void rating_update(TForm1* f, int result) {
  const int32_t w = white_rating, b = black_rating;
  match_state = 5;
  const Ratings after = rated_match_outcome(w, b, result);
  f->Resultat_noir->SetCaption(f->Nom_noir->Caption() + passes_from_to(b, after.black));
  f->Resultat_blanc->SetCaption(f->Nom_blanc->Caption() + passes_from_to(w, after.white));

  // Line 0 is the program's: a human whose line resolved to it keeps his new rating unwritten.
  std::vector<std::string> lines = f->ListBox14->Items.Lines();
  auto write = [&lines](int32_t line, Side side, int32_t rating) {
    if (line > 0 || (line == 0 && side == rated_program_side)) set_rating(lines, line, rating);
  };
  write(white_player_index, WHITE, after.white);
  write(black_player_index, BLACK, after.black);
  // The list box is updated before the file is written, so the new ratings remain in use for this
  // run even if the write fails.
  f->ListBox14->Items.Assign(lines);
  write_players_file(kRatingsFile, lines);
}
