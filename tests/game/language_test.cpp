// The six interface languages: the caption table, the language commands, the activation
// handler and the help files of each language.
#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "caption_table.h"
#include "dialogs.h"
#include "game_fixture.h"
#include "game_record.h"
#include "intro_texts.h"

namespace {

using lang::kDutch, lang::kEnglish, lang::kFrench, lang::kItalian, lang::kLanguageCount, lang::kPortuguese,
    lang::kSpanish;

// Adds the fourth window and the Form1 and Form4 globals to the game fixture. The tests switch
// language through the caption table alone, through language_command, or through a button, menu
// item or activation, and then read the texts back from the windows. The current language lives in
// the global ui_language, outside the fixture, so a test that depends on the starting language
// sets it itself.
class LanguageTest : public GameTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because form, which Form1 is pointed at below, belongs to the
    // base fixture.
    GameTest::SetUp();
    form4 = std::make_unique<TForm4>();
    Form4 = form4.get();
    Form1 = form.get();
  }
  void TearDown() override {
    // The hook set in EachLanguageOpensItsGuideAndRules holds a reference to a vector local to
    // that test, so it must not outlive the test body.
    Application->HelpHook = nullptr;
    // The global is cleared before its window is destroyed, so it never points at a deleted form.
    Form4 = nullptr;
    form4.reset();
    GameTest::TearDown();
  }
  // Hands out plain pointers; the fixture keeps ownership, so the result must not be used after
  // TearDown.
  CaptionForms forms() const { return {form.get(), form2.get(), form3.get(), form4.get()}; }
  // Every text the table writes, as the windows show it now.
  std::vector<std::string> shown_texts() const {
    std::vector<std::string> texts;
    // The texts follow the order of the table's rows, so two snapshots can be compared as whole
    // vectors. Which lookup finds something depends on the row, and a null result adds no entry.
    for (const CaptionRow& row : caption_table()) {
      if (TMenuItem* m = caption_menu_item(forms(), row)) texts.push_back(m->Caption());
      if (TControl* c = caption_control(forms(), row)) texts.push_back(c->Text());
    }
    return texts;
  }
  // The first activation with a last game that stores `language`.
  void activate_with_stored(uint8_t language) {
    // The file has to be on disk before Activate, since the first activation takes the language
    // from it. The language is the last argument; the rest describes a short game with the single
    // move 22-18.
    write_game("last32.dam", {"22-18"}, 1, 5, language);
    form->Activate();
  }
  // Owns the window; the global Form4 is only a second pointer to it.
  std::unique_ptr<TForm4> form4;
};

// Indexed by the language constants, so the order here has to match their values. It serves the
// failure messages only.
const char* const language_names[kLanguageCount] = {"French", "English", "Dutch", "Portuguese", "Spanish", "Italian"};

// Checks the table in both directions: each row must lead to a real menu item or control, and the
// row counts must match, so a row added or dropped also fails.
TEST_F(LanguageTest, EveryRowHasSixTextsAndNamesAControlThatExists) {
  std::map<std::string, int> rows_by_window;
  for (const CaptionRow& row : caption_table()) {
    const std::string where = std::string(row.form) + "." + row.control;
    ++rows_by_window[std::string(row.form) + (row.kind == CaptionKind::menu ? " menu" : " controls")];
    for (int l = 0; l < kLanguageCount; ++l) {
      // The Dutch text of Form1.Label29 is the one empty cell. Comparing emptiness with this flag
      // fails both for a gap elsewhere and for a text filled in here.
      const bool dutch_label29 = where == "Form1.Label29" && l == kDutch;
      EXPECT_EQ(std::string(row.text[size_t(l)]).empty(), dutch_label29) << where << " in " << language_names[l];
    }
    if (row.kind == CaptionKind::menu) EXPECT_NE(caption_menu_item(forms(), row), nullptr) << where;
    else EXPECT_NE(caption_control(forms(), row), nullptr) << where;
  }
  // The counts add up to 165 rows. Comparing whole maps also catches a row under an unexpected
  // window or kind, which would appear as an extra key. A deliberate change to the table has to be
  // repeated here.
  EXPECT_EQ(rows_by_window, (std::map<std::string, int>{{"Form1 menu", 83},
                                                         {"Form1 controls", 66},
                                                         {"Form2 controls", 6},
                                                         {"Form3 controls", 6},
                                                         {"Form4 controls", 4}}));
}

