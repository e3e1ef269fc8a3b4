// The players' panels: a new player, deleting a player, renaming the two players.
#include "game_record.h"
#include "players_fixture.h"

namespace {

using PlayersTest = PlayersFixture;

TEST_F(PlayersTest, ANewPlayerIsAddedToBothFilesWithHisStartingRating) {
  form->Match21Click(form.get());
  EXPECT_TRUE(form->Nouveau_joueur->Visible());
  form->BitBtn22->Click();  // no name: nothing
  EXPECT_TRUE(form->Nouveau_joueur->Visible());
  form->Joueur->SetText("Élodie Beaumont-Ferrière");
  form->K1600->Click();
  form->BitBtn22->Click();
  EXPECT_FALSE(form->Nouveau_joueur->Visible());
  EXPECT_EQ(form->Joueur->Text(), "");
  // É takes two bytes in UTF-8: Élodie is 7 bytes, the space 1, Beaumont 8, the hyphen 1 and "Fe"
  // 2, which makes 19 bytes for 18 characters.
  EXPECT_EQ(lines_of(kPlayersFile).back(), "Élodie Beaumont-Fe");  // 19 bytes at most, whole characters
  EXPECT_EQ(lines_of(kRatingsFile).back(), "1600");
  // Read in binary because the CR LF line ends are part of what is compared, and text mode on
  // Windows would turn each into a single newline.
  std::ifstream in(dir / "points.dat", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "2050\r\n1800\r\n1803\r\n1900\r\n1600\r\n");

  write_players({{"Ardenix", "2050"}, {"Paul", "1800"}});
  std::ofstream(dir / "points.dat", std::ios::binary) << "2050\r\n";  // shorter than the names
  form->Match21Click(form.get());
  form->Joueur->SetText("Marc");
  form->K1700->Click();
  form->BitBtn22->Click();
  EXPECT_EQ(lines_of(kRatingsFile), (std::vector<std::string>{"2050", "1500", "1700"}));
}

TEST_F(PlayersTest, DeletingAPlayerRemovesHisLineFromBothFilesButNeverTheProgramsLine) {
  form->Effacerunjoueur1Click(form.get());
  EXPECT_TRUE(form->Efface_j->Visible());
  form->BitBtn20->Click();  // nothing selected
  form->ListBox15->ClickLine(0);
  EXPECT_EQ(form->joueur_efface->Text(), "Ardenix");
  form->BitBtn20->Click();  // the program
  EXPECT_TRUE(form->Efface_j->Visible());
  EXPECT_EQ(lines_of(kPlayersFile).size(), 4u);
  EXPECT_EQ(lines_of(kRatingsFile).size(), 4u);

  form->ListBox15->ClickLine(2);
  EXPECT_EQ(form->joueur_efface->Text(), "Lucie");
  form->BitBtn20->Click();
  EXPECT_FALSE(form->Efface_j->Visible());
  EXPECT_EQ(lines_of(kPlayersFile), (std::vector<std::string>{"Ardenix", "Paul", "Marc"}));
  EXPECT_EQ(lines_of(kRatingsFile), (std::vector<std::string>{"2050", "1800", "1900"}));

  std::ofstream(dir / "points.dat", std::ios::binary) << "2050\r\n";  // shorter than the names
  form->Effacerunjoueur1Click(form.get());
  form->ListBox15->ClickLine(2);
  form->BitBtn20->Click();
  EXPECT_EQ(lines_of(kPlayersFile), (std::vector<std::string>{"Ardenix", "Paul"}));
  EXPECT_EQ(lines_of(kRatingsFile), std::vector<std::string>{"2050"});
}

TEST_F(PlayersTest, RenamingThePlayersChangesTheLabelsTheNamesAndTheRecordEntry) {
  // The new names go into the record entry of the current ply, and a ply other than 0 shows that
  // the index is followed.
  game_ply = 4;
  form->Changerlesnoms1Click(form.get());
  EXPECT_TRUE(form->Joueurs->Visible());
  EXPECT_EQ(form->Edit2->Text(), form->Nom_blanc->Caption());
  form->Edit2->SetText("Anne-Sophie de la Tour");
  // An empty name is accepted here, while the panel for a new player ignores it.
  form->Edit3->SetText("");
  form->OKjoueurClick(form.get());
  EXPECT_FALSE(form->Joueurs->Visible());
  EXPECT_EQ(form->Nom_blanc->Caption(), "Anne-Sophie de la T");
  // The name is cut to 19 bytes first and " : " is added afterwards, so the caption may be longer
  // than the stored name.
  EXPECT_EQ(form->B3D->Caption(), "Anne-Sophie de la T : ");
  EXPECT_EQ(form->Nom_noir->Caption(), "");
  EXPECT_STREQ(white_name, "Anne-Sophie de la T");
  EXPECT_STREQ(game_record[4].white_name, "Anne-Sophie de la T");
  EXPECT_STREQ(game_record[4].black_name, "");

  form->Changerlesnoms1Click(form.get());
  form->Edit2->SetText("Nobody");
  form->Cancel_joueurs->Click();
  EXPECT_FALSE(form->Joueurs->Visible());
  EXPECT_STREQ(white_name, "Anne-Sophie de la T");
}

TEST_F(PlayersTest, APanelWhoseFileIsMissingSaysSoOnceAndAddsNothing) {
  std::filesystem::remove(dir / "points.dat");
  form->Match21Click(form.get());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("points.dat"), std::string::npos);
  EXPECT_TRUE(form->Nouveau_joueur->Visible());
  form->Joueur->SetText("Zoé");
  form->BitBtn22->Click();
  // One box came from opening the panel, the second from trying to add Zoé.
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_EQ(lines_of(kPlayersFile).size(), 4u);
  EXPECT_FALSE(std::filesystem::exists(dir / "points.dat"));

