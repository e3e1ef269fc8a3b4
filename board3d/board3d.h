// The 3D board styles: picture sets, backgrounds, the style commands and the click on the 3D picture.
#pragma once
#include <cstdint>

class TBitmap;
class TForm1;

// Fills `square_sprites_3d` from picture set `set` (1, 3 to 8). Nothing changes when a picture cannot
// be read: the user is told (unless `tell` is false) and false comes back.
bool load_picture_set(TForm1* form, int set, bool tell = true);
// Reads "damier<n>.bmp" from the current folder; the user is told when it cannot be read.
bool read_3d_board_picture(int n, TBitmap& into);
// Loads "damier<n>.bmp" from the current folder into Image5; false (Image5 untouched, the user told)
// when it cannot be read.
bool load_3d_board_picture(TForm1* form, int n);
bool load_3d_board_picture_1(TForm1* form);
bool load_3d_board_picture_2(TForm1* form);
bool load_3d_board_picture_3(TForm1* form);
bool load_3d_board_picture_4(TForm1* form);
bool load_3d_board_picture_5(TForm1* form);
bool load_3d_board_picture_6(TForm1* form);
bool load_3d_board_picture_7(TForm1* form);
bool load_3d_board_picture_8(TForm1* form);

// The 3D half of drawing square s (1 to 32) with `code`; nothing before a picture set is loaded.
void draw_square_3d(TForm1* form, uint8_t s, uint8_t code);

void uncheck_board_style_items(TForm1* form);
// The style (1 to 8) whose menu item carries the check mark, 0 for the 2D board.
int checked_board_style(TForm1* form);