TEST_F(LanguageTest, TheTablesGivenRowsAreWrittenAsTheyStand) {
  // Some expected texts are not in the language of their column, such as the French text of Joue
  // under Italian. They pin the table's exact wording, down to the leading space of the Portuguese
  // Zut.
  const struct {
    const char* control;
    int language;
    const char* text;
  } cases[] = {
      {"Fichier1", kDutch, "Bestand"},
      {"Affichage1", kSpanish, "Tableros"},
      {"Ouvertures1", kItalian, "Parametrizzazioni"},
      {"Apprentissage1", kPortuguese, "Auto-learn"},
      {"Damier3D9", kSpanish, "Nature morte à la règle du jeu"},
      {"Niveau081", kItalian, "8 : Gran Maestro Internazionale"},
      {"Guide1", kDutch, "Dokumentatie (alleen in het English)"},
      {"Joue", kItalian, "Arrêter le calcul"},
      {"Label29", kDutch, ""},
      {"Label30", kDutch, "Meerslag"},
      {"Zut", kPortuguese, " Ops! este lance não é o que eu queria jogar."},
      {"Zut", kSpanish, "¡Caramba! no es la jugada que quería hacer."},
      {"Label13", kEnglish, "Ardenix asks for draw"},
  };
  for (const auto& c : cases) {
    apply_caption_column(c.language, forms());
    // A name is looked up as a menu item first and as a control second. Each name in the list must
    // be one of the two, because the control is dereferenced when no menu item is found.
    TMenuItem* m = form->Menu()->Find(c.control);
    TControl* ctl = form->FindControl(c.control);
    EXPECT_EQ(m ? m->Caption() : ctl->Text(), c.text) << c.control << " in " << language_names[c.language];
  }
}

TEST_F(LanguageTest, EachLanguageReachesAllFourWindows) {
  // Button6 selects English and Button5 French. Going back to French afterwards shows that the
  // texts can be replaced again and not just once.
  form->Button6Click(form.get());
  EXPECT_EQ(form->Fichier1->Caption(), "File");
  EXPECT_EQ(form->Nom_blancs->Text(), "White");
  EXPECT_EQ(form2->Fiche_Ouvertures->Text(), "Openings (White)");
  EXPECT_EQ(form3->Fiche_Ouvertures->Text(), "Openings (Black)");
  EXPECT_EQ(form4->BitBtn4->Text(), "End analysis");
  form->Button5Click(form.get());
  EXPECT_EQ(form4->BitBtn1->Text(), "Suivant");
  EXPECT_EQ(form->Fichier1->Caption(), "Fichier");
}

// A toggle keeps the state the user set: only its text changes language.
TEST_F(LanguageTest, TogglesKeepTheirStateAcrossLanguages) {
  // Each case puts the text of one state on show in one language and gives the text of the same
  // state in another. For example, "Ordenador blancas" in Spanish must become "Ordinateur blanc"
  // in French. A text the table does not know, even one that differs only in a capital, must stay
  // untouched.
  const struct {
    int from;
    const char* control;
    const char* shown;
    int to;
    const char* expected;
  } cases[] = {
      {kSpanish, "Couleurordi", "Ordenador blancas", kFrench, "Ordinateur blanc"},
      {kItalian, "Couleurordi", "Calcolatore blanco", kEnglish, "Computer white"},
      {kSpanish, "Bas_Haut", "Bl.:Abajo->Arriba", kPortuguese, "Br.:Embaixo->Acima"},
      {kPortuguese, "Bas_Haut", "Br.:Embaixo->Acima", kSpanish, "Bl.:Abajo->Arriba"},
      {kFrench, "Bas_Haut", "Blancs:Haut->Bas", kItalian, "Bianco:Su->Giù"},
      {kDutch, "Couleurjoue", "Computer aan zet", kPortuguese, "Computador joga"},
      {kFrench, "Couleurjoue", "Joueur joue", kEnglish, "Player's turn"},
      {kEnglish, "Couleurordi", "Text of no language", kFrench, "Text of no language"},
      {kFrench, "Couleurordi", "ordinateur blanc", kEnglish, "ordinateur blanc"},  // the case counts
  };
  for (const auto& c : cases) {
    // The starting column is applied before the toggle's text is set, because applying it
    // afterwards could overwrite the state under test.
    apply_caption_column(c.from, forms());
    TControl* toggle = form->FindControl(c.control);
    toggle->SetText(c.shown);
    apply_caption_column(c.to, forms());
    EXPECT_EQ(toggle->Text(), c.expected) << c.shown << " to " << language_names[c.to];
  }
}

