// The players: a new player, erasing a player, changing the names, and the ratings after a
// rated match.
#pragma once
#include <string>
#include <vector>

#include "form_part.h"

struct Players : FormPart<Players> {
  TMenuItem *Joueurs1 = nullptr, *Match21 = nullptr, *Effacerunjoueur1 = nullptr, *Changerlesnoms1 = nullptr;

  TPanel* Nouveau_joueur = nullptr;
  TEdit* Joueur = nullptr;
  TGroupBox* RadioGroup3 = nullptr;
  TRadioButton *K1600 = nullptr, *K1700 = nullptr, *K1800 = nullptr;
  TBitBtn *BitBtn22 = nullptr, *BitBtn23 = nullptr;
  TPanel* Efface_j = nullptr;
  TListBox* ListBox15 = nullptr;
  TEdit* joueur_efface = nullptr;
  TBitBtn *BitBtn20 = nullptr, *BitBtn21 = nullptr;
  TPanel* Joueurs = nullptr;
  TEdit *Edit2 = nullptr, *Edit3 = nullptr;
  TBitBtn *OKjoueur = nullptr, *Cancel_joueurs = nullptr;

  void Match21Click(TObject* Sender);
  void BitBtn7Click(TObject* Sender);
  void OClick(TObject* Sender);
  void Effacerunjoueur1Click(TObject* Sender);
  void ListBox7Click(TObject* Sender);
  void BitBtn20Click(TObject* Sender);
  void BitBtn12Click(TObject* Sender);
  void Changerlesnoms1Click(TObject* Sender);
  // Also run by the record navigation once it has put the shown names into Edit2 and Edit3.
  void OKjoueurClick(TObject* Sender);
  void Cancel_joueursClick(TObject* Sender);

  void build_players();
};

// The players' ratings after a rated match with the game's result (0 White lost, 1 draw,
// 2 Black lost): the result panel's two lines, then "points.dat".
void rating_update(TForm1* form, int result);
// The names of both sides, cut to their 20-byte fields: white_name and black_name, the board's
// labels and the 3D name panels.
void set_player_names(TForm1* form, const std::string& white, const std::string& black);
// A players' file read or written whole; false after one message box saying which file failed.
bool read_players_file(const char* file, std::vector<std::string>& lines);
bool write_players_file(const char* file, const std::vector<std::string>& lines);
