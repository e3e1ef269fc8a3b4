// Saved games and lessons.
#include "main_window.h"

void SavedGames::build_saved_games() {}
