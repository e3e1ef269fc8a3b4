// What the menus offer does something the user sees: the panels that commands show are not
// hidden under the introduction.
#include <algorithm>

#include "game_fixture.h"

namespace {

// Whether a lies over b among the window's controls.
bool lies_over(const TForm1& form, const TControl* a, const TControl* b) {
  const auto& c = form.Controls();
  const auto ia = std::find(c.begin(), c.end(), a), ib = std::find(c.begin(), c.end(), b);
  return ia != c.end() && ib != c.end() && ia > ib;
}

}  // namespace

// The help menu is the one menu of the introduction; its about panel shows over it.
TEST_F(GameTest, AboutPanelShowsOverTheIntroduction) {
  ASSERT_TRUE(form->Intro && form->Intro->Visible());
  form->Apropos1->Click();
  EXPECT_TRUE(form->Panel8->Visible());
  EXPECT_TRUE(lies_over(*form, form->Panel8, form->Intro));
  form->BitBtn6->Click();
  EXPECT_FALSE(form->Panel8->Visible());
}
