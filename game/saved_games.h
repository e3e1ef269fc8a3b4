// Saved games and lessons: opening and saving a game, the lessons, exercises and problems.
#pragma once
#include "form_part.h"

struct SavedGames : FormPart<SavedGames> {
  TMenuItem *Ouvrir1 = nullptr, *Sauver1 = nullptr, *Problmes1 = nullptr;

  void build_saved_games();
};
