// Texts measured against their controls' boxes as the window system draws them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "display_fixture.h"
#include "text_fit.h"
#include "vcl.h"

namespace {

// One small form holding each kind of control under test, with captions short enough to fit. The
// members keep pointers to the controls so that a test can lengthen one caption and leave the rest
// alone.
struct Sample : TForm {
  Sample() : TForm("Sample", "Essai", 300, 200) {
    auto& m = CreateMenu();
    new TMenuItem(&m.Root(), "Fichier1", "Fichier");
    label = new TLabel(this, "Label1", {10, 10, 200, 20}, "Court");
    panel = new TPanel(this, "Panel1", {10, 40, 120, 26}, "Panneau");
    button = new TButton(this, "Button1", {10, 70, 100, 26}, "OK");
    cancel = new TBitBtn(this, "BitBtn1", {120, 70, 100, 26}, "", bkCancel);
    box = new TGroupBox(this, "GroupBox1", {10, 100, 200, 60}, "Cadre");
    radio = new TRadioButton(box, "Radio1", {8, 20, 180, 22}, "Choix");
    // Only 78 wide: room for the tabs "A" and "B", but not once the first becomes "Coups joués".
    pages = new TPageControl(this, "Onglet", {220, 10, 78, 100});
    new TTabSheet(pages, "A", "A");
    new TTabSheet(pages, "B", "B");
  }
  TLabel* label;
  TPanel* panel;
  TButton* button;
  TBitBtn* cancel;
  TGroupBox* box;
  TRadioButton* radio;
  TPageControl* pages;
};

class TextFit : public OnDisplay {};

TEST_F(TextFit, TextsThatFitAreNotFlagged) {
  Sample f;
  // The streamed message is evaluated only when the expectation fails, so front() is never called
  // on an empty list.
  EXPECT_TRUE(text_overflows(f).empty()) << text_overflows(f).front();
}

TEST_F(TextFit, EachKindOfControlIsFlaggedWhenItsTextIsTooLong) {
  const std::string long_text = "Un texte beaucoup trop long pour la place que ce contrôle lui laisse";
  const struct {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; the form and the
    // long text come in as arguments.
    void (*lengthen)(Sample&, const std::string&);
  } cases[] = {
      {"Label1", [](Sample& f, const std::string& t) { f.label->SetCaption(t + " " + t); }},
      {"Panel1", [](Sample& f, const std::string& t) { f.panel->SetCaption(t); }},
      {"Button1", [](Sample& f, const std::string& t) { f.button->SetCaption(t); }},
      {"BitBtn1", [](Sample& f, const std::string&) { f.cancel->SetCaption("Annuler la partie"); }},
      {"GroupBox1", [](Sample& f, const std::string& t) { f.box->SetCaption(t); }},
      {"Radio1", [](Sample& f, const std::string& t) { f.radio->SetCaption(t); }},
      {"Onglet", [](Sample& f, const std::string&) { f.pages->Pages(0)->SetCaption("Coups joués"); }},
      {"Label1", [](Sample& f, const std::string&) { f.label->SetCaption("Anticonstitutionnellement"); }},
  };
  for (const auto& c : cases) {
    // A fresh form for each row, so that one lengthened caption must give exactly one finding.
    Sample f;
    // Both label rows use a box 60 wide and 200 high: one fills it with two copies of the long
    // sentence, the other with a single word of 25 letters.
    if (std::string(c.name) == "Label1") f.label->SetBounds({10, 10, 60, 200});
    c.lengthen(f, long_text);
    const std::vector<std::string> found = text_overflows(f);
    // Stops the test here if nothing was found, before found[0] is read.
    ASSERT_EQ(found.size(), 1u) << c.name;
    // rfind with position 0 can match only at the start, so this checks that the finding begins
    // with the control's name.
    EXPECT_EQ(found[0].rfind(c.name, 0), 0u) << found[0];
  }
}

TEST_F(TextFit, HiddenControlsAndAMenuBarTooLongForTheWindow) {
  Sample f;
  // 300 letters in a label 200 wide would be flagged if it were shown; hiding it must silence the
  // finding.
  f.label->SetCaption(std::string(300, 'x'));
  f.label->Hide();
  EXPECT_TRUE(text_overflows(f).empty());
  // Together with "Fichier" this puts nine entries on the bar of a window 300 wide.
  for (int i = 0; i < 8; ++i) {
    std::string name = "M";
    name += std::to_string(i);
    new TMenuItem(&f.Menu()->Root(), name, "Paramétrage");
  }
  const std::vector<std::string> found = text_overflows(f);
  // The label is still hidden and too long, so the single finding has to be the menu bar.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].rfind("menu bar", 0), 0u) << found[0];
}

}  // namespace
