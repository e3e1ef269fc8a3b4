// The layer's windows on a real display: state mirrored into widgets, and back.
#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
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
