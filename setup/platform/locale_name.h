// The abbreviated language name of the user's locale (LC_ALL, else LANG), as Windows gives it:
// two letters of the language and one of the country ("FRA" French of France, "FRC" of Canada).
#pragma once
#include <string>

std::string locale_language_abbreviation();
