// The layer's state without a display: what the game's logic and its tests rely on.
#include <gtest/gtest.h>

#include "vcl.h"

namespace {
// A bare form to parent the controls of the tests below; none of them needs it drawn.
struct Fixture : TForm {
  Fixture() : TForm("Fixture", "Test", 400, 300) {}
};
}  // namespace

TEST(Canvas, RectangleOutlinesWithPenFillsWithBrushRightBottomExclusive) {
  RgbImage img(10, 10);
  TCanvas c(&img);
  c.Pen.Color = clRed;
  c.Brush.Color = clBlue;
  // Covers pixels 2 to 5 both ways: the pen takes the border, the brush the inside from 3 to 4,
  // and (6, 6) keeps the black of a new image.
  c.Rectangle(2, 2, 6, 6);
  EXPECT_EQ(c.Pixel(2, 2), clRed);
  EXPECT_EQ(c.Pixel(5, 5), clRed);
  EXPECT_EQ(c.Pixel(3, 3), clBlue);
  EXPECT_EQ(c.Pixel(6, 6), clBlack);
}

TEST(Canvas, PolylineLeavesLastPointAndBitmapCoversTexts) {
  RgbImage img(20, 20);
  TCanvas c(&img);
  c.Pen.Color = clWhite;
  // Draws (0,0) to (4,0), then (5,0) to (5,4). The corner is drawn as the start of the second
  // segment, while the final point (5,5) starts none and stays black.
  c.Polyline({{0, 0}, {5, 0}, {5, 5}});
  EXPECT_EQ(c.Pixel(4, 0), clWhite);
  EXPECT_EQ(c.Pixel(5, 4), clWhite);
  EXPECT_EQ(c.Pixel(5, 5), clBlack);
  c.TextOut(2, 10, "b8");
  c.TextOut(2, 10, "c7");  // same place: replaced
  ASSERT_EQ(c.Texts().size(), 1u);
  // The size check above stops the test first if no text was recorded, so the result can be
  // dereferenced.
  EXPECT_EQ(c.TextAt(2, 10)->text, "c7");
  TBitmap b;
  b.SetSize(4, 4);
  // The 4 by 4 bitmap covers x 0 to 3 and y 8 to 11. The text starts at (2, 10), inside that area,
  // so its record must go.
  c.Draw(0, 8, b);
  EXPECT_TRUE(c.Texts().empty());
}

TEST(Bitmap, LoadMissingFileFailsAndKeepsPicture) {
  TBitmap b;
  b.SetSize(3, 2);
  std::string err;
  // A failed load must leave the earlier 3 by 2 picture in place, not an empty one.
  EXPECT_FALSE(b.LoadFromFile("no/such/file.bmp", &err));
  EXPECT_EQ(b.Width(), 3);
}

TEST(Menu, RadioItemsShareOneMarkAndDisabledParentsBlockClicks) {
  TMainMenu menu;
  auto* level = new TMenuItem(&menu.Root(), "Niveau1", "Niveau");
  auto* a = new TMenuItem(level, "A", "a");
  auto* b = new TMenuItem(level, "B", "b");
  // Radio items under the same parent form the group: checking b is what clears a.
  a->RadioItem = b->RadioItem = true;
  a->SetChecked(true);
  b->SetChecked(true);
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(b->Checked());
  int clicks = 0;
  a->OnClick = [&](TObject*) { ++clicks; };
  a->Click();
  // Only the parent is disabled; a itself stays enabled, so its second click is stopped by looking
  // up the tree and the count stays at 1.
  level->SetEnabled(false);
  a->Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(menu.Find("B"), b);
}

// A menu draws a mark beside an item only while the item is checked: commands beside options
// show none, whatever their neighbours were.
TEST(Menu, OnlyCheckedItemsShowAMark) {
  TMainMenu menu;
  auto* file = new TMenuItem(&menu.Root(), "Fichier1", "Fichier");
  auto* open = new TMenuItem(file, "Ouvrir1", "Ouvrir");
  auto* humans = new TMenuItem(file, "Humain1", "Humain contre humain");
  auto* sub = new TMenuItem(file, "Niveau1", "Niveau");
  auto* l1 = new TMenuItem(sub, "L1", "1");
  auto* l2 = new TMenuItem(sub, "L2", "2");
  l1->RadioItem = l2->RadioItem = true;
  l2->SetChecked(true);
  humans->SetChecked(true);
  sub->SetChecked(true);  // a submenu never shows one
  EXPECT_EQ(menu_item_mark(*open), MenuMark::none);
  EXPECT_EQ(menu_item_mark(*humans), MenuMark::check);
  EXPECT_EQ(menu_item_mark(*sub), MenuMark::none);
  EXPECT_EQ(menu_item_mark(*l1), MenuMark::none);
  EXPECT_EQ(menu_item_mark(*l2), MenuMark::radio);
  humans->SetChecked(false);
  EXPECT_EQ(menu_item_mark(*humans), MenuMark::none);
}

