// Games read from text: numbered move pairs under a header with the two names, as the text
// export writes them. Several games to a file are offered in the chooser of the host.
#pragma once
#include <cstdint>

constexpr int kImportTextSize = 64010;    // bytes of the file that are read
constexpr int kImportScanLimit = 64000;   // no scan goes past this position
constexpr int kImportMaxGames = 50;       // games listed in the chooser
constexpr int kImportMaxHalfMoves = 250;  // half-moves kept of one game

// import_choice: the chosen line, or one of these.
constexpr int32_t kImportWaiting = 256;
constexpr int32_t kImportCancelled = 255;
constexpr int32_t kImportNoLine = -1;

// Entry n: from and to of half-move n (White's first is 0); 0 where no square was read.
extern int32_t import_from[kImportMaxHalfMoves], import_to[kImportMaxHalfMoves];
extern int32_t import_count;  // entries filled, always even
extern int32_t import_choice;

// Reads path and fills the results above and white_name, black_name. A file that cannot be
// opened gives the error box; a cancelled or empty choice leaves every result as it was.
// True when a game was read.
bool import_text_games(const char* path);
