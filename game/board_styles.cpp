// Choosing the board: the 2D board or one of the eight 3D styles, from the menu "Affichage" and from
// the introduction's picture buttons; blind play, decomposed captures, saving the 3D picture.
#include <array>
#include <cstring>
#include <string>

#include "bmp.h"
#include "board3d.h"
#include "board_geometry_2d.h"
#include "files.h"
#include "game_record.h"
#include "main_window.h"
#include "runtime_texts.h"
#include "square_geometry.h"

namespace {

// Switches the window between the 2D board and the 3D styles, and builds the 3D panel with its
// handlers. A menu click goes to show_style, which reads the pictures the style lacks, then
// changes the panel and menu and redraws through placer_pions; the introduction's buttons add
// fallbacks when a style fails. loaded_board_style tells which background and set are in memory, 0
// before the first, while the menu check mark tells which board is chosen. The two can differ,
// since going back to 2D keeps 3D pictures loaded. build_3d_panel has to run before the other
// methods touch the panel's controls.
std::array<TMenuItem*, 9> board_items(TForm1* f) {
  return {f->Damier2D1, f->Damier3D1, f->Damier3D2, f->Damier3D3, f->Damier3D4,
          f->Damier3D5, f->Damier3D6, f->Damier3D7, f->Damier3D8};
}

// Styles 1 and 2 share picture set 1 and differ in the background alone; from 3 on, the set has
// the number of the style.
int picture_set_of(int style) { return style <= 2 ? 1 : style; }

// Loads what a style needs, background first into a spare bitmap, so that a file that cannot be read
// leaves both the square pictures and Image5 as they were.
bool load_style_pictures(TForm1* f, int set, int background) {
  TBitmap spare;
  // A zero for background or set means that it need not be read, and its test is skipped.
  if (background && !read_3d_board_picture(background, spare)) return false;
  if (set && !load_picture_set(f, set)) return false;
  if (background) f->Image5->Picture.Assign(spare.Image());
  return true;
}

void show_style(TForm1* f, int style) {
  bool need_set, need_background;
  if (style <= 2) {
    need_set = loaded_board_style > 2 || !f->square_sprites_3d[0][1];  // no set yet when set 1 could not be read
    // Going from style 1 to 2 reads just the background, whereas coming from 4 reads both
    // background and set.
    need_background = loaded_board_style != style;
  } else if (style == 3) {
    need_set = need_background = loaded_board_style != 3;
  } else {
    // Styles 4 to 8 are read again at each choice, even when already loaded.
    need_set = need_background = true;
  }
  // On failure nothing below runs: the panel, the check mark and loaded_board_style still describe
  // the former board.
  if (!load_style_pictures(f, need_set ? picture_set_of(style) : 0, need_background ? style : 0)) return;
  f->Panel10->Show();
  uncheck_board_style_items(f);
  // The item's index in the array is the style number, with the 2D board at 0, so the order in
  // board_items must not change.
  board_items(f)[style]->SetChecked(true);
  f->Jeuenaveugle1->SetEnabled(true);
  f->Ouvertures1->SetEnabled(true);
  // The squares are drawn after the new background is in Image5, because assigning that picture
  // replaces whatever had been drawn on it.
  f->placer_pions(f);
  loaded_board_style = int8_t(style);
}

// An introduction button of a 3D style; Classique when the style cannot be had, 2D when nothing can.
void choose_3d_style(TForm1* f, TObject* Sender, int style) {
  // A style whose menu item is disabled is not tried and goes straight to the fallback below.
  if (style > 2 && board_items(f)[style]->Enabled()) show_style(f, style);
  // Zero here means that no style has been loaded yet, either because the one asked for failed or
  // because it is 1 or 2, which start with this step.
  if (loaded_board_style == 0) {
    f->charge3d(Sender);
    // A first sprite in place shows that set 1 was read. Styles 1 and 2 then keep their number and
    // a failed higher style becomes 1.
    if (f->square_sprites_3d[0][1]) show_style(f, style <= 2 ? style : 1);
  }
  if (loaded_board_style == 0) f->Damier2D1Click(Sender);
}

}  // namespace

// Built anew for each drawing, so that it carries the flip and numbering in force at that moment.
Board3DView view_3d(TForm1* f) {
  return {*f->Image5, f->square_sprites_3d, square_x_3d, square_y_3d, shown_board, board_flipped != 0,
          show_numbers != 0};
}

bool load_picture_set(TForm1* f, int set, bool tell) {
  return load_picture_set(f->square_sprites_3d, program_dir, set, tell);
}