  form->Effacerunjoueur1Click(form.get());
  form->ListBox15->ClickLine(1);
  form->BitBtn20->Click();
  EXPECT_EQ(boxes.size(), 3u);
  EXPECT_EQ(lines_of(kPlayersFile).size(), 4u) << "no name goes without its rating";
}

// The update writes each side's new rating to its line; the program's line 0 takes the
// program's rating only, also when the human's line resolved to 0.
TEST_F(PlayersTest, TheRatingUpdateWritesEachSidesLineButLineZeroOnlyForTheProgram) {
  const struct {
    int32_t white_line, black_line;
    uint8_t program_side;
    std::vector<std::string> written;
  } cases[] = {
      {2, 0, BLACK, {"2061", "1800", "1789", "1900"}},
      {0, 0, BLACK, {"2061", "1800", "1803", "1900"}},
      {0, 0, WHITE, {"1789", "1800", "1803", "1900"}},
      {0, 3, WHITE, {"1789", "1800", "1803", "2061"}},
      {-1, 1, WHITE, {"2050", "2061", "1803", "1900"}},
      {6, 0, BLACK, {"2061", "1800", "1803", "1900", "1500", "1500", "1789"}},  // a short list grows
  };
  for (const auto& c : cases) {
    // The file follows from this list and not from its own old content, so resetting the list is
    // enough to start each row afresh.
    form->ListBox14->Items.Assign({"2050", "1800", "1803", "1900"});
    white_player_index = c.white_line;
    black_player_index = c.black_line;
    rated_program_side = c.program_side;
    white_rating = 1800;
    black_rating = 2050;
    form->Nom_blanc->SetCaption("Paul");
    form->Nom_noir->SetCaption("Ardenix");
    match_state = 1;
    rating_update(form.get(), 0);  // White lost
    EXPECT_EQ(match_state, 5);
    EXPECT_EQ(lines_of(kRatingsFile), c.written) << c.white_line << " " << c.black_line;
    EXPECT_EQ(form->ListBox14->Items.Lines(), c.written);
    // Both changes are announced even in the rows where one of the ratings is not written.
    EXPECT_EQ(form->Resultat_blanc->Caption(), "Paul passe de 1800 à 1789");
    EXPECT_EQ(form->Resultat_noir->Caption(), "Ardenix passe de 2050 à 2061");
  }
}

}  // namespace
