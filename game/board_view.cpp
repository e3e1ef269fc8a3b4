// The 2D board drawn on the window, the squares of the 3D picture, the move list and the
// search-information list.
#include <cstdio>
#include <cstring>

#include "board_geometry_2d.h"
#include "game_record.h"
#include "main_window.h"
#include "movegen.h"
#include "runtime_texts.h"

namespace {
// Draws the board from shown_board and writes the move list, search lines and piece counts.
// Squares pass through draw_square, which paints the 2D window and then the 3D picture, so both
// boards stay alike. board_flipped and show_numbers are shared by the drawing functions and must
// be set before a redraw. A played move goes through record_played_move, which advances the record
// before its text is written.
constexpr TColor kFrameWhite = 0xFFFFFF, kFrameGrey = 0x808080;

// A flip turns the board half round: square 1 takes the place of 32, and applying it twice gives
// the square back. Zero would give 33, so callers filter it out first.
int display_position(Square s) { return board_flipped ? 33 - s : s; }

// Names of squares read from a file may be out of range: those show as "??".
const char* name_of(int s) { return s >= 0 && s <= 32 ? square_names[s] : "??"; }

// Any code that is not one of the four pieces shows as an empty square.
const TBitmap& picture_of(TForm1* f, PieceCode code) {
  switch (code) {
    case WHITE_MAN: return f->bitmap_white_man;
    case WHITE_KING: return f->bitmap_white_king;
    case BLACK_MAN: return f->bitmap_black_man;
    case BLACK_KING: return f->bitmap_black_king;
    default: return f->bitmap_empty_square;
  }
}

void draw_frame(TCanvas& c) {
  using namespace board2d;
  // The white outline, one pixel down and right, goes first so that the grey one lies over it
  // where they cross.
  for (int d : {1, 0}) {
    const int near = kFrameNear + d, far = kFrameFar + d;
    c.Pen.Color = d ? kFrameWhite : kFrameGrey;
    c.Polyline({{near, near}, {far, near}, {far, far}, {near, far}, {near, near}});
  }
}

void draw_coordinates(TCanvas& c) {
  for (int k = 0; k < 8; ++k) {
    // Unflipped, the letters run from A at the left and the digits from 8 at the top; flipped,
    // from H and from 1.
    char letter[2] = {char(board_flipped ? 'H' - k : 'A' + k), 0};
    char row[2] = {char(board_flipped ? '1' + k : '8' - k), 0};
    using namespace board2d;
    c.TextOut(kLetterLeft + kSquareSize * k, kLetterTop, letter);
    c.TextOut(kDigitLeft, kDigitTop + kSquareSize * k, row);
    c.TextOut(kDigitRight, kDigitTop + kSquareSize * k, row);
  }
}

std::string move_text(const GameRecordEntry& e) {
  return std::string(name_of(e.from)) + (e.captured ? "x" : "-") + name_of(e.to);
}
}  // namespace

const char* direction_text(bool flipped, int language) {
  return lang::text(flipped ? lang::Text::WhiteMovesDown : lang::Text::WhiteMovesUp, language);
}

TPoint square_corner(Square s) {
  const board2d::Cell c = board2d::dark_cell(display_position(s));
  return {board2d::cell_left(c), board2d::cell_top(c)};
}

void draw_square(TForm1* f, Square s, PieceCode code) {
  // Zero and numbers above 32 are no squares and are ignored, so callers may pass them.
  if (s == 0 || s > 32) return;
  TPoint p = square_corner(s);
  TCanvas& c = f->Canvas();
  c.Draw(p.x, p.y, picture_of(f, code));
  // The number is written after the picture, which would otherwise cover it.
  if (show_numbers) c.TextOut(p.x, p.y + board2d::kNameOffset, square_names[s]);

  draw_square_3d(f, s, code);
}

void highlight_square(TForm1* f, Square s, TColor colour) {
  if (s == 0 || s > 32) return;
  TPoint p = square_corner(s);
  TCanvas& c = f->Canvas();
  c.Pen.Color = colour;
  const int x = p.x, y = p.y, e = board2d::kSquareSize - 1;  // two pixels wide inside the square
  c.Polyline({{x, y}, {x + e, y}, {x + e, y + e}, {x, y + e}, {x, y + 1}, {x + e - 1, y + 1},
              {x + e - 1, y + e - 1}, {x + 1, y + e - 1}, {x + 1, y}});
  // While the computer is to move, the mark on the 3D picture depends on this menu item; the 2D
  // outline is already drawn.
  if (computer_to_move == 1 && !f->Indicationdesmouvements1->Checked()) return;
  int i = display_position(s);
  // An empty picture means that no 3D board has been loaded, so there is nothing to mark.
  if (!f->Image5->Picture.Empty())
    f->Image5->Canvas().Rectangle(square_x_3d[i] + 25, square_y_3d[i] + 25, square_x_3d[i] + 30, square_y_3d[i] + 30);
}