TEST_F(LanguageTest, ApplyingTheLanguageShownChangesNothing) {
  for (int l = 0; l < kLanguageCount; ++l) {
    // The first command brings the language on show; only the second, identical one is under test.
    // It would catch a toggle or caption that is altered when its own language is applied again.
    form->language_command(l);
    const std::vector<std::string> before = shown_texts();
    const std::string caption = form->Caption();
    form->language_command(l);
    EXPECT_EQ(shown_texts(), before) << language_names[l];
    EXPECT_EQ(form->Caption(), caption);
  }
}

TEST_F(LanguageTest, TheFourStyleNamesReadTheSameInEveryLanguage) {
  for (int l = 0; l < kLanguageCount; ++l) {
    form->language_command(l);
    // Each style name stands in two places, on a menu item and on a label, and both have to keep
    // it.
    EXPECT_EQ(form->Damier3D4->Caption(), "Copacabana");
    EXPECT_EQ(form->Damier3D5->Caption(), "Ipanema");
    EXPECT_EQ(form->Damier3D6->Caption(), "Inferno");
    EXPECT_EQ(form->Damier3D8->Caption(), "Salvador da Bahia");
    EXPECT_EQ(form->Label67->Caption(), "Copacabana");
    EXPECT_EQ(form->Label68->Caption(), "Ipanema");
    EXPECT_EQ(form->Label71->Caption(), "Inferno");
    EXPECT_EQ(form->Label73->Caption(), "Salvador da Bahia");
  }
}

TEST_F(LanguageTest, ALanguageCommandChecksOneItemAndWritesTheIntroduction) {
  form->Button1AClick(form.get());
  EXPECT_EQ(ui_language, kItalian);
  EXPECT_EQ(form->checked_language(), kItalian);
  // Goes through the whole list, so it proves that the other items are unchecked as well as that
  // the Italian one is checked.
  for (TMenuItem* m : form->language_items()) EXPECT_EQ(m->Checked(), m == form->Italiano1);
  EXPECT_EQ(form->Caption(), "Ardenix 3D, il gioco");
  EXPECT_EQ(form->Damier2d->Caption(), "2D bord");
  EXPECT_EQ(form->Label36->Caption(), "Classico");
  EXPECT_EQ(form->Label25->Caption(), "Per cambiare :");
  EXPECT_EQ(form->Label11->Caption(), intro_texts(kItalian).credit_line);
  EXPECT_EQ(form->Label3->Caption(), "ARDENIX 3D");
  form->Button6Click(form.get());
  // Label11 shows the credit line in Italian but a rule of 58 hyphens in English, so the switch
  // has to replace it and not leave the Italian line standing.
  EXPECT_EQ(form->Label11->Caption(), std::string(58, '-'));
  EXPECT_EQ(form->Label72->Caption(), "DeLuxe++");
}

TEST_F(LanguageTest, IntroButtonsSelectTheLanguageTheirCaptionNames) {
  for (TButton* b : {form->Button5, form->Button6, form->Button7, form->Button8, form->Button2, form->Button1A}) {
    b->Click();
    // Ties each button to a language through its own caption, not its position in the list. The
    // lookup uses at(), which throws on a caption outside these six, so a changed spelling or
    // accent fails the test.
    const std::map<std::string, int> named = {{"Français", kFrench},      {"English", kEnglish},
                                              {"Nederlands", kDutch},     {"Portugues", kPortuguese},
                                              {"Español", kSpanish},      {"Italiano", kItalian}};
    EXPECT_EQ(ui_language, named.at(b->Caption())) << b->Name();
    EXPECT_EQ(form->checked_language(), named.at(b->Caption())) << b->Name();
  }
  form->Button8->Click();
  EXPECT_EQ(form->Caption(), "Ardenix 3D, o jogo");
  form->Button2->Click();
  EXPECT_EQ(form->Caption(), "Ardenix 3D, el juego");
  EXPECT_EQ(form->Fichier1->Caption(), "Archivo");
}