bool load_3d_board_picture(TForm1* f, int n) {
  TBitmap background;
  // Read into a local bitmap first, so that a failure leaves Image5 with its picture.
  if (!read_3d_board_picture(n, background)) return false;
  f->Image5->Picture.Assign(background.Image());
  return true;
}
bool load_3d_board_picture_1(TForm1* f) { return load_3d_board_picture(f, 1); }
bool load_3d_board_picture_2(TForm1* f) { return load_3d_board_picture(f, 2); }
bool load_3d_board_picture_3(TForm1* f) { return load_3d_board_picture(f, 3); }
bool load_3d_board_picture_4(TForm1* f) { return load_3d_board_picture(f, 4); }
bool load_3d_board_picture_5(TForm1* f) { return load_3d_board_picture(f, 5); }
bool load_3d_board_picture_6(TForm1* f) { return load_3d_board_picture(f, 6); }
bool load_3d_board_picture_7(TForm1* f) { return load_3d_board_picture(f, 7); }
bool load_3d_board_picture_8(TForm1* f) { return load_3d_board_picture(f, 8); }

void draw_square_3d(TForm1* f, uint8_t s, uint8_t code) { draw_square_3d(view_3d(f), s, code); }

void uncheck_board_style_items(TForm1* f) {
  for (TMenuItem* m : board_items(f)) m->SetChecked(false);
}

// Reads the menu check marks rather than loaded_board_style, which stays at a 3D style while the
// 2D board is shown.
int checked_board_style(TForm1* f) {
  const auto items = board_items(f);
  for (int style = 1; style <= 8; ++style)
    if (items[style]->Checked()) return style;
  return 0;
}

void BoardStyles::charge3d(TObject*) {
  // program_dir is set first because the picture set is looked for in that folder.
  get_current_dir(program_dir);
  load_picture_set(&form(), 1);
}
void BoardStyles::charge3dm(TObject*) {
  get_current_dir(program_dir);
  load_picture_set(&form(), 3);
}
void BoardStyles::charge3da(TObject*) { load_picture_set(&form(), 4); }
void BoardStyles::charge3dc(TObject*) { load_picture_set(&form(), 5); }
void BoardStyles::charge3df(TObject*) { load_picture_set(&form(), 6); }
void BoardStyles::charge3d7(TObject*) { load_picture_set(&form(), 7); }
void BoardStyles::charge3d8(TObject*) { load_picture_set(&form(), 8); }

void BoardStyles::Damier3D1Click(TObject*) { show_style(&form(), 1); }
void BoardStyles::Damier3D2Click(TObject*) { show_style(&form(), 2); }
void BoardStyles::Damier3D3Click(TObject*) { show_style(&form(), 3); }
void BoardStyles::Damier3D4Click(TObject*) { show_style(&form(), 4); }
void BoardStyles::Damier3D5Click(TObject*) { show_style(&form(), 5); }
void BoardStyles::Damier3D6Click(TObject*) { show_style(&form(), 6); }
void BoardStyles::Damier3D7Click(TObject*) { show_style(&form(), 7); }
void BoardStyles::Damier3D8Click(TObject*) { show_style(&form(), 8); }

void BoardStyles::Damier2D1Click(TObject* Sender) {
  TForm1& f = form();
  // After a style above 2, set 1 and background 1 are put back, and the squares redrawn on them.
  // If they cannot be read, the former style stays loaded and the 2D board is still shown.
  if (loaded_board_style > 2 && load_style_pictures(&f, 1, 1)) {
    f.placer_pions(Sender);
    loaded_board_style = 1;
  }
  Panel10->Hide();
  uncheck_board_style_items(&f);
  Damier2D1->SetChecked(true);
  // Blind play works by removing the pieces from the 3D picture, so it is offered with a 3D style
  // only.
  Jeuenaveugle1->SetEnabled(false);
  f.Ouvertures1->SetEnabled(true);
  f.Numroterlescase1->SetEnabled(true);
}

