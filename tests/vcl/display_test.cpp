// The layer's windows on a real display: state mirrored into widgets, and back.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "display_fixture.h"
#include "file_chooser.h"
#include "text_window.h"
#include "vcl.h"

namespace {
struct Shown : TForm {
  Shown() : TForm("Shown", "Essai", 300, 200) {
    auto& m = CreateMenu();
    file = new TMenuItem(&m.Root(), "Fichier1", "Fichier");
    quit = new TMenuItem(file, "Quitter1", "Quitter", Ctrl('q'));
    panel = new TPanel(this, "Panel1", {10, 10, 150, 120}, "");
    list = new TListBox(panel, "ListBox1", {5, 5, 140, 60});
    edit = new TEdit(panel, "Edit1", {5, 70, 140, 22}, "3");
    pages = new TPageControl(this, "Onglet", {170, 10, 120, 120});
    new TTabSheet(pages, "A", "A");
    new TTabSheet(pages, "B", "B");
  }
  TMenuItem *file, *quit;
  TPanel* panel;
  TListBox* list;
  TEdit* edit;
  TPageControl* pages;
};

void settle() {
  for (int i = 0; i < 20; ++i) Fl::wait(0.01);
}
}  // namespace

TEST_F(OnDisplay, CanvasPixelsReachTheScreen) {
  Shown f;
  f.Show();
  settle();
  f.Canvas().Brush.Color = clRed;
  f.Canvas().FillRect(200, 150, 240, 190);
  settle();
  auto* win = static_cast<Fl_Window*>(f.Widget());
  win->make_current();
  uchar px[3];
  fl_read_image(px, 220, 170 + TMainMenu::kHeight, 1, 1);
  EXPECT_GT(px[0], 200);
  EXPECT_LT(px[1], 50);
  EXPECT_LT(px[2], 50);
}

TEST_F(OnDisplay, StateMirrorsIntoWidgetsAndTypingComesBack) {
  Shown f;
  f.Show();
  f.list->Items.Add("1.c3-d4");
  f.list->Items.Add("2.b2-c3");
  f.list->SetItemIndex(1);
  f.panel->SetTop(40);
  settle();
  auto* browser = static_cast<Fl_Browser*>(f.list->Widget());
  EXPECT_EQ(browser->size(), 2);
  EXPECT_EQ(browser->value(), 2);
  f.list->SetItemIndex(-1);  // no line: the shown selection goes too
  settle();
  EXPECT_EQ(browser->value(), 0);
  f.list->SetItemIndex(0);
  settle();
  EXPECT_EQ(browser->value(), 1);
  EXPECT_EQ(f.panel->Widget()->y(), 40 + TMainMenu::kHeight);
  EXPECT_EQ(f.list->Widget()->y(), 45 + TMainMenu::kHeight);
  auto* in = static_cast<Fl_Input*>(f.edit->Widget());
  in->value("12");
  in->do_callback();
  EXPECT_EQ(f.edit->Text(), "12");
  f.panel->Hide();
  settle();
  EXPECT_FALSE(f.list->Widget()->visible_r());
  f.Free(f.panel);
  settle();
  EXPECT_EQ(f.FindControl("ListBox1"), nullptr);
}

// A window made wider or narrower: its menu bar spans it, its controls stay where they were.
TEST_F(OnDisplay, TheMenuBarSpansAResizedWindow) {
  Shown f;
  f.Show();
  settle();
  auto* win = static_cast<Fl_Window*>(f.Widget());
  Fl_Menu_Bar* bar = nullptr;
  for (int i = 0; i < win->children() && !bar; ++i) bar = dynamic_cast<Fl_Menu_Bar*>(win->child(i));
  ASSERT_NE(bar, nullptr);
  for (int width : {520, 240}) {
    win->size(width, 320);
    settle();
    EXPECT_EQ(bar->x(), 0);
    EXPECT_EQ(bar->w(), width);
    EXPECT_EQ(bar->h(), TMainMenu::kHeight);
    EXPECT_EQ(f.panel->Widget()->x(), 10);
    EXPECT_EQ(f.panel->Widget()->w(), 150);
  }
}

// A line deleted from a long list leaves the lines in view where they were.
TEST_F(OnDisplay, ALongListKeepsItsPlaceWhenALineGoes) {
  Shown f;
  f.Show();
  for (int i = 0; i < 100; ++i) f.list->Items.Add("line " + std::to_string(i));
  settle();
  auto* browser = static_cast<Fl_Browser*>(f.list->Widget());
  browser->topline(50);
  settle();
  ASSERT_EQ(browser->topline(), 50);
  f.list->Items.Delete(60);
  settle();
  EXPECT_EQ(browser->topline(), 50);
  EXPECT_EQ(browser->size(), 99);
}