TEST_F(LanguageTest, MenuItemsRunTheLanguageCommands) {
  // Click goes through the handler attached to the menu item, so this also covers the wiring that
  // a direct call to language_command would bypass.
  form->English1->Click();
  EXPECT_EQ(form->Caption(), "Ardenix 3D, the game");
  EXPECT_EQ(form->Damier2d->Caption(), "2D board");
  EXPECT_EQ(form->Edition1->Caption(), "Edit");
  form->Portugues1->Click();
  EXPECT_EQ(form->checked_language(), kPortuguese);
  EXPECT_EQ(form->Aide1->Caption(), "Ajuda");
}

TEST_F(LanguageTest, FirstActivationWithSpanishStoredStaysSpanish) {
  activate_with_stored(kSpanish);
  // No message is expected because the last game was there to be read; compare the test with a
  // missing last game.
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(form->Espanol1->Checked());
  EXPECT_EQ(form->checked_language(), kSpanish);
  EXPECT_EQ(form->Caption(), "Ardenix 3D, el juego");
  EXPECT_EQ(form->Fichier1->Caption(), "Archivo");
  EXPECT_EQ(form->Label36->Caption(), "Clásico");
  EXPECT_EQ(form->Label8->Caption(), intro_texts(kSpanish).hints[0]);
  // Later activations must neither fall back to French nor lose the menu texts. The same is
  // checked once more after start_up.
  for (int i = 0; i < 3; ++i) form->Activate();
  EXPECT_EQ(form->checked_language(), kSpanish);
  EXPECT_EQ(form->Aide1->Caption(), "Ayuda");
  start_up();
  form->Activate();
  EXPECT_EQ(form->checked_language(), kSpanish);
  EXPECT_EQ(form->Caption(), "Ardenix 3D, el juego");
}

TEST_F(LanguageTest, WithPortugueseStoredEveryActivationKeepsPortuguese) {
  activate_with_stored(kPortuguese);
  for (int i = 0; i < 3; ++i) {
    // The checks come before the next Activate, so the first pass looks at the first activation
    // and the later passes at the repeated ones.
    EXPECT_EQ(form->checked_language(), kPortuguese);
    EXPECT_EQ(form->Caption(), "Ardenix 3D, o jogo");
    EXPECT_EQ(form->Label37->Caption(), "Noite");
    form->Activate();
  }
}

TEST_F(LanguageTest, AMissingLastGameIsReportedAtTheFirstActivationAndStartsInFrench) {
  form->Activate();
  // A fatal assertion, because the next line reads the first box and must not run on an empty
  // list.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Erreur: Impossible d'ouvrir ce fichier");
  EXPECT_EQ(form->checked_language(), kFrench);
  EXPECT_EQ(form->Caption(), "Ardenix 3D, le jeu");
}

TEST_F(LanguageTest, ALanguageChosenAtTheIntroductionSurvivesLaterActivations) {
  // With no last game this activation settles on French, so English afterwards can only come from
  // the button, and a later activation that repeated the start would undo it.
  form->Activate();
  form->Button6->Click();
  for (int i = 0; i < 3; ++i) form->Activate();
  EXPECT_EQ(form->checked_language(), kEnglish);
  EXPECT_EQ(form->Caption(), "Ardenix 3D, the game");
  EXPECT_EQ(boxes.size(), 1u);  // the missing last game is reported once
}

TEST_F(LanguageTest, AStoredValueThatNamesNoLanguageStartsInFrench) {
  // The languages are numbered from 0 to 5, so 7 lies outside the range and French has to take its
  // place.
  activate_with_stored(7);
  EXPECT_EQ(form->checked_language(), kFrench);
  EXPECT_EQ(ui_language, kFrench);
  EXPECT_EQ(form->Fichier1->Caption(), "Fichier");
}

