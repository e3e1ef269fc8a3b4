// Texts built at run time follow the checked language item, or stay French where the game has
// them in French only.
#include "analysis.h"
#include "caption_table.h"
#include "play_fixture.h"
#include "think.h"

namespace {

using lang::kDutch, lang::kEnglish, lang::kFrench, lang::kItalian, lang::kLanguageCount, lang::kPortuguese,
    lang::kSpanish;

// Thrown from the message hook to get out of run_game_loop. It carries no data, since its type
// alone tells EXPECT_THROW that the loop ended this way.
struct StopLoop {};

class RuntimeTextTest : public PlayTest {
 protected:
  // The hook is cleared before the base class takes the form down, so that messages handled from
  // then on cannot throw.
  void TearDown() override {
    Application->MessageHook = nullptr;
    PlayTest::TearDown();
  }
  // One turn of the game loop: it writes the mode caption before it handles messages.
  void one_loop_turn() {
    // The hook is called when the loop comes to its messages, by which time the caption has been
    // written. Throwing there gives exactly the part of the turn that the test needs.
    Application->MessageHook = [] { throw StopLoop{}; };
    EXPECT_THROW(run_game_loop(form.get()), StopLoop);
    // Messages handled outside EXPECT_THROW would otherwise throw StopLoop with nothing to catch
    // it.
    Application->MessageHook = nullptr;
  }
};

// Indexed by language number, as are the tables of expected texts below, so the order has to be
// that of the lang constants.
const char* const names[kLanguageCount] = {"French", "English", "Dutch", "Portuguese", "Spanish", "Italian"};

TEST_F(RuntimeTextTest, TheTrainingCaptionFollowsTheLanguage) {
  const char* expected[kLanguageCount] = {"Entraînement", "Training", "Training", "Treino", "Entrenamiento",
                                          "Allenamento"};
  for (int l = 0; l < kLanguageCount; ++l) {
    form->language_command(l);
    // Emptied in each round because English and Dutch share the word "Training": a caption left
    // from the English round would pass for the Dutch one.
    form->Panel11->SetCaption("");
    one_loop_turn();
    EXPECT_EQ(form->Panel11->Caption(), expected[l]) << names[l];
  }
}

TEST_F(RuntimeTextTest, FlippingTheBoardWritesTheDirectionInTheLanguage) {
  const char* flipped[kLanguageCount] = {"Blancs:Haut->Bas",   "White:Up->Down",    "Wit:Boven->Beneden",
                                         "Br.:Acima->Embaixo", "Bl.:Arriba->Abajo", "Bianco:Su->Giù"};
  const char* normal[kLanguageCount] = {"Blancs:Bas->Haut",   "White:Down->Up",    "Wit:Beneden->Boven",
                                        "Br.:Embaixo->Acima", "Bl.:Abajo->Arriba", "Bianco:Giù->Su"};
  for (int l = 0; l < kLanguageCount; ++l) {
    form->language_command(l);
    form->Inverser(form.get());
    EXPECT_EQ(form->Bas_Haut->Caption(), flipped[l]) << names[l];
    // The second flip checks the other text and also turns the board back, so each language starts
    // from the same direction.
    form->Inverser(form.get());
    EXPECT_EQ(form->Bas_Haut->Caption(), normal[l]) << names[l];
  }
}

TEST_F(RuntimeTextTest, TheComputersColourIsWrittenInTheLanguage) {
  const char* black[kLanguageCount] = {"Ordinateur noir",   "Computer black",   "Computer zwart",
                                       "Computador pretas", "Ordenador negras", "Calcolatore nero"};
  time_budget = 2;  // level 1: a short search
  time_limit = 58;
  for (int l = 0; l < kLanguageCount; ++l) {
    form->language_command(l);
    // The computer's move changes the board and the side to move, so each language needs the
    // position again. One man a side keeps the search small.
    set_position({{22, WHITE_MAN}, {1, BLACK_MAN}}, BLACK, 1);  // Black has moves, the computer plays them
    play_computer_move(form.get());
    EXPECT_EQ(form->Couleurordi->Caption(), black[l]) << names[l];
  }
}

TEST_F(RuntimeTextTest, TheSetUpTogglesTurnOverInTheLanguage) {
  const char* computer_to_move[kLanguageCount] = {"Ordinateur joue",  "Computer's turn",  "Computer aan zet",
                                                  "Computador joga",  "Ordenador juegue", "Tocca al calcolatore"};
  const char* computer_white[kLanguageCount] = {"Ordinateur blanc",   "Computer white",    "Computer wit",
                                                "Computador brancas", "Ordenador blancas", "Calcolatore blanco"};
  for (int l = 0; l < kLanguageCount; ++l) {
    form->language_command(l);
    // The last round left the computer's text on the button. Starting each round from the player's
    // text, in the new language, makes the toggle turn the same way every time.
    form->Couleurjoue->SetCaption(lang::text(lang::Text::PlayerToMove, l));
    form->Couleur_joue(form.get());
    EXPECT_EQ(form->Couleurjoue->Caption(), computer_to_move[l]) << names[l];
    // The same holds for the colour: each round starts at black and must end at white.
    form->Couleurordi->SetCaption(lang::text(lang::Text::ComputerPlaysBlack, l));
    form->Change_couleur(form.get());
    EXPECT_EQ(form->Couleurordi->Caption(), computer_white[l]) << names[l];
  }
}

// The analysis report has French, Portuguese and Spanish lines, English ones for the others; its
// note and legend have French, Portuguese and English.
TEST_F(RuntimeTextTest, TheAnalysisReportFollowsTheLanguage) {
  TForm4 analysis;
  // The header is written to the window that the global Form4 points to. It points to this local
  // form for the test and is set back to null before the form goes out of scope.
  Form4 = &analysis;
  const struct {
    int language;
    ReportLanguage report;
  } cases[] = {{kFrench, ReportLanguage::French},   {kEnglish, ReportLanguage::English},
               {kDutch, ReportLanguage::English},   {kPortuguese, ReportLanguage::Portuguese},
               {kSpanish, ReportLanguage::Spanish}, {kItalian, ReportLanguage::English}};
  for (const auto& c : cases) {
    form->language_command(c.language);
    EXPECT_EQ(report_language(form.get()), c.report) << names[c.language];
    // Without the clearing, the lines of the earlier languages would add up and the count of 2
    // would hold in the first round only.
    analysis.ListBox1->Items.Clear();
    write_analysis_header(form.get());
    ASSERT_EQ(analysis.ListBox1->Items.Count(), 2);
    EXPECT_EQ(analysis.ListBox1->Items[1], report_note(c.report)) << names[c.language];
  }
  // One side is made a std::string so that the texts are compared, not two pointers. If the two
  // notes were alike, the checks in the loop could not tell the languages apart.
  EXPECT_NE(std::string(report_note(ReportLanguage::French)), report_note(ReportLanguage::English));
  Form4 = nullptr;
}

// The boxes that say what failed with a file speak the language in force.
TEST_F(RuntimeTextTest, FileFailuresAreToldInTheLanguage) {
  std::vector<std::string> lines;
  for (int l : {kEnglish, kFrench}) {
    form->language_command(l);
    // The whole list is compared below, so it has to hold this round's box alone; a second box for
    // the same failure would also show.
    boxes.clear();
    EXPECT_FALSE(read_players_file("no_such_players.dat", lines));
    EXPECT_EQ(boxes, std::vector<std::string>{l == kEnglish
                                                   ? "Error: The file no_such_players.dat is missing or unreadable."
                                                   : "Erreur: Le fichier no_such_players.dat est absent ou illisible."});
  }
}

// The game-end messages exist in French only.
TEST_F(RuntimeTextTest, GameEndMessagesStayFrench) {
  for (int l : {kEnglish, kItalian}) {
    form->language_command(l);
    // Result 1 is the draw, and its French text is expected under both languages.
    end_game(form.get(), 1);
    EXPECT_EQ(form->qui_gagne->Caption(), "Match nul !") << names[l];
  }
}

}  // namespace
