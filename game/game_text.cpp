/*
 * Builds the text of a game for export and for printing. Both cut the move list at ply with
 * moves_up_to, then pack the entries into lines with grouped_entries; they differ in opening
 * lines, moves per line and gap. The functions work on their arguments alone.
 */
#include "game_text.h"

#include <algorithm>

std::string game_text_header(const std::string& white, const std::string& black, int32_t result) {
  const std::string names = white + "-" + black;
  switch (result) {
    case 2:
      return names + "  2-0";
    case 1:
      return names + "  1-1";
    case 0:
      return names + "  0-2";
    default:
      return names + " ";
  }
}

std::vector<std::string> grouped_entries(const std::vector<std::string>& entries, size_t count, size_t per_line,
                                         const std::string& gap) {
  // A count beyond the list is cut to its size. per_line must be above 0, or k would never
  // advance.
  count = std::min(count, entries.size());
  std::vector<std::string> lines;
  for (size_t k = 0; k < count; k += per_line) {
    std::string line;
    for (size_t i = k; i < std::min(k + per_line, count); ++i) line += entries[i] + gap;
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> moves_up_to(const std::vector<std::string>& move_list, int ply) {
  // Two plies fill one entry: ply 7 gives three complete moves and leaves the fourth entry for
  // White's half. A negative ply counts as 0.
  const size_t complete = std::min(size_t(std::max(ply, 0) / 2), move_list.size());
  std::vector<std::string> moves(move_list.begin(), move_list.begin() + std::ptrdiff_t(complete));
  if (ply % 2 == 1 && complete < move_list.size()) {
    const std::string& line = move_list[complete];
    // The search for the space starts at the dot, so "4.22-18 11-15" gives "4.22-18". Without a
    // reply no space is found and substr keeps the whole entry.
    moves.push_back(line.substr(0, line.find(' ', line.find('.'))));  // White's half: Black's may follow
  }
  return moves;
}

std::vector<std::string> exported_game(const std::string& white, const std::string& black, int32_t result,
                                       const std::vector<std::string>& move_list, int ply) {
  std::vector<std::string> lines{game_text_header(white, black, result), kGameTextMarker};
  const std::vector<std::string> moves = moves_up_to(move_list, ply);
  for (std::string& l : grouped_entries(moves, moves.size(), 4, "  ")) lines.push_back(l);
  return lines;
}

std::vector<std::string> printed_game(const std::string& white, const std::string& black,
                                      const std::vector<std::string>& move_list, int ply) {
  std::vector<std::string> lines{white + " - " + black};
  const std::vector<std::string> moves = moves_up_to(move_list, ply);
  for (std::string& l : grouped_entries(moves, moves.size(), 3, " ")) lines.push_back(l);
  return lines;
}