// The board choice of the introduction's buttons (start_play runs the rest of the start). The 2D
// board needs no 3D picture: a set that cannot be read is left for the 3D styles to report.
void BoardStyles::SpeedButton6Click(TObject* Sender) {
  TForm1& f = form();
  get_current_dir(program_dir);
  load_picture_set(&f, 1, false);
  Damier2D1Click(Sender);
}
void BoardStyles::SpeedButton7Click(TObject* Sender) { choose_3d_style(&form(), Sender, 1); }
void BoardStyles::SpeedButton8Click(TObject* Sender) { choose_3d_style(&form(), Sender, 2); }
void BoardStyles::SpeedButton9Click(TObject* Sender) { choose_3d_style(&form(), Sender, 3); }
void BoardStyles::SpeedButton15Click(TObject* Sender) { choose_3d_style(&form(), Sender, 4); }
void BoardStyles::SpeedButton16Click(TObject* Sender) { choose_3d_style(&form(), Sender, 5); }
void BoardStyles::SpeedButton17Click(TObject* Sender) { choose_3d_style(&form(), Sender, 6); }
void BoardStyles::SpeedButton18Click(TObject* Sender) { choose_3d_style(&form(), Sender, 7); }
void BoardStyles::SpeedButton19Click(TObject* Sender) { choose_3d_style(&form(), Sender, 8); }

namespace {
// The side column of the 3D panel: each side's name, clock and count, top to bottom.
constexpr int kTopName = 8, kTopClock = 56, kTopCount = 104;
constexpr int kBottomCount = 424, kBottomClock = 448, kBottomName = 496;
}  // namespace

void place_3d_names_and_counts(TForm1* f) {
  // The black clock's place alone decides the layout. Inverser therefore has to move the clocks
  // before calling this, or names and counts would go to the wrong sides.
  const bool black_on_top = f->Horlogenoir3d->Top() == kTopClock;
  (black_on_top ? f->N3D : f->B3D)->SetTop(kTopName);
  (black_on_top ? f->Nbn3d : f->Nbb3d)->SetTop(kTopCount);
  (black_on_top ? f->Nbb3d : f->Nbn3d)->SetTop(kBottomCount);
  (black_on_top ? f->B3D : f->N3D)->SetTop(kBottomName);
}

void write_move_counter(TForm1* f) {
  const char* label = lang::text(lang::Text::MoveCounter, language_in_force());
  // Two half-moves make one move: plies 0 and 1 give 1, plies 2 and 3 give 2.
  f->Nbcoups3d->SetCaption(label + std::to_string(game_ply / 2 + 1));
}

void BoardStyles::Jeuenaveugle1Click(TObject* Sender) {
  TForm1& f = form();
  // The item is checked while blind play is on, so this branch ends it by drawing the pieces back.
  if (Jeuenaveugle1->Checked()) {
    f.placer_pions(Sender);
    Jeuenaveugle1->SetChecked(false);
    return;
  }
  // Loading the bare background again wipes the pieces from Image5. With the 2D board chosen, the
  // style is 0 and nothing is loaded.
  if (const int style = checked_board_style(&f)) load_3d_board_picture(&f, style);
  Jeuenaveugle1->SetChecked(true);
  // With this item off, DamierImage1Click ignores clicks on the 3D picture while the computer is
  // to move.
  f.Arretrflexionparclicsouris1->SetChecked(false);
}

void BoardStyles::Dcomposerlesprises1Click(TObject*) { Dcomposerlesprises1->SetChecked(!Dcomposerlesprises1->Checked()); }

namespace {

// The 2D board as the window shows it, its frame included.
RgbImage board_2d_picture(TForm1& f) {
  using namespace board2d;
  const RgbImage& window = *f.Canvas().Target();
  // draw_frame draws a second outline one pixel further on, so the last column is kFrameFar + 1.
  // Counting both ends, the width is kFrameFar + 2 - kFrameNear.
  const int side = kFrameFar + 2 - kFrameNear;
  RgbImage picture(side, side);
  for (int y = 0; y < side; ++y)
    std::memcpy(picture.at(0, y), window.at(kFrameNear, kFrameNear + y), size_t(side) * 3);
  return picture;
}

// A game played in 2D alone has no 3D picture to save: the 2D board is saved instead of an empty
// picture.
bool save_board_picture(TForm1& f, const std::string& file) {
  if (!f.Image5->Picture.Empty()) return f.Image5->Picture.SaveToFile(file);
  return write_bmp(resolve_path(file), board_2d_picture(f));
}

}  // namespace

void BoardStyles::Editerlimagefichierbmp1Click(TObject*) {
  TForm1& f = form();
  get_current_dir(program_dir);
  f.SaveDialog1.Filter = "Picture (*.bmp)|*.BMP| ";
  f.SaveDialog1.DefaultExt = "bmp";
  f.SaveDialog1.FileName = "*.bmp";
  // A cancelled dialog ends the condition early: nothing is saved and no message appears.
  if (f.SaveDialog1.Execute() && !save_board_picture(f, f.SaveDialog1.FileName))
    file_failure_box(lang::Text::PictureUnwritable, f.SaveDialog1.FileName);
  // A file dialog can change the current folder, and the "damier" backgrounds are read from the
  // current folder, so it is set back.
  change_dir(program_dir);
}

