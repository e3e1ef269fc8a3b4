// Players and their ratings, free of windows: the two parallel files of the program folder
// (one player per line, line 0 the program itself), the rating arithmetic and the names.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kPlayersFile = "joueurs.dat";
inline constexpr const char* kRatingsFile = "points.dat";
inline constexpr const char* kProgramPlayer = "Ardenix";
inline constexpr const char* kUnknownPlayer = "Inconnu";
inline constexpr int32_t kUnknownPlayerRating = 1500;
inline constexpr int32_t kProgramResetRating = 2050;
inline constexpr int kNameBytes = 20;  // 19 bytes of text and the terminating zero

// The leading decimal integer of a rating line: blanks skipped, an optional sign, 0 for a
// line without digits; values beyond 32 bits stop at the nearest bound.
int32_t rating_of_line(std::string_view line);
// The rating on line i of a ratings list, or missing for a line the list does not have.
int32_t rating_at(const std::vector<std::string>& lines, int i, int32_t missing);
// Line i of a ratings list := rating; a list too short for it first grows with lines of
// kUnknownPlayerRating.
void set_rating(std::vector<std::string>& lines, int i, int32_t rating);

struct Ratings {
  int32_t white, black;
};
enum RatedResult { kRatedWhiteLost = 0, kRatedDraw = 1, kRatedBlackLost = 2 };
// The ratings after a rated match between white and black with the given result, in signed
// 32-bit arithmetic (each product formed before its division, every division truncating).
Ratings rated_match_outcome(int32_t white, int32_t black, int result);

// A name cut to fit a 20-byte field: at most 19 bytes, never inside a UTF-8 character (bytes
// that are no UTF-8 are cut at 19).
std::string fit_name(std::string_view name);
// The name into a zero-terminated field, cut as fit_name cuts it, the rest zero.
void copy_name(char (&field)[kNameBytes], std::string_view name);

// Reads a players or ratings file whole (LF or CR LF); false, lines unchanged, when it cannot.
bool read_player_lines(std::string_view file, std::vector<std::string>& lines);
// Writes the lines with CR LF ends to a scratch file that then replaces the file, so a failed
// write leaves the old one whole. False on any failure.
bool write_player_lines(std::string_view file, const std::vector<std::string>& lines);
