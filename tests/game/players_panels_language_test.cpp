// The players' panels speak the checked language, their name labels included.
#include "players_fixture.h"

namespace {

std::string label_of(TWinControl* panel, const std::string& name) {
  for (TControl* c : panel->Controls())
    if (c->Name() == name) return c->Caption();
  return "<none>";
}

}  // namespace

TEST_F(PlayersFixture, PanelLabelsFollowTheCheckedLanguage) {
  const struct {
    int language;
    const char *new_player, *to_delete, *white, *black;
  } cases[] = {
      {1, "New player's name:", "Player to delete:", "White:", "Black:"},
      {4, "Nombre del nuevo jugador:", "Jugador a borrar:", "Blancas:", "Negras:"},
      {0, "Nom du nouveau joueur :", "Joueur à effacer :", "Blancs :", "Noirs :"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    // The language is set before the panels open, and French comes last, so its captions must
    // replace Spanish ones.
    form->apply_language(c.language);
    form->Match21->Click();
    EXPECT_EQ(label_of(form->Nouveau_joueur, "Label_joueur"), c.new_player);
    form->Effacerunjoueur1->Click();
    EXPECT_EQ(label_of(form->Efface_j, "Label_efface"), c.to_delete);
    form->Changerlesnoms1->Click();
    EXPECT_EQ(label_of(form->Joueurs, "Label_blancs"), c.white);
    EXPECT_EQ(label_of(form->Joueurs, "Label_noirs"), c.black);
  }
}
