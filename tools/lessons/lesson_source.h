// Lessons, exercises and problems as readable text, and the game files made from them.
//
// A source file holds "key: value" lines, then "commentaire:" and the commentary to its end:
//   titre: La prise majoritaire
//   genre: leçon              (leçon, exercice or problème)
//   position: départ          (the initial position; or the pieces one by one:)
//   blancs: c3 e3 Dd4         (men, and kings with a "D")
//   noirs: f6 Dh8
//   trait: blancs             (the side to move, White when not given)
//   coups: c3-d4 f6-e5 d4xf6  (the line, in the move list's notation; a capture may give its
//                              landing squares, "c3xe5xg7", where two captures share their ends)
//   but: gain                 (optional: the line wins for the side that moves first;
//                              "nulle": it ends in a drawn position)
#pragma once
#include <string>
#include <vector>

#include "board.h"
#include "movegen.h"
#include "perft.h"  // play_on_board

struct Lesson {
  std::string name;  // the file name without ".dam"
  std::string title, kind;
  enum Aim { NONE, WIN, DRAW } aim = NONE;
  PieceCode start[33] = {OFF_BOARD};
  Side side = WHITE;
  std::vector<MoveRecord> moves;
  std::vector<std::string> commentary;
};

// Every legal move of side on b (the majority rule applied), captures that differ only in
// the order of their captured squares listed once.
std::vector<MoveRecord> legal_moves(const PieceCode* b, Side side);
// The move list's text of a move: "c3-d4", "c3xe5".
std::string move_text(const MoveRecord& m);
// The legal move that text names on b, or an error.
bool find_move(const PieceCode* b, Side side, const std::string& text, MoveRecord& out, std::string& error);

// Parses a source; false with a message naming the line on any fault (unknown key, bad
// position, a move that is not legal where it stands).
bool parse_lesson(const std::string& name, const std::vector<std::string>& lines, Lesson& out, std::string& error);

// The commentary file's lines: the title, a blank line, the commentary.
std::vector<std::string> commentary_lines(const Lesson& lesson);
// Fills the game record with the lesson's start and line, the game at its start (game_ply
// 0, the whole line ahead for replay), and writes it with save_game.
void save_lesson_game(const Lesson& lesson, const char* path);
