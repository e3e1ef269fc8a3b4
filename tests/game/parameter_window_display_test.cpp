// The parameter window as drawn: every text fits its control.
#include "game_fixture.h"
#include "parameter_windows.h"
#include "text_fit.h"

TEST_F(GameTest, TheParameterWindowsTextsFitTheirControls) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  TForm5 window;
  window.Show();
  for (const std::string& overflow : text_overflows(window)) ADD_FAILURE() << overflow;
}