TEST_F(LanguageTest, ItalianAfterPlayStartedChangesCaptionAndMenusOnly) {
  start_up();
  // From here the test rebuilds the state during play: the introduction is gone and the fields for
  // its controls are null. The language command has to pass over those null fields and still
  // update the window caption, the menus and Label5.
  form->Intro->Hide();
  form->Free(form->Intro);  // as the introduction's board button does
  form->Intro = nullptr;
  form->Damier2d = form->Label36 = form->Label37 = form->Label38 = form->Label72 = nullptr;
  form->Label3 = form->Label4 = form->Label8 = form->Label10 = form->Label11 = form->Label21 = nullptr;
  form->Label22 = form->Label23 = form->Label24 = form->Label25 = form->Label74 = form->Label76 = nullptr;
  // A marker text: finding "ARDENIX 3D" afterwards proves that the command wrote the label, not
  // that it still held an earlier value.
  form->Label5->SetCaption("x");
  form->Italiano1->Click();
  EXPECT_EQ(form->Caption(), "Ardenix 3D, il gioco");
  EXPECT_EQ(form->Niveau1->Caption(), "Livello");
  EXPECT_EQ(form->Label5->Caption(), "ARDENIX 3D");
  EXPECT_EQ(form->checked_language(), kItalian);
}

TEST_F(LanguageTest, EachLanguageOpensItsGuideAndRules) {
  std::vector<std::string> opened;
  // Records the requested file names in order, so the test needs no help files on disk.
  Application->HelpHook = [&](const std::string& file) {
    opened.push_back(file);
    return true;
  };
  // Not each language has files of its own: Dutch and Italian open the English guide and rules,
  // while Spanish has its own guide but the English rules.
  const struct {
    int language;
    const char *guide, *rules;
  } cases[] = {
      {kFrench, "Ardenix.hlp", "RArdenix_f.hlp"},     {kEnglish, "Ardenix_e.hlp", "RArdenix_e.hlp"},
      {kDutch, "Ardenix_e.hlp", "RArdenix_e.hlp"},    {kPortuguese, "Ardenix_p.hlp", "RArdenix_p.hlp"},
      {kSpanish, "Ardenix_es.hlp", "RArdenix_e.hlp"}, {kItalian, "Ardenix_e.hlp", "RArdenix_e.hlp"},
  };
  for (const auto& c : cases) {
    form->language_command(c.language);
    // Emptied for each language, so the comparison sees exactly the two requests below, guide
    // first and rules second.
    opened.clear();
    form->Guide1->Click();
    form->Rgles1->Click();
    EXPECT_EQ(opened, (std::vector<std::string>{c.guide, c.rules})) << language_names[c.language];
  }
}

TEST_F(LanguageTest, AMissingHelpFileShowsNothingOfTheProgramsOwn) {
  form->Button5Click(form.get());
  form->Guide1->Click();  // the test folder holds no help file
  // The file name is set even though the file cannot be opened, and the program adds no message
  // box of its own.
  EXPECT_EQ(Application->HelpFile, "Ardenix.hlp");
  EXPECT_TRUE(boxes.empty());
}

}  // namespace

namespace {

// Texts that read the same in French and English: names, numbers, the style and language names.
bool same_in_every_language(const std::string& name, const std::string& text) {
  // Compared as whole strings, so spaces count: "Ardenix : " is listed with its trailing space.
  static const std::set<std::string> texts = {
      "OK", "Points", "Options", "Pause", "Stop", "Documentation", "Mister X", "Inconnu : ", "Ardenix : ", "ARDENIX 3D",
      "Version 6.20L", "Copacabana", "Ipanema", "Inferno", "Salvador da Bahia", "2 : Amateur", "3 : Promotion",
      "Idioma/Langue/Language/Taal", "Français", "English", "Nederlands", "Portugues", "Español", "Italiano"};
  // Texts without a letter, such as numbers, signs or an empty caption, have nothing to translate.
  // The cast matters because isalpha must not be given a negative value, which a plain char can
  // hold for the bytes of accented letters.
  const bool letters = std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(uint8_t(c)); });
  // The introduction's picture buttons show their pictures; the spare buttons and the notation
  // item are never shown.
  const bool never_read = (name.starts_with("SpeedButton") && !name.ends_with("(hint)")) ||
                          name == "Alphabeticalnumber1" ||
                          name == "Button11" || name == "Button12" || name == "Button13";
  return !letters || texts.count(text) || never_read;
}