// A control brought to the front is drawn over its siblings and offered the clicks first.
TEST_F(OnDisplay, BringToFrontPutsTheWidgetLastInItsGroup) {
  Shown f;
  f.Show();
  settle();
  Fl_Group* group = f.panel->Widget()->parent();
  ASSERT_NE(group, nullptr);
  ASSERT_LT(group->find(f.panel->Widget()), group->find(f.pages->Widget()));
  f.panel->BringToFront();
  EXPECT_EQ(group->find(f.panel->Widget()), group->children() - 1);
  EXPECT_EQ(f.Controls().back(), f.panel);
}

TEST_F(OnDisplay, TimerTicksFromTheEventLoopUntilDisabled) {
  TTimer t(50);
  int ticks = 0;
  t.OnTimer = [&](TObject*) { ++ticks; };
  t.Start();
  for (int i = 0; i < 40 && ticks < 2; ++i) Fl::wait(0.05);
  EXPECT_GE(ticks, 2);
  t.SetEnabled(false);
  int seen = ticks;
  for (int i = 0; i < 6; ++i) Fl::wait(0.05);
  EXPECT_EQ(ticks, seen);
}

TEST_F(OnDisplay, MenuBarFollowsMarksAndPicksRunTheItem) {
  Shown f;
  f.Show();
  int picks = 0;
  f.quit->OnClick = [&](TObject*) { ++picks; };
  f.quit->SetChecked(true);
  f.quit->SetCaption("Quitter & sortir");
  settle();
  auto* bar = static_cast<Fl_Menu_Bar*>(f.Menu()->Widget());
  const Fl_Menu_Item* item = bar->find_item("Fichier/Quitter && sortir");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->value());
  bar->picked(item);
  EXPECT_EQ(picks, 1);
  settle();
  item = bar->find_item("Fichier/Quitter && sortir");
  EXPECT_TRUE(item->value());  // the handler decides the mark, not the bar
  f.file->SetEnabled(false);
  settle();
  EXPECT_FALSE(bar->menu()[0].active());
}

TEST_F(OnDisplay, TheTextWindowShowsOneTextAtATime) {
  TTextWindow& w = show_text_window("Rapport", {"1 Blanc: c3-d4", "% and %s stay text"});
  settle();
  auto* display = static_cast<Fl_Text_Display*>(w.Memo->Widget());
  ASSERT_NE(display, nullptr);
  char* shown = display->buffer()->text();
  EXPECT_STREQ(shown, "1 Blanc: c3-d4\n% and %s stay text\n");
  free(shown);
  EXPECT_EQ(w.Caption(), "Rapport");

  const auto file = std::filesystem::temp_directory_path() / ("commentary_" + std::to_string(getpid()) + ".damt");
  std::ofstream(file, std::ios::binary) << "Les blancs gagnent.\r\nSecond line\r\n";
  EXPECT_TRUE(show_text_file(file.string()));
  settle();
  EXPECT_EQ(&w, text_window());
  shown = display->buffer()->text();
  EXPECT_STREQ(shown, "Les blancs gagnent.\nSecond line\n");
  free(shown);
  EXPECT_EQ(w.Caption(), file.filename().string());
  std::filesystem::remove(file);
  EXPECT_FALSE(show_text_file(file.string()));
  EXPECT_EQ(w.Memo->Lines.Count(), 2);
}

namespace {
// One key typed into a text field, as the window system delivers it.
void type_into(Fl_Input& field, const std::string& text) {
  for (char c : text) {
    char key[2] = {c, 0};
    Fl::e_text = key;
    Fl::e_length = 1;
    Fl::e_keysym = c;
    Fl::e_state = 0;
    field.handle(FL_KEYBOARD);
  }
}
}  // namespace

// The chooser makes a typed name a whole path at its first letter: against the folder it shows,
// with the letters after it following it instead of landing before the folder.
TEST_F(OnDisplay, ANameTypedIntoTheChooserStaysInOnePiece) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("chooser." + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "old.bmp") << "x";
  std::filesystem::create_directories(dir / "sub");
  const auto old_dir = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  for (int type : {int(Fl_File_Chooser::SINGLE), int(Fl_File_Chooser::CREATE),
                   Fl_File_Chooser::CREATE | Fl_File_Chooser::DIRECTORY}) {
    Fl_File_Chooser chooser(dir.c_str(), "*", type, "Essai");
    ChooserHandler kept;
    Fl_Input* field = keep_cursor_after_typed_name(chooser, kept);
    ASSERT_NE(field, nullptr);
    chooser.show();
    settle();
    field->value("");
    type_into(*field, "pic1.bmp");
    EXPECT_EQ(std::string(field->value()), (dir / "pic1.bmp").string()) << type;
    if (!(type & Fl_File_Chooser::DIRECTORY)) {  // a name the chooser completes: the typing goes on over it
      field->value("");
      type_into(*field, "old.bmp");
      EXPECT_EQ(std::string(field->value()), (dir / "old.bmp").string());
    }
    chooser.directory((dir / "sub").c_str());  // the user went into another folder
    field->value("");
    type_into(*field, "new");
    EXPECT_EQ(std::string(field->value()), (dir / "sub" / "new").string()) << type;
    chooser.hide();
    settle();
  }
  std::filesystem::current_path(old_dir);
  std::filesystem::remove_all(dir);
}

