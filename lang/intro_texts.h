// The texts that the language commands write besides the caption table: the window caption,
// the introduction panel's labels, and the help files of each language.
#pragma once

struct IntroTexts {
  const char* window_caption;
  const char* board_2d;     // Damier2d, under the 2D board button
  const char* styles[4];    // Label36, Label37, Label38, Label72: Classique, Nuit, Luxe, Grand luxe
  const char* hints[6];     // Label8, Label25, Label21, Label22, Label23, Label24
  const char* credits[3];   // Label74, Label76, Label10
  const char* credit_line;  // Label11: a rule of dashes in French and English
};

// language 0..5, as ui_language.
const IntroTexts& intro_texts(int language);

// The guide and the rules of the checked language item (-1: none checked).
const char* guide_help_file(int checked_language);
const char* rules_help_file(int checked_language);
