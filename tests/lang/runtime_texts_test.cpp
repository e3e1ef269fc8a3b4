// The runtime texts: every key has a text in every language, and the texts of a pair of opposites
// differ in each language, so a text copied into the wrong row shows.
#include <gtest/gtest.h>

#include <string>

#include "runtime_texts.h"

using lang::Text;

TEST(RuntimeTexts, EveryKeyHasATextInEveryLanguage) {
  for (int key = 0; key < int(Text::Count); ++key)
    for (int language = 0; language < lang::kLanguageCount; ++language)
      EXPECT_FALSE(std::string(lang::text(Text(key), language)).empty()) << key << " " << language;
}

TEST(RuntimeTexts, OppositesDifferInEveryLanguage) {
  const std::pair<Text, Text> opposites[] = {{Text::WhiteMovesUp, Text::WhiteMovesDown},
                                             {Text::ComputerPlaysWhite, Text::ComputerPlaysBlack},
                                             {Text::PlayerToMove, Text::ComputerToMove}};
  for (auto [a, b] : opposites)
    for (int language = 0; language < lang::kLanguageCount; ++language)
      EXPECT_STRNE(lang::text(a, language), lang::text(b, language)) << language;
}

TEST(RuntimeTexts, LanguagesFollowTheOrderOfTheLanguageSetting) {
  EXPECT_STREQ(lang::text(Text::ComputerPlaysBlack, lang::kFrench), "Ordinateur noir");
  EXPECT_STREQ(lang::text(Text::ComputerPlaysBlack, lang::kDutch), "Computer zwart");
  EXPECT_STREQ(lang::text(Text::TrainingMode, lang::kSpanish), "Entrenamiento");
  EXPECT_STREQ(lang::text(Text::TrainingMode, lang::kItalian), "Allenamento");
}

// A file's name goes where the text has its one "%s", whatever the name holds.
TEST(RuntimeTexts, FileTextsTakeTheNameOnceAndAsItStands) {
  for (Text key : {Text::PlayersFileUnreadable, Text::PlayersFileUnwritable, Text::OpeningListMissing,
                   Text::OpeningListUnwritable, Text::NotAnOpeningLibrary, Text::CommentaryMissing,
                   Text::PictureUnwritable})
    for (int language = 0; language < lang::kLanguageCount; ++language) {
      const std::string t = lang::text(key, language);
      ASSERT_NE(t.find("%s"), std::string::npos) << t;
      EXPECT_EQ(t.find('%', t.find("%s") + 1), std::string::npos) << t;
      const std::string filled = lang::text_with(key, language, "a%s%n.dat");
      EXPECT_NE(filled.find("a%s%n.dat"), std::string::npos) << filled;
      EXPECT_EQ(filled.size(), t.size() - 2 + 9) << filled;
    }
  EXPECT_EQ(lang::text_with(Text::PlayersFileUnreadable, lang::kEnglish, "joueurs.dat"),
            "The file joueurs.dat is missing or unreadable.");
}
