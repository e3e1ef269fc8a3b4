// The new-game dialog: training games, rated matches and their rating update written to
// "points.dat", games between two humans, the reset of the program's rating.
#include "game_record.h"
#include "players_fixture.h"
#include "think.h"

namespace {
struct StopPlay {};

class NewGameTest : public PlayersFixture {
 protected:
  // A rated match from the dialog: the human on the given line (-1 none) under the name,
  // the program with the given colour. The program playing White enters the game loop,
  // which the test stops at once.
  void start_match(int line, const std::string& name, bool program_white) {
    form->Nouveau2Click(form.get());
    if (line >= 0) form->ListBox9->ClickLine(line);
    form->Joueur1->SetText(name);
    (program_white ? form->Tovalune_blanc1 : form->Tovalune_noir1)->Click();
    if (!program_white) return form->BitBtn16->Click();
    Application->MessageHook = [] { throw StopPlay{}; };
    EXPECT_THROW(form->BitBtn16->Click(), StopPlay);
    Application->MessageHook = nullptr;
  }
};

// Each rated result as it reaches "points.dat": the program and the human on their own lines.
TEST_F(NewGameTest, RatedMatchesWriteBothNewRatingsToThePointsFile) {
  enum Ending { kHumanResigns = 6, kComputerLosesOnTime = 5, kDrawOffer = 1 };
  const struct {
    const char* what;
    const char* program_rating;
    int human_line;
    bool program_white;
    int ending;
    const char *program_after, *human_after;
  } cases[] = {
      {"White 1800 loses to Black 2050", "2050", 1, false, kHumanResigns, "2061", "1789"},
      {"Black 1800 loses to White 2050", "2050", 1, true, kHumanResigns, "2062", "1788"},
      {"White 2050 loses to Black 1800", "2050", 1, true, kComputerLosesOnTime, "2026", "1824"},
      {"Black 2050 loses to White 1800", "2050", 1, false, kComputerLosesOnTime, "2028", "1822"},
      {"equal ratings, the human loses as White", "1900", 3, false, kHumanResigns, "1905", "1895"},
      {"equal ratings, the program loses as White", "1900", 3, true, kComputerLosesOnTime, "1895", "1905"},
      {"a draw, White 1800 and Black 2050", "2050", 1, false, kDrawOffer, "2025", "1825"},
      {"a draw, White 1803 and Black 2050", "2050", 2, false, kDrawOffer, "2026", "1827"},
  };
  for (const auto& c : cases) {
    write_players({{"Ardenix", c.program_rating}, {"Paul", "1800"}, {"Lucie", "1803"}, {"Marc", "1900"}});
    white_player_index = black_player_index = 0;
    start_match(c.human_line, lines_of(kPlayersFile)[size_t(c.human_line)], c.program_white);
    ASSERT_EQ(match_state, 1) << c.what;
    ASSERT_EQ(computer_colour, c.program_white ? 0 : 1) << c.what;
    end_game(form.get(), c.ending);
    EXPECT_EQ(match_state, 5) << c.what;
    const auto ratings = lines_of(kRatingsFile);
    ASSERT_EQ(ratings.size(), 4u) << c.what;
    EXPECT_EQ(ratings[0], c.program_after) << c.what;
    EXPECT_EQ(ratings[size_t(c.human_line)], c.human_after) << c.what;
    const char* const untouched[4] = {"", "1800", "1803", "1900"};
    for (int i = 1; i < 4; ++i) {
      if (i != c.human_line) {
        EXPECT_EQ(ratings[size_t(i)], untouched[i]) << c.what;
      }
    }
    EXPECT_EQ(form->ListBox14->Items.Lines(), ratings);
    form->fin_de_parties->Hide();
  }
}

TEST_F(NewGameTest, TheResultPanelShowsBothRatingsBeforeAndAfter) {
  start_match(1, "Paul", false);
  EXPECT_EQ(form->Nom_blanc->Caption(), "Paul");
  EXPECT_EQ(form->Nom_noir->Caption(), "Ardenix");
  EXPECT_STREQ(white_name, "Paul");
  EXPECT_EQ(form->B3D->Caption(), "Paul : ");
  EXPECT_EQ(white_rating, 1800);
  EXPECT_EQ(black_rating, 2050);
  EXPECT_FALSE(form->Arretrflexionparclicsouris1->Enabled());
  form->AbandonClick(form.get());
  EXPECT_EQ(form->Resultat_blanc->Caption(), "Paul passe de 1800 à 1789");
  EXPECT_EQ(form->Resultat_noir->Caption(), "Ardenix passe de 2050 à 2061");
  EXPECT_TRUE(form->fin_de_parties->Visible());
}

// "Inconnu" plays at 1500 whatever his line says; with no line of his own, line 0 receives the
// program's rating and nothing else, whichever colour the program has.
TEST_F(NewGameTest, TheProgramsLineNeverReceivesTheHumansRating) {
  start_match(-1, kUnknownPlayer, true);
  EXPECT_EQ(black_rating, 1500);
  EXPECT_EQ(white_player_index, 0);
  EXPECT_EQ(black_player_index, 0);
  form->AbandonClick(form.get());
  EXPECT_EQ(lines_of(kRatingsFile), (std::vector<std::string>{"2065", "1800", "1803", "1900"}));
  EXPECT_EQ(form->Resultat_noir->Caption(), "Inconnu passe de 1500 à 1485");

  start_match(-1, "Zoé", false);  // a name without a line starts at 1500 too
  EXPECT_EQ(white_rating, 1500);
  EXPECT_EQ(black_rating, 2065);
  end_game(form.get(), 5);
  EXPECT_EQ(lines_of(kRatingsFile), (std::vector<std::string>{"1989", "1800", "1803", "1900"}));
}

TEST_F(NewGameTest, TheHumansLineIsFoundAgainAfterAMatchWithTheOtherColour) {
  start_match(2, "Lucie", false);  // Lucie White
  end_game(form.get(), 1);
  EXPECT_EQ(white_player_index, 2);
  start_match(-1, "Lucie", true);  // no selection: her line as Black is none, so her line as White
  EXPECT_EQ(black_player_index, 2);
  EXPECT_EQ(black_rating, rating_of_line(lines_of(kRatingsFile)[2]));
}

TEST_F(NewGameTest, APlayerNamedLikeTheProgramMakesTheComputerPlayItself) {
  form->Nouveau2Click(form.get());
  form->Joueur0->SetText("Ardenix");
  form->BitBtn15->Click();
  EXPECT_TRUE(form->Ordinateurcontreordinateur1->Checked());
  EXPECT_EQ(match_state, 0);

  start_match(-1, "Ardenix", false);
  EXPECT_TRUE(form->Ordinateurcontreordinateur1->Checked());
  EXPECT_EQ(match_state, 0);  // unrated
  EXPECT_TRUE(form->Arretrflexionparclicsouris1->Checked());
  EXPECT_FALSE(form->Arretrflexionparclicsouris1->Enabled());
}

TEST_F(NewGameTest, ATrainingGameStartsFromTheInitialPosition) {
  set_position({{22, WHITE_MAN}, {1, BLACK_MAN}}, BLACK, 30);
  match_state = 5;
  computer_colour = 0;      // the last game's computer played White
  form->Nouveau2->Click();  // "Nouveau", Ctrl+N
  EXPECT_TRUE(form->Nouvelle_partie->Visible());
  EXPECT_EQ(form->ListBox8->Items.Lines(), lines_of(kPlayersFile));
  EXPECT_EQ(form->ListBox13->Items.Lines(), lines_of(kRatingsFile));
  EXPECT_EQ(form->ListBox1->Items.Count(), 0);
  form->ListBox8->ClickLine(3);
  EXPECT_EQ(form->Joueur0->Text(), "Marc");
  form->BitBtn15->Click();
  EXPECT_FALSE(form->Nouvelle_partie->Visible());
  EXPECT_EQ(game_ply, 0);
  EXPECT_EQ(side_to_move, WHITE);
  EXPECT_EQ(match_state, 0);
  EXPECT_EQ(computer_colour, 1);
  EXPECT_EQ(computer_to_move, 0);
  int white_men = 0;
  for (int sq = 21; sq <= 32; ++sq) white_men += board[sq] == WHITE_MAN;
  EXPECT_EQ(white_men, 12);
  EXPECT_EQ(form->Nom_blanc->Caption(), "Marc");
  EXPECT_EQ(form->N3D->Caption(), "Ardenix : ");
  EXPECT_TRUE(form->Arretrflexionparclicsouris1->Checked());
}

TEST_F(NewGameTest, TheProgramPlayingWhiteTakesTheMoveInANewLoop) {
  time_budget = 2;
  time_limit = 58;
  form->Nouveau2Click(form.get());
  form->Joueur0->SetText("Paul");
  form->Tovalune_blanc->Click();
  Application->MessageHook = [] {
    if (computer_to_move == 0) throw StopPlay{};  // the computer has played its first move
  };
  EXPECT_THROW(form->BitBtn15->Click(), StopPlay);
  EXPECT_EQ(computer_colour, 0);
  EXPECT_EQ(board_flipped, 1);
  EXPECT_EQ(game_ply, 1);
  EXPECT_EQ(form->Nom_blanc->Caption(), "Ardenix");
  EXPECT_STREQ(black_name, "Paul");
}

// The start of the record holds the new game's players and computer colour, so that going back
// there (an analysis ends there, and the game left there is reloaded from it) shows them.
TEST_F(NewGameTest, TheRecordsStartHoldsTheNewGamesPlayers) {
  enum Start { kTrainingBlack, kTrainingWhite, kMatchBlack, kHumans };
  const struct {
    Start start;
    const char *white, *black;
    uint8_t computer;
  } cases[] = {
      {kTrainingBlack, "Paul", "Ardenix", 1},
      {kTrainingWhite, "Ardenix", "Paul", 0},
      {kMatchBlack, "Paul", "Ardenix", 1},
      {kHumans, "Paul", "Lucie", 0},  // no computer: its colour is not looked at
  };
  time_budget = 2;
  time_limit = 58;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.white + std::string(" / ") + c.black);
    set_player_names(form.get(), "Ancien", "Autre");  // the last game's
    computer_colour = c.computer == 1 ? 0 : 1;
    form->Nouveau2Click(form.get());
    if (c.start == kMatchBlack) {
      start_match(1, "Paul", false);
    } else if (c.start == kHumans) {
      form->Joueur2->SetText("Paul");
      form->Joueur3->SetText("Lucie");
      form->BitBtn17->Click();
    } else {
      form->Joueur0->SetText("Paul");
      (c.start == kTrainingWhite ? form->Tovalune_blanc : form->Tovalune_noir)->Click();
      Application->MessageHook = [] {
        if (computer_to_move == 0) throw StopPlay{};  // the computer has played its first move
      };
      if (c.start == kTrainingWhite) EXPECT_THROW(form->BitBtn15->Click(), StopPlay);
      else form->BitBtn15->Click();
      Application->MessageHook = nullptr;
    }
    EXPECT_STREQ(game_record[0].white_name, c.white);
    EXPECT_STREQ(game_record[0].black_name, c.black);
    if (c.start != kHumans) {
      EXPECT_EQ(game_record[0].computer_colour, c.computer);
    }
    game_ply = 0;
    restore_position();
    EXPECT_STREQ(white_name, c.white);
    EXPECT_STREQ(black_name, c.black);
  }
}

