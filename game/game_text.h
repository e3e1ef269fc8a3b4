// The game as plain text: the export that the text import reads back, and the printed page.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr const char* kGameTextMarker = "Ardenix144";

// "White-Black " in progress, or with "  2-0", "  1-1", "  0-2" by the result.
std::string game_text_header(const std::string& white, const std::string& black, int32_t result);
// The first count entries of the move list, per_line to a line, each followed by gap.
std::vector<std::string> grouped_entries(const std::vector<std::string>& entries, size_t count, size_t per_line,
                                         const std::string& gap);
// The move list's entries up to ply: the complete moves, then White's last move when it has no
// reply yet (a game won by White's move ends there).
std::vector<std::string> moves_up_to(const std::vector<std::string>& move_list, int ply);
// The export: header, marker, the moves up to ply, four to a line.
std::vector<std::string> exported_game(const std::string& white, const std::string& black, int32_t result,
                                       const std::vector<std::string>& move_list, int ply);
// The printed page: "White - Black", then the moves up to ply, three to a line.
std::vector<std::string> printed_game(const std::string& white, const std::string& black,
                                      const std::vector<std::string>& move_list, int ply);