void BoardView::placer_pions(TObject* Sender) {
  TForm1& f = form();
  TCanvas& c = f.Canvas();
  // The frame and coordinates are drawn only while the menu Fichier1 is visible.
  bool playing = f.Fichier1->Visible();
  if (playing) draw_frame(c);
  for (int d = 1; d <= 32; ++d) {
    const board2d::Cell light = board2d::light_cell(d);
    c.Draw(board2d::cell_left(light), board2d::cell_top(light), bitmap_light_square);
    draw_square(&f, Square(d), shown_board[d]);
  }
  if (show_numbers) {
    // numerotation toggles, so the flag is cleared first to come out as 1 again. Without this,
    // each redraw would switch the numbers off.
    show_numbers = 0;
    numerotation(Sender);
  }
  c.Pen.Color = clBlack;
  // Set before draw_coordinates, whose text takes its background from the brush.
  c.Brush.Color = clSilver;
  if (playing) draw_coordinates(c);
}

void BoardView::numerotation(TObject*) {
  TForm1& f = form();
  show_numbers = show_numbers ? 0 : 1;
  f.Numroterlescase1->SetChecked(show_numbers == 1);
  if (show_numbers) f.Canvas().Brush.Color = clSilver;
  for (int s = 1; s <= 32; ++s) draw_square(&f, Square(s), shown_board[s]);
}

void BoardView::Inverser(TObject* Sender) {
  TForm1& f = form();
  // Changed before the redraw, because display_position reads it.
  board_flipped = 1 - board_flipped;
  // A negative language means none is checked, and the caption is left alone.
  if (int l = f.checked_language(); l >= 0) f.Bas_Haut->SetCaption(direction_text(board_flipped, l));
  placer_pions(Sender);
  if (show_numbers) {
    show_numbers = 0;
    numerotation(Sender);
  }
  for (TPanel* p : {f.Panel6, f.Panel7}) p->SetTop(p->Top() == 428 ? 8 : 428);
  // The clocks swap places here, and the next call reads their new tops.
  for (TPanel* p : {f.Horlogeblanc3d, f.Horlogenoir3d}) p->SetTop(p->Top() == 448 ? 56 : 448);
  place_3d_names_and_counts(&f);
  update_piece_counts(&f);
}

// game_ply must already count the move. Ply 3 writes "2." with one half-move at index 1, and ply 4
// replaces that line with both halves. Lines beyond the index are deleted, so playing on after
// going back drops the old continuation.
void append_move_text(TForm1* f, Square to) {
  TStrings& lines = f->ListBox1->Items;
  if (record_len <= 1) lines.Clear();
  const char* sep = max_capture_len ? "x" : "-";
  int p = game_ply;
  if (p == 0) return;
  char text[64];
  int n;
  if (p % 2 == 1) {
    std::snprintf(text, sizeof text, "%2d.%s%s%s ", p / 2 + 1, name_of(last_from), sep, name_of(to));
    n = p / 2;
  } else {
    std::snprintf(text, sizeof text, "%2d.%s %s%s%s", p / 2, move_text(game_record[p - 1]).c_str(),
                  name_of(last_from), sep, name_of(to));
    n = p / 2 - 1;
  }
  while (lines.Count() > n + 1) lines.Delete(lines.Count() - 1);
  if (lines.Count() <= n) lines.Add(text);
  else lines.Set(n, text);
  f->ListBox1->SetItemIndex(lines.Count() - 1);
}

void record_played_move(TForm1* f, Square from, Square to) {
  ++game_ply;
  // Cuts off recorded moves beyond this one, which no longer follow from the position.
  record_len = game_ply;
  last_from = from;
  cur_square = to;
  record_position();
  append_move_text(f, to);
}

void rebuild_move_list(TForm1* f) {
  TStrings& lines = f->ListBox1->Items;
  lines.Clear();
  char text[64];
  // Entry 0 holds no move for the list. With 5 plies, the loop writes the pairs 1-2 and 3-4, and
  // the odd ply 5 gets a line of its own below.
  int last = std::min<int32_t>(record_len, kMaxGamePly);
  for (int p = 2; p <= last; p += 2) {
    std::snprintf(text, sizeof text, "%2d.%s %s", p / 2, move_text(game_record[p - 1]).c_str(),
                  move_text(game_record[p]).c_str());
    lines.Add(text);
    f->ListBox1->SetItemIndex(p / 2 - 1);
  }
  if (last % 2 == 1) {
    std::snprintf(text, sizeof text, "%2d.%s", last / 2 + 1, move_text(game_record[last]).c_str());
    lines.Add(text);
    f->ListBox1->SetItemIndex(lines.Count() - 1);
  }
}

void add_search_info_line(TForm1* f, const char* text) { f->ListBox2->Items.Add(text); }

// From the board on show: a command may call this while the engine works on its own board.
void update_piece_counts(TForm1* f) {
  // Counted afresh each time, so the totals cannot drift from the board shown.
  n_white_pieces = n_black_pieces = 0;
  for (int s = 1; s <= 32; ++s) {
    n_white_pieces += is_white(shown_board[s]);
    n_black_pieces += is_black(shown_board[s]);
  }
  char text[16];
  std::snprintf(text, sizeof text, " %2d", n_white_pieces);
  f->Nbpionsblancs->SetCaption(text);
  f->Nbb3d->SetCaption(text);
  std::snprintf(text, sizeof text, " %2d", n_black_pieces);
  f->Nbpionsnoirs->SetCaption(text);
  f->Nbn3d->SetCaption(text);
}
