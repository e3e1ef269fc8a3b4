// The window system's dialogs in the six languages: every text there, the printer question a safe
// format, and the window layer's dialogs showing what was set.
#include "dialog_texts.h"

#include <gtest/gtest.h>

#include <FL/Fl_File_Chooser.H>
#include <FL/fl_ask.H>
#include <string>

namespace {

using Field = const char* DialogTexts::*;
// Pointers to members let one loop read the same field in each language. Only the fields listed
// here are checked, so a text added to DialogTexts needs an entry too.
constexpr Field kFields[] = {
    &DialogTexts::open_title,     &DialogTexts::save_title,    &DialogTexts::print_title,
    &DialogTexts::print_on_default, &DialogTexts::print_on_named, &DialogTexts::print,
    &DialogTexts::ok,             &DialogTexts::cancel,        &DialogTexts::yes,
    &DialogTexts::no,             &DialogTexts::close,         &DialogTexts::show,
    &DialogTexts::favorites,      &DialogTexts::add_favorites, &DialogTexts::manage_favorites,
    &DialogTexts::filesystems,    &DialogTexts::file_name,     &DialogTexts::preview,
    &DialogTexts::hidden_files,   &DialogTexts::new_folder,    &DialogTexts::new_folder_tip,
    &DialogTexts::all_files,      &DialogTexts::custom_filter, &DialogTexts::existing_file,
    &DialogTexts::save};

TEST(DialogTexts, EveryLanguageHasEveryTextAndOnlyTheNamedQuestionTakesAnArgument) {
  for (int l = 0; l < lang::kLanguageCount; ++l) {
    const DialogTexts& t = lang::dialog_texts(l);
    for (Field f : kFields) {
      // This has to end the test on failure, since the next line builds a std::string and a null
      // pointer there is undefined behaviour.
      ASSERT_NE(t.*f, nullptr) << l;
      EXPECT_NE(std::string(t.*f), "") << l;
    }
    const std::string named = t.print_on_named;
    // The first percent sign must be the one that starts "%s": in "5% %s" they are at 1 and 3,
    // which fails. The next check starts just past it, so a second sign fails too, even in "%%".
    EXPECT_EQ(named.find('%'), named.find("%s")) << named;
    EXPECT_EQ(named.find('%', named.find("%s") + 1), std::string::npos) << named;
    EXPECT_EQ(std::string(t.print_on_default).find('%'), std::string::npos) << l;
  }
}

TEST(DialogTexts, LanguagesFollowTheOrderOfTheLanguageSetting) {
  const char* save_as[lang::kLanguageCount] = {"Enregistrer sous", "Save as",        "Opslaan als",
                                               "Salvar como",      "Guardar como", "Salva con nome"};
  // Two languages share "Cancelar", so this row would not show them swapped; their save titles,
  // "Salvar como" and "Guardar como", do.
  const char* cancel[lang::kLanguageCount] = {"Annuler", "Cancel", "Annuleren", "Cancelar", "Cancelar", "Annulla"};
  for (int l = 0; l < lang::kLanguageCount; ++l) {
    EXPECT_STREQ(lang::dialog_texts(l).save_title, save_as[l]);
    EXPECT_EQ(lang::message_button_texts(l).cancel, cancel[l]);
  }
}

TEST(DialogTexts, SettingThemReachesTheWindowSystemsChooserAndButtons) {
  SetDialogTexts(lang::dialog_texts(lang::kSpanish));
  EXPECT_STREQ(CurrentDialogTexts().open_title, "Abrir");
  EXPECT_STREQ(Fl_File_Chooser::filename_label, "Archivo:");
  EXPECT_STREQ(Fl_File_Chooser::show_label, "Mostrar:");
  EXPECT_STREQ(fl_cancel, "Cancelar");
  EXPECT_STREQ(fl_close, "Cerrar");
  // Setting a second language must replace the first, here "Archivo:" by "Fichier :". FLTK keeps
  // these texts in globals, so French stays set after the test.
  SetDialogTexts(lang::dialog_texts(lang::kFrench));
  EXPECT_STREQ(Fl_File_Chooser::filename_label, "Fichier :");
  EXPECT_STREQ(fl_yes, "Oui");
}

}  // namespace
