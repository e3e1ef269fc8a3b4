// The help pages: their readable sources and the program-folder files they become.
#pragma once
#include <string>
#include <vector>

struct HelpPage {
  const char* source;  // in data/help
  const char* file;    // in the program folder
};

inline constexpr HelpPage help_pages[] = {
    {"guide_fr.html", "Ardenix.hlp"},    {"guide_en.html", "Ardenix_e.hlp"},
    {"guide_pt.html", "Ardenix_p.hlp"},  {"guide_es.html", "Ardenix_es.hlp"},
    {"rules_fr.html", "RArdenix_f.hlp"}, {"rules_pt.html", "RArdenix_p.hlp"},
    {"rules_en.html", "RArdenix_e.hlp"},
};

// The folder of the pictures, beside the help files.
inline constexpr const char* help_picture_folder = "Aide";

// What is wrong with a page's links: a "#name" that no anchor defines, a picture that is not in
// `folder` (where the page is shown from), a tag left open. Empty when nothing is.
std::vector<std::string> check_page(const std::string& html, const std::string& folder);
