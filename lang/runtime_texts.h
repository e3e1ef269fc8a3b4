// Texts that the program writes while it runs (not the captions a window starts with), in the six
// interface languages.
#pragma once
#include <string>

namespace lang {

// The interface languages, in the order of ui_language.
enum Language { kFrench, kEnglish, kDutch, kPortuguese, kSpanish, kItalian, kLanguageCount };

enum class Text {
  TrainingMode,       // the mode panel outside a match and outside human against human
  WhiteMovesUp,       // the direction toggle, board seen from White's side
  WhiteMovesDown,     // the direction toggle, board seen from Black's side
  ComputerPlaysWhite,
  ComputerPlaysBlack,
  PlayerToMove,    // the set-up page's toggle of the side to move
  ComputerToMove,
  NewPlayerName,   // the labels of the players' panels
  PlayerToDelete,
  WhiteName,
  BlackName,
  MoveCounter,  // the 3D board's "Coups : ", before the move number
  NoPrintingSystem,  // printing failed: no print spooler
  PrintingRefused,   // printing failed: the spooler refused the job
  ErrorCaption,      // the caption of the boxes that say what failed
  // What failed with a file, its name in place of the %s.
  PlayersFileUnreadable,
  PlayersFileUnwritable,
  OpeningListMissing,
  OpeningListUnwritable,
  NotAnOpeningLibrary,
  CommentaryMissing,
  PictureUnwritable,
  Count
};

// The text of `key` in `language` (0 to kLanguageCount - 1).
const char* text(Text key, int language);
// The text of `key` with `name` in place of its "%s" (taken as it stands, never as a format).
std::string text_with(Text key, int language, const std::string& name);

}  // namespace lang