TEST(ListBox, SortedAddsAndSelectionFollowsRemovals) {
  Fixture f;
  auto* l = new TListBox(&f, "L", {0, 0, 100, 100});
  l->SetSorted(true);
  l->Items.Add("b");
  // Add returns the place where the line landed, not the end of the list: "a" sorts before "b" and
  // gets 0.
  EXPECT_EQ(l->Items.Add("a"), 0);
  l->SetItemIndex(1);
  EXPECT_EQ(l->ItemIndex(), 1);
  // The selection stays with its line when lines come or go before it, and goes with it.
  l->Items.Add("aa");  // sorts before "b"
  // The list is now "a", "aa", "b", so the selected index has moved from 1 to 2.
  EXPECT_EQ(l->Items[l->ItemIndex()], "b");
  l->Items.Add("c");
  l->Items.Insert(0, "0");
  EXPECT_EQ(l->Items[l->ItemIndex()], "b");
  l->Items.Delete(0);
  EXPECT_EQ(l->Items[l->ItemIndex()], "b");
  // "c" lies after the selection, so this removal must not move the index.
  l->Items.Delete(l->Items.IndexOf("c"));
  EXPECT_EQ(l->Items[l->ItemIndex()], "b");
  l->Items.Delete(l->ItemIndex());
  EXPECT_EQ(l->ItemIndex(), -1);
  // With nothing selected, removing a line must leave -1 as it is, not count down to -2.
  l->Items.Delete(0);
  EXPECT_EQ(l->ItemIndex(), -1);
  int dbl = 0;
  l->OnDblClick = [&](TObject*) { ++dbl; };
  l->ClickLine(0, true);
  EXPECT_EQ(dbl, 1);
  EXPECT_EQ(l->ItemIndex(), 0);
}

TEST(PageControl, UserTabChoiceAsksBeforeAndReportsAfterCodeChoiceAsksNothing) {
  Fixture f;
  auto* pc = new TPageControl(&f, "Onglet", {0, 0, 200, 200});
  auto* p1 = new TTabSheet(pc, "Liste", "Coups joués");
  auto* p2 = new TTabSheet(pc, "Calcul", "Calcul");
  EXPECT_EQ(pc->ActivePage(), p1);
  int changing = 0, change = 0;
  bool allow = false;
  // The handler answers through its bool reference. It captures allow by reference too, so
  // changing that variable later changes the answer.
  pc->OnChanging = [&](TObject*, bool& a) { ++changing, a = allow; };
  pc->OnChange = [&](TObject*) { ++change; };
  // Refused: OnChanging has run once, OnChange not at all, and the first page stays active.
  pc->SelectTab(p2);
  EXPECT_EQ(pc->ActivePage(), p1);
  allow = true;
  pc->SelectTab(p2);
  EXPECT_EQ(pc->ActivePage(), p2);
  pc->SetActivePage(p1);
  // Two user choices asked twice, but only the accepted one reported a change. SetActivePage added
  // to neither count.
  EXPECT_EQ(changing, 2);
  EXPECT_EQ(change, 1);
}

TEST(Controls, RadioButtonsOfOneParentExcludeEachOtherAndFreeRemovesChildren) {
  Fixture f;
  auto* box = new TGroupBox(&f, "Choix", {0, 0, 100, 100}, "Couleur");
  auto* r1 = new TRadioButton(box, "R1", {0, 0, 50, 20}, "Noir");
  auto* r2 = new TRadioButton(box, "R2", {0, 20, 50, 20}, "Blanc");
  r1->SetChecked(true);
  r2->Click();
  EXPECT_FALSE(r1->Checked());
  EXPECT_TRUE(r2->Checked());
  box->Hide();
  // r1 was never hidden itself; Showing also takes its parent into account.
  EXPECT_FALSE(r1->Showing());
  // Removes the box and the radio buttons in it, so the checks after this ask the form and no
  // longer use the three pointers.
  f.Free(box);
  EXPECT_EQ(f.FindControl("R1"), nullptr);
  EXPECT_TRUE(f.Controls().empty());
}

TEST(Form, CloseRefusedByHandlerKeepsFormShown) {
  Fixture f;
  int activations = 0;
  f.OnActivate = [&](TObject*) { ++activations; };
  f.Show();
  // The handler decides through the reference: caNone cancels the close, so the form stays visible
  // and is not activated a second time.
  f.OnClose = [](TObject*, TCloseAction& a) { a = caNone; };
  f.Close();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(activations, 1);
}

