// Every window in each language: no text wider or taller than its control, as drawn.
#include <functional>

#include "caption_table.h"
#include "game_fixture.h"
#include "text_fit.h"

namespace {

using lang::kDutch, lang::kEnglish, lang::kFrench, lang::kItalian, lang::kLanguageCount, lang::kPortuguese,
    lang::kSpanish;

// Shows every control and menu, so that the texts of those shown only now and then are measured too.
void show_everything(TForm& f) {
  std::function<void(const TWinControl&)> walk = [&](const TWinControl& w) {
    for (TControl* c : w.Controls()) {
      c->Show();
      if (auto* inner = dynamic_cast<TWinControl*>(c)) walk(*inner);
    }
  };
  walk(f);
  if (TMainMenu* m = f.Menu())
    for (auto& item : m->Root().Items()) item->SetVisible(true);
}

TEST_F(GameTest, EveryWindowsTextsFitTheirControlsInEachLanguage) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  TForm4 analysis;
  Form1 = form.get();
  Form4 = &analysis;
  TForm* windows[] = {form.get(), form2.get(), form3.get(), &analysis};
  for (TForm* w : windows) show_everything(*w);
  const char* names[kLanguageCount] = {"French", "English", "Dutch", "Portuguese", "Spanish", "Italian"};
  for (int l = 0; l < kLanguageCount; ++l) {
    form->language_command(l);
    for (TForm* w : windows)
      for (const std::string& overflow : text_overflows(*w)) ADD_FAILURE() << names[l] << ", " << w->Name() << ": " << overflow;
  }
  Form4 = nullptr;
}

}  // namespace