namespace {
// A press and release of the left button at window coordinates, as the window system sends them.
void click_at(Fl_Window& win, int x, int y) {
  Fl::e_x = x;
  Fl::e_y = y;
  Fl::e_x_root = win.x_root() + x;
  Fl::e_y_root = win.y_root() + y;
  Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
  Fl::e_state = FL_BUTTON1;
  Fl::handle(FL_PUSH, &win);
  Fl::e_state = 0;
  Fl::handle(FL_RELEASE, &win);
}
}  // namespace

// A panel over the window's drawing takes the clicks on it; shown with a click delay, its button
// takes the mouse only once the delay is over.
TEST_F(OnDisplay, PanelsTakeTheirClicksAndDelayedOnesTakeNoneAtFirst) {
  Shown f;
  int board_clicks = 0, button_clicks = 0;
  f.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++board_clicks; };
  auto* button = new TButton(f.panel, "OK", {5, 95, 60, 20}, "OK");
  button->OnClick = [&](TObject*) { ++button_clicks; };
  f.Show();
  settle();
  auto& win = *static_cast<Fl_Window*>(f.Widget());
  const int menu = TMainMenu::kHeight;
  click_at(win, 150, 150 + menu);  // beside the panel
  EXPECT_EQ(board_clicks, 1);
  click_at(win, 140, 118 + menu);  // on the panel, beside its controls
  EXPECT_EQ(board_clicks, 1);
  click_at(win, 10 + 5 + 30, 10 + 95 + 10 + menu);
  EXPECT_EQ(button_clicks, 1);

  f.panel->ClickDelay = std::chrono::seconds(60);
  f.panel->Hide();
  f.panel->Show();
  settle();
  click_at(win, 10 + 5 + 30, 10 + 95 + 10 + menu);
  EXPECT_EQ(button_clicks, 1);
  button->Click();  // the keyboard's press, or the program's, still works
  EXPECT_EQ(button_clicks, 2);
}

namespace {
// A key pressed in the focused control, as the window system delivers it.
void press_key(Fl_Widget& focus, int key) {
  Fl::focus(&focus);
  Fl::e_keysym = key;
  Fl::e_text = const_cast<char*>(key == FL_Enter ? "\r" : "\033");
  Fl::e_length = 1;
  Fl::e_state = 0;
  Fl::handle(FL_KEYBOARD, focus.as_window() ? focus.as_window() : focus.window());
}
}  // namespace

// A panel's OK button is its default one and its Cancel button its cancel one: Enter typed in its
// text field presses OK, Escape presses Cancel, and neither reaches the buttons of a hidden panel.
TEST_F(OnDisplay, EnterAndEscapePressAPanelsOkAndCancel) {
  Shown f;
  int ok = 0, cancel = 0;
  auto* okay = new TBitBtn(f.panel, "BitBtnOK", {5, 95, 60, 20}, "", bkOK);
  auto* annul = new TBitBtn(f.panel, "BitBtnCancel", {80, 95, 60, 20}, "", bkCancel);
  okay->OnClick = [&](TObject*) { ++ok; };
  annul->OnClick = [&](TObject*) { ++cancel; };
  f.Show();
  settle();
  Fl_Widget& field = *f.edit->Widget();
  press_key(field, FL_Enter);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(cancel, 0);
  press_key(field, FL_Escape);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(cancel, 1);

  f.panel->Hide();
  settle();
  press_key(*f.Widget(), FL_Enter);
  press_key(*f.Widget(), FL_Escape);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(cancel, 1);
}

// While a menu is open (it holds the pointer grab) the bar keeps the items it opened with: the
// texts the open menu draws are not freed under it. They change once it closes.
TEST_F(OnDisplay, AnOpenMenuKeepsItsItemsUntilItCloses) {
  Shown f;
  f.Show();
  settle();
  auto* bar = static_cast<Fl_Menu_Bar*>(f.Menu()->Widget());
  const Fl_Menu_Item* opened_with = bar->menu();
  Fl::grab(static_cast<Fl_Window*>(f.Widget()));
  f.quit->SetCaption("Quitter le programme maintenant");
  settle();
  EXPECT_EQ(bar->menu(), opened_with);
  EXPECT_STREQ(bar->find_item("Fichier/Quitter")->label(), "Quitter");
  Fl::grab(nullptr);
  settle();
  EXPECT_NE(bar->find_item("Fichier/Quitter le programme maintenant"), nullptr);
}