void BoardStyles::build_3d_panel() {
  TForm1& f = form();
  Panel10 = hidden(new TPanel(&f, "Panel10", {0, 0, 794, 695}));
  Panel10->BevelOuter = bvNone;
  Image5 = new TImage(Panel10, "Image5", {0, 0, picture_3d_width, picture_3d_height});
  Image5->SetColor(clBlack);
  // The side column starts four pixels to the right of the picture.
  constexpr int x = picture_3d_width + 4, w = 88;
  // Makes one clock panel and returns it. The minute and second labels come back through the
  // reference parameters, which are the members that write_clock_labels fills.
  auto clock_3d = [&](const char* name, int top, const char* min_name, const char* sec_name, TLabel*& min,
                      TLabel*& sec) {
    auto* p = new TPanel(Panel10, name, {x, top, w, 44});
    min = new TLabel(p, min_name, {4, 12, 36, 20}, "0");
    min->SetAlignment(taRightJustify);
    new TLabel(p, std::string(min_name) + "_sep", {42, 12, 6, 20}, ":");
    sec = new TLabel(p, sec_name, {50, 12, 34, 20}, "00");
    return p;
  };
  // The column is laid out with Black on top, the unflipped view; place_3d_names_and_counts
  // rearranges it after a flip.
  N3D = new TPanel(Panel10, "N3D", {x, kTopName, w, 44}, "Ardenix : ");
  Horlogenoir3d = clock_3d("Horlogenoir3d", kTopClock, "minnoir3d", "secnoir3d", minnoir3d, secnoir3d);
  Nbn3d = new TLabel(Panel10, "Nbn3d", {x, kTopCount, w, 20}, " 12");
  Nbcoups3d = new TLabel(Panel10, "Nbcoups3d", {x, 250, w, 20}, "Coups : 1");
  Abandon2 = hidden(new TButton(Panel10, "Abandon2", {x, 280, w, 26}, "Abandon"));
  Nbb3d = new TLabel(Panel10, "Nbb3d", {x, kBottomCount, w, 20}, " 12");
  Horlogeblanc3d = clock_3d("Horlogeblanc3d", kBottomClock, "minblanc3d", "secblanc3d", minblanc3d, secblanc3d);
  B3D = new TPanel(Panel10, "B3D", {x, kBottomName, w, 44}, "Inconnu : ");
  Panel13 = hidden(new TPanel(Panel10, "Panel13", {10, 520, 130, 30}, "Suivant ->"));
  Panel14 = hidden(new TPanel(Panel10, "Panel14", {150, 520, 130, 30}, "Revoir coup"));
  Label29 = hidden(new TLabel(Panel10, "Label29", {300, 516, 140, 18}, "Prise"));
  Label30 = hidden(new TLabel(Panel10, "Label30", {300, 534, 140, 18}, "majoritaire"));
  Label31 = hidden(new TLabel(Panel10, "Label31", {300, 552, 140, 18}, "obligatoire"));
  for (TLabel* l : {Label29, Label30, Label31}) l->SetFont(font(10, true));
  Abandon2->OnClick = on(&TForm1::AbandonClick);
  // Same order as board_items, 2D first, since the loop below pairs the two arrays by index.
  const std::array<void (BoardStyles::*)(TObject*), 9> commands = {
      &BoardStyles::Damier2D1Click, &BoardStyles::Damier3D1Click, &BoardStyles::Damier3D2Click,
      &BoardStyles::Damier3D3Click, &BoardStyles::Damier3D4Click, &BoardStyles::Damier3D5Click,
      &BoardStyles::Damier3D6Click, &BoardStyles::Damier3D7Click, &BoardStyles::Damier3D8Click};
  const auto items = board_items(&f);
  // The menu items must already exist when this runs, for their pointers are used without a test.
  for (size_t i = 0; i < items.size(); ++i) items[i]->OnClick = on(commands[i]);
  Inverserdamier1->OnClick = on(&TForm1::Inverser);
  Jeuenaveugle1->OnClick = on(&TForm1::Jeuenaveugle1Click);
  Dcomposerlesprises1->OnClick = on(&TForm1::Dcomposerlesprises1Click);
  Editerlimagefichierbmp1->OnClick = on(&TForm1::Editerlimagefichierbmp1Click);
  // The handler keeps this pointer, so the object must live as long as Image5 can receive clicks.
  Image5->OnMouseDown = [this](TObject* s, TMouseButton button, TShiftState shift, int x, int y) {
    DamierImage1Click(s, button, shift, x, y);
  };
}
