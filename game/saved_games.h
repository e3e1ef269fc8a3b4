// Saved games and lessons: opening and saving a game, the lessons, exercises and problems.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "form_part.h"

struct SavedGames : FormPart<SavedGames> {
  TMenuItem *Ouvrir1 = nullptr, *Sauver1 = nullptr, *Problmes1 = nullptr;

  // The folder of the lesson file last opened, its "*.dam" entries and the one on the board
  // (-1 before the first): the walk of "Suivant ->".
  std::string lessons_dir;
  std::vector<std::string> lesson_files;
  int lesson_at = -1;

  void save(TObject* Sender);
  void ouvre(TObject* Sender);
  void Problmes1Click(TObject* Sender);
  void Button1Click(TObject* Sender);  // "Suivant ->"
  void Panel14Click(TObject* Sender);  // "Revoir coup"

  void build_saved_games();
};

// The filter of the game-file dialogs.
inline constexpr const char* kGameFileFilter = "Fichiers Ardenix (*.dam)|*.DAM| ";

// Reads a game file; false, with the record, the half-move, the side and the settings as they
// were, when it cannot be opened or is refused (the engine's reader has shown its box then).
bool load_game_file(const std::string& path);
// After a load: the language item of `language` (the one in force before) runs again, and the
// loaded level alone carries its mark, with its minutes in the "Autre" field.
void keep_language_show_level(TForm1* form, uint8_t language, TObject* Sender);
// The window rebuilt from a loaded record: its end from entry 0's lead byte (at most
// `max_len`), the position of game_ply on the board, the move list, the names.
void rebuild_from_loaded_record(TForm1* form, int32_t max_len);
