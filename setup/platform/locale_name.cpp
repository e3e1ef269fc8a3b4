/*
 * Maps the locale to a three-letter language name: by language and country, then by language
 * alone, and finally by composing the letters.
 */
#include "locale_name.h"

#include <cstdlib>

#include "ascii_text.h"

namespace {

struct Abbreviation {
  const char* locale;  // language_COUNTRY, or the language alone for its default country
  const char* name;
};

constexpr Abbreviation abbreviations[] = {
    {"fr", "FRA"},    {"fr_FR", "FRA"}, {"fr_BE", "FRB"}, {"fr_CA", "FRC"}, {"fr_CH", "FRS"}, {"fr_LU", "FRL"},
    {"fr_MC", "FRM"}, {"en", "ENU"},    {"en_US", "ENU"}, {"en_GB", "ENG"}, {"en_AU", "ENA"}, {"en_CA", "ENC"},
    {"en_NZ", "ENZ"}, {"en_IE", "ENI"}, {"nl", "NLD"},    {"nl_NL", "NLD"}, {"nl_BE", "NLB"}, {"de", "DEU"},
    {"de_DE", "DEU"}, {"it", "ITA"},    {"it_IT", "ITA"}, {"es", "ESP"},    {"es_ES", "ESN"}, {"pt", "PTG"},
    {"pt_PT", "PTG"}, {"pt_BR", "PTB"},
};

}  // namespace

std::string locale_language_abbreviation() {
  const char* value = std::getenv("LC_ALL");
  // An empty variable counts as unset.
  if (!value || !*value) value = std::getenv("LANG");
  std::string locale = value && *value ? value : "C";
  // Cuts encoding and modifier, so "fr_CA.UTF-8" is looked up as "fr_CA".
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale == "C" || locale == "POSIX") return "ENU";
  for (const Abbreviation& a : abbreviations)
    if (locale == a.locale) return a.name;
  // A country not in the table takes its language's default: "fr_SN" finds "fr" and gives "FRA".
  const std::string language = locale.substr(0, locale.find('_'));
  for (const Abbreviation& a : abbreviations)
    if (language == a.locale) return a.name;
  const size_t bar = locale.find('_');
  // For a language not in the table, "sv_SE" gives "SVS", and "sv" without a country gives "SVA".
  const char country = bar != std::string::npos && bar + 1 < locale.size() ? locale[bar + 1] : 'A';
  return to_upper(language.substr(0, 2)) + ascii_upper(country);
}
