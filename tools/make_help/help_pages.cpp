/*
 * Scans a page's text with regular expressions and gathers the problems found instead of stopping
 * at the first. Anchors are collected in full before links are compared, so a link may point to a
 * section further down.
 */
#include "help_pages.h"

#include <regex>
#include <set>

#include "files.h"

std::vector<std::string> check_page(const std::string& html, const std::string& folder) {
  std::vector<std::string> problems;
  std::set<std::string> anchors;
  static const std::regex anchor(R"re(<a\s+name="([^"]+)")re", std::regex::icase);
  for (auto it = std::sregex_iterator(html.begin(), html.end(), anchor); it != std::sregex_iterator(); ++it)
    if (!anchors.insert((*it)[1]).second) problems.push_back("anchor defined twice: " + (*it)[1].str());
  static const std::regex link(R"re(href="#([^"]+)")re", std::regex::icase);
  for (auto it = std::sregex_iterator(html.begin(), html.end(), link); it != std::sregex_iterator(); ++it)
    if (!anchors.count((*it)[1])) problems.push_back("link to a missing section: #" + (*it)[1].str());
  static const std::regex picture(R"re(<img\s+src="([^"]+)")re", std::regex::icase);
  for (auto it = std::sregex_iterator(html.begin(), html.end(), picture); it != std::sregex_iterator(); ++it)
    if (!file_exists(folder + "/" + (*it)[1].str())) problems.push_back("missing picture: " + (*it)[1].str());
  int depth = 0;
  static const std::regex tag(R"re(<(/?)(table|ul|ol|p|h[1-4])\b)re", std::regex::icase);
  for (auto it = std::sregex_iterator(html.begin(), html.end(), tag); it != std::sregex_iterator(); ++it) {
    const std::string t = (*it)[2];
    // Paragraphs are left out of the count, since HTML lets their closing tag be omitted.
    if (t == "p" || t == "P") continue;
    // One counter serves all the tags, so it follows depth and not which tag closes which; the
    // first group holds the slash of a closing tag.
    depth += (*it)[1].length() ? -1 : 1;
    if (depth < 0) problems.push_back("closing tag without its opening one: " + t);
  }
  if (depth > 0) problems.push_back("a list, table or heading is left open");
  return problems;
}
