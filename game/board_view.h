// The 2D board drawn on the window, the squares of the 3D picture, the move list and the
// search-information list.
#pragma once
#include "board.h"
#include "form_part.h"

struct BoardView : FormPart<BoardView> {
  TListBox* ListBox1 = nullptr;  // the moves played

  // The 2D pictures.
  TBitmap bitmap_white_man, bitmap_black_man, bitmap_white_king, bitmap_black_king, bitmap_empty_square,
      bitmap_light_square;

  void placer_pions(TObject* Sender);
  void numerotation(TObject* Sender);
  void Inverser(TObject* Sender);
};

void draw_square(TForm1* form, Square s, PieceCode code);
void highlight_square(TForm1* form, Square s, TColor colour);
void append_move_text(TForm1* form, Square to);
// The half-move from..to just played on board: the next ply of the record, its position kept
// and its line in the move list.
void record_played_move(TForm1* form, Square from, Square to);
void add_search_info_line(TForm1* form, const char* text);
void rebuild_move_list(TForm1* form);
void update_piece_counts(TForm1* form);
// The caption of Bas_Haut: White moving up (normal view) or down (flipped), in a language 0..5.
const char* direction_text(bool flipped, int language);
// The box of a square on the 2D board, in the window's client coordinates.
TPoint square_corner(Square s);

// Stand-ins for the 2D pictures, and the pictures of the introduction's board buttons.
void draw_standin_pictures(TForm1* form);
void draw_intro_pictures(TForm1* form);