TEST(Dialogs, FilterBecomesCaseBlindPatternsAndSavedNameGetsExtension) {
  // The pattern part is rewritten letter by letter, each becoming a pair of both cases: "DAM"
  // gives [dD][aA][mM]. The description loses its own "(*.dam)" so that the pattern is not shown
  // twice.
  EXPECT_EQ(fltk_filter("Fichiers Ardenix (*.dam)|*.DAM| "), "Fichiers Ardenix (*.[dD][aA][mM])");
  TSaveDialog d;
  d.DefaultExt = "dam";
  TCommonDialog::Hook = [](TCommonDialog& dlg) {
    // The cast holds because the only dialog executed while this hook is set is a TSaveDialog.
    static_cast<TFileDialog&>(dlg).FileName = "partie";
    return true;
  };
  ASSERT_TRUE(d.Execute());
  EXPECT_EQ(d.FileName, "partie.dam");
  // The hook is shared by all dialogs, so it has to be cleared or it would answer for later ones
  // too. Without it, Execute returns false here.
  TCommonDialog::Hook = nullptr;
  EXPECT_FALSE(d.Execute());
}

TEST(MessageBox, ShowsTheIconAndButtonsItsFlagsAsk) {
  // Default-constructed texts are the French ones: "Annuler", "Oui", "Non".
  const MessageButtonTexts french;
  const MessageButtonTexts english{"OK", "Cancel", "Yes", "No"};
  using Buttons = std::vector<std::pair<std::string, int>>;
  const struct {
    int flags;
    const MessageButtonTexts& texts;
    std::string icon;
    Buttons buttons;
    // In every row this is the id of the last button: IDOK alone, IDCANCEL beside OK, IDNO beside
    // Yes.
    int escape;
  } cases[] = {
      {MB_OK | MB_ICONERROR, french, "X", {{"OK", IDOK}}, IDOK},
      {MB_OK, french, "", {{"OK", IDOK}}, IDOK},
      {MB_OK | MB_ICONINFORMATION, french, "i", {{"OK", IDOK}}, IDOK},
      {MB_OKCANCEL, french, "", {{"OK", IDOK}, {"Annuler", IDCANCEL}}, IDCANCEL},
      {MB_OKCANCEL | MB_ICONWARNING, english, "!", {{"OK", IDOK}, {"Cancel", IDCANCEL}}, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, french, "?", {{"Oui", IDYES}, {"Non", IDNO}}, IDNO},
      {MB_YESNO, english, "", {{"Yes", IDYES}, {"No", IDNO}}, IDNO},
  };
  for (const auto& c : cases) {
    const MessageBoxLook look = message_box_look(c.flags, c.texts);
    EXPECT_EQ(look.icon, c.icon) << c.flags;
    EXPECT_EQ(look.buttons, c.buttons) << c.flags;
    EXPECT_EQ(look.escape, c.escape) << c.flags;
  }
}

TEST(Controls, VeryLongTextsAreCutAtACharacterToBeDrawn) {
  EXPECT_EQ(drawable_text("court"), "court");
  const std::string exact(max_drawn_text, 'a');
  // A text of exactly the limit is not cut and gets no ellipsis.
  EXPECT_EQ(drawable_text(exact), exact);
  // "é" (two bytes) straddles the cut: it goes whole.
  const std::string text = std::string(max_drawn_text - 1, 'a') + "é" + std::string(300000, 'b');
  const std::string cut = drawable_text(text);
  // The first byte of "é" would still fit and the second would not. Keeping one alone would leave
  // invalid UTF-8, so the cut moves back before the letter. The ellipsis is added on top of what
  // was kept.
  EXPECT_EQ(cut, std::string(max_drawn_text - 1, 'a') + "\u2026");
}

TEST(Controls, AControlWithAClickDelayAndWhatItHoldsTakeNoMouseClickJustAfterShowing) {
  TForm f("F", "", 200, 200);
  auto* panel = new TPanel(&f, "P", {0, 0, 100, 100});
  auto* button = new TButton(panel, "B", {10, 10, 50, 20}, "OK");
  auto* outside = new TButton(&f, "C", {110, 10, 50, 20}, "OK");
  using std::chrono::milliseconds;
  EXPECT_TRUE(button->TakesMouseClick(TControl::Clock::now()));  // no delay: always
  // Set on the panel alone; the button inside has no delay of its own and must follow its
  // parent's.
  panel->ClickDelay = milliseconds(800);
  panel->Hide();
  panel->Show();
  // The later checks pass in times counted from this one, so the test never has to wait for the
  // delay to run out.
  const auto shown = panel->ShownAt();
  EXPECT_GE(shown, TControl::Clock::now() - std::chrono::seconds(5));
  EXPECT_FALSE(button->TakesMouseClick(shown + milliseconds(799)));
  EXPECT_FALSE(panel->TakesMouseClick(shown));
  // The limit is inclusive: 799 ms after showing is refused, 800 ms is accepted.
  EXPECT_TRUE(button->TakesMouseClick(shown + milliseconds(800)));
  EXPECT_TRUE(outside->TakesMouseClick(shown));
  panel->Show();  // already shown: the delay does not start again
  EXPECT_EQ(panel->ShownAt(), shown);
}