TEST_F(NewGameTest, TwoHumansNeedTwoDifferentNamesAndNeitherIsTheProgram) {
  const struct {
    const char *white, *black;
    int white_line, black_line;
    bool accepted;
  } cases[] = {
      {"", "Lucie", -1, -1, false},      {"Paul", "", -1, -1, false},      {"Paul", "Paul", -1, -1, false},
      {"Ardenix", "Paul", 0, 1, false},  {"Paul", "Ardenix", 1, 0, false}, {"Paul", "Lucie", 1, 2, true},
      {"Ardenix", "Paul", -1, -1, true},  // typed, not chosen from the list
  };
  for (const auto& c : cases) {
    form->Nouveau2Click(form.get());
    if (c.white_line >= 0) form->ListBox10->ClickLine(c.white_line);
    if (c.black_line >= 0) form->ListBox11->ClickLine(c.black_line);
    form->Joueur2->SetText(c.white);
    form->Joueur3->SetText(c.black);
    form->Humaincontrehumain1->SetChecked(false);
    form->BitBtn17->Click();
    EXPECT_EQ(!form->Nouvelle_partie->Visible(), c.accepted) << c.white << " / " << c.black;
    EXPECT_EQ(form->Humaincontrehumain1->Checked(), c.accepted);
    if (!c.accepted) continue;
    EXPECT_EQ(vs_computer, 0);
    EXPECT_EQ(form->Nom_blanc->Caption(), c.white);
    EXPECT_EQ(form->N3D->Caption(), std::string(c.black) + " : ");
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(NewGameTest, AResetOfTheProgramsRatingIsUndoneByReopeningTheDialog) {
  write_players({{"Ardenix", "2300"}, {"Paul", "1800"}});
  form->Nouveau2Click(form.get());
  form->RamenerTovalune->Click();
  for (TListBox* l : {form->ListBox12, form->ListBox13, form->ListBox14}) EXPECT_EQ(l->Items[0], "2050");
  EXPECT_EQ(form->Joueur1->Text(), "");
  EXPECT_EQ(lines_of(kRatingsFile)[0], "2300");
  form->BitBtn16->Click();  // an empty name starts nothing
  EXPECT_TRUE(form->Nouvelle_partie->Visible());
  form->BitBtn18->Click();
  form->Nouveau2Click(form.get());
  EXPECT_EQ(form->ListBox12->Items[0], "2300");

  form->RamenerTovalune->Click();  // a match from the same opening starts from the reset
  form->ListBox9->ClickLine(1);
  form->Joueur1->SetText("Paul");
  form->BitBtn16->Click();
  EXPECT_EQ(black_rating, 2050);
  form->AbandonClick(form.get());
  EXPECT_EQ(lines_of(kRatingsFile), (std::vector<std::string>{"2061", "1789"}));
}

TEST_F(NewGameTest, AMissingFileShowsOneMessageAndChangesNothing) {
  form->Nouveau2Click(form.get());
  std::filesystem::remove(dir / "points.dat");
  form->ListBox9->ClickLine(1);
  form->Nouveau2Click(form.get());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("points.dat"), std::string::npos);
  EXPECT_EQ(form->ListBox14->Items.Count(), 4);  // the lists keep their contents
  form->Joueur1->SetText("Paul");
  form->BitBtn16->Click();  // no rated match from lists the files did not give
  EXPECT_EQ(match_state, 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "points.dat"));

  form->Match21Click(form.get());
  form->Joueur->SetText("Zoé");
  form->BitBtn22->Click();
  EXPECT_EQ(boxes.size(), 3u);
  EXPECT_EQ(lines_of(kPlayersFile).size(), 4u);
}

}  // namespace