// Walks down through nested containers and files each text under its control's name. A hint gets a
// key of its own, so a translated caption cannot hide an untranslated hint.
void collect(const TWinControl* w, std::map<std::string, std::string>& texts) {
  for (const TControl* c : w->Controls()) {
    texts[c->Name()] = c->Text();
    if (!c->Hint().empty()) texts[c->Name() + " (hint)"] = c->Hint();
    if (auto* inner = dynamic_cast<const TWinControl*>(c)) collect(inner, texts);
  }
}
// Does the same for a menu tree. The caption of the item passed in is not recorded, only those
// below it, so the root adds no entry.
void collect(const TMenuItem& m, std::map<std::string, std::string>& texts) {
  for (const auto& i : m.Items()) {
    texts[i->Name()] = i->Caption();
    collect(*i, texts);
  }
}

}  // namespace

// Every text of the main window, its menus and its hints changes with the language, but for names
// and numbers.
TEST_F(LanguageTest, NoTextOfTheMainWindowStaysFrenchInEnglish) {
  // Controls and menu items share one map keyed by name, taken afresh after each switch.
  auto shown = [&] {
    std::map<std::string, std::string> texts;
    collect(form.get(), texts);
    collect(form->Menu()->Root(), texts);
    return texts;
  };
  form->Button5Click(form.get());
  const auto french = shown();
  form->Button6Click(form.get());
  auto english = shown();
  // Collects the offenders and does not stop at the first, so a failure lists each untranslated
  // text with its name.
  std::vector<std::string> still_french;
  for (const auto& [name, text] : french)
    if (english[name] == text && !same_in_every_language(name, text)) still_french.push_back(name + ": " + text);
  EXPECT_EQ(still_french, std::vector<std::string>{});
}

TEST_F(LanguageTest, TheMoveCounterFollowsTheLanguage) {
  const char* counter[kLanguageCount] = {"Coups : 4", "Moves: 4", "Zetten: 4", "Lances: 4", "Jugadas: 4", "Mosse: 4"};
  // Six half-moves make three full moves, so the counter stands at move 4 in each language.
  game_ply = 6;
  for (int l = 0; l < kLanguageCount; ++l) {
    form->language_command(l);
    EXPECT_EQ(form->Nbcoups3d->Caption(), counter[l]) << language_names[l];
  }
  // The ply is a global, so it is put back for the tests that follow.
  game_ply = 0;
}

// The window system's choosers, the print question and the message boxes' buttons.
TEST_F(LanguageTest, DialogsAndMessageBoxesSpeakTheLanguage) {
  const char* open[kLanguageCount] = {"Ouvrir", "Open", "Openen", "Abrir", "Abrir", "Apri"};
  const char* no[kLanguageCount] = {"Non", "No", "Nee", "Não", "No", "No"};
  // French comes last, so the loop ends in the language the program starts in without a stored
  // choice.
  for (int l : {kEnglish, kDutch, kPortuguese, kSpanish, kItalian, kFrench}) {
    form->language_command(l);
    // Compares the characters; comparing the two C strings directly would compare their addresses.
    EXPECT_STREQ(CurrentDialogTexts().open_title, open[l]) << language_names[l];
    EXPECT_EQ(Application->ButtonTexts.no, no[l]) << language_names[l];
  }
  form->English1->Click();
  // Checks the labels together with the codes they return, so a translated label cannot end up on
  // the wrong answer.
  EXPECT_EQ(message_box_look(MB_OKCANCEL, Application->ButtonTexts).buttons,
            (std::vector<std::pair<std::string, int>>{{"OK", IDOK}, {"Cancel", IDCANCEL}}));
  // Leaves the global language French again after the English check.
  form->Franais1->Click();
}
