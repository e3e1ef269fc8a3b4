// What the menus offer does something the user sees: every item has a command, and the panels
// that commands show are not hidden under the introduction.
#include <algorithm>

#include "game_fixture.h"

namespace {

void collect_unwired(const TMenuItem& item, const std::string& path, std::vector<std::string>& out) {
  for (const auto& child : item.Items()) {
    if (child->Caption() == "-" || !child->Visible()) continue;
    const std::string where = path + "/" + child->Name();
    if (child->Items().empty() && !child->OnClick) out.push_back(where);
    collect_unwired(*child, where, out);
  }
}

// Whether a lies over b among the window's controls.
bool lies_over(const TForm1& form, const TControl* a, const TControl* b) {
  const auto& c = form.Controls();
  const auto ia = std::find(c.begin(), c.end(), a), ib = std::find(c.begin(), c.end(), b);
  return ia != c.end() && ib != c.end() && ia > ib;
}

}  // namespace

// An item without a command is one the user can choose to no effect; the hidden menus of the
// introduction are skipped with their items.
TEST_F(GameTest, EveryMenuItemHasACommand) {
  for (const bool started : {false, true}) {
    if (started) start_up();
    std::vector<std::string> unwired;
    collect_unwired(form->Menu()->Root(), "", unwired);
    EXPECT_TRUE(unwired.empty()) << (started ? "in play: " : "at the introduction: ")
                                 << testing::PrintToString(unwired);
  }
}

// The help menu is the one menu of the introduction; its about panel shows over it.
TEST_F(GameTest, AboutPanelShowsOverTheIntroduction) {
  ASSERT_TRUE(form->Intro && form->Intro->Visible());
  form->Apropos1->Click();
  EXPECT_TRUE(form->Panel8->Visible());
  EXPECT_TRUE(lies_over(*form, form->Panel8, form->Intro));
  form->BitBtn6->Click();
  EXPECT_FALSE(form->Panel8->Visible());
}

// A panel that a menu item opens shows over the panels the game may have left on the board: the
// result of a finished game, a draw offer, "Apprendre ?" after an analysis.
TEST_F(GameTest, PanelsOpenedFromTheMenusShowOverThePanelsOnTheBoard) {
  start_up();
  const struct {
    TMenuItem* item;
    TControl* panel;
  } cases[] = {{form->N8Autre1, form->Panel9},
               {form->Match21, form->Nouveau_joueur},
               {form->Effacerunjoueur1, form->Efface_j},
               {form->Changerlesnoms1, form->Joueurs}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.panel->Name());
    for (TControl* on_board : {form->fin_de_parties, form->Match_nul, form->Learn}) on_board->Show();
    c.item->Click();
    ASSERT_TRUE(c.panel->Visible());
    for (TControl* on_board : {form->fin_de_parties, form->Match_nul, form->Learn})
      EXPECT_TRUE(lies_over(*form, c.panel, on_board)) << on_board->Name();
    c.panel->Hide();
  }
}
