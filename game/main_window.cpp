// The main window: its size, the order in which the features build their parts, and the page
// control they share.
#include "main_window.h"

namespace {
constexpr int kClientWidth = 1060;
constexpr int kClientHeight = 695;
}  // namespace

TForm1* Form1 = nullptr;

// Controls created later lie over those created before: the panels shown over the board come
// after the board's own controls, the introduction after them and the about panel last.
TForm1::TForm1() : TForm("Form1", "ARDENIX 3D", kClientWidth, kClientHeight) {
  build_menus();
  build_side_column();
  build_3d_panel();  // over the 2D side column, which it hides while a 3D style is shown
  build_pages();
  build_navigation();
  build_setup_page();
  build_levels();
  build_result_panels();
  build_players();
  build_text_files();
  build_learning();
  build_analysis();
  build_new_game_dialog();
  build_saved_games();
  build_openings();
  build_parameters();
  build_options();
  build_languages();
  build_clocks();
  build_intro();
  build_about_panel();  // over the introduction too: "A propos..." is offered there
  draw_standin_pictures(this);
  draw_intro_pictures(this);
  OnPaint = on(&TForm1::placer_pions);
  OnClose = [this](TObject* s, TCloseAction& a) { exiter(s, a); };
  Form1 = this;
}

// The pages in tab order; each feature fills its own.
void TForm1::build_pages() {
  Onglet = hidden(new TPageControl(this, "Onglet", {798, 4, 258, 506}));
  Liste = new TTabSheet(Onglet, "Liste", "Coups joués");
  Calcul = new TTabSheet(Onglet, "Calcul", "Calcul");
  Probleme0 = new TTabSheet(Onglet, "Probleme0", "Probleme");

  ListBox1 = hidden(new TListBox(Liste, "ListBox1", {4, 4, 248, 428}));
  ListBox1->SetFont(font(9, false, "Courier New"));
}
