// The pages of the new-game dialog and the players' panels: no control lies over another.
#include "game_fixture.h"

namespace {

bool overlap(const TControl* a, const TControl* b) {
  return a->Left() < b->Left() + b->Width() && b->Left() < a->Left() + a->Width() &&
         a->Top() < b->Top() + b->Height() && b->Top() < a->Top() + a->Height();
}

// "page: first / second" for every pair of controls of a page or panel that overlap.
std::vector<std::string> overlaps(const TWinControl* page) {
  std::vector<std::string> found;
  const auto& c = page->Controls();
  for (size_t i = 0; i < c.size(); ++i)
    for (size_t j = i + 1; j < c.size(); ++j)
      if (overlap(c[i], c[j])) found.push_back(page->Name() + ": " + c[i]->Name() + " / " + c[j]->Name());
  return found;
}

}  // namespace

TEST_F(GameTest, DialogControlsDoNotOverlap) {
  start_up();
  for (const TWinControl* page : std::initializer_list<const TWinControl*>{
           form->Entrainement, form->Match1, form->Humain, form->Nouveau_joueur, form->Efface_j, form->Joueurs}) {
    EXPECT_TRUE(overlaps(page).empty()) << testing::PrintToString(overlaps(page));
  }
}
