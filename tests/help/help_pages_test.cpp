/*
 * Checks the help pages and the diagrams that illustrate the rules. Diagrams are read from the
 * text list in the help source folder and replayed against the rules, and the pages are compared
 * with their sources and searched for broken links, pictures and tags. Both checkers report by
 * text: an empty answer means no problem. For that reason they are also given deliberately wrong
 * input, to show that they do report it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "diagram_list.h"
#include "help_pages.h"

namespace {

// Reads in binary mode, so comparing two files is byte for byte. A missing file gives an empty
// string, which callers must rule out themselves.
std::string read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<Diagram> parse(const std::string& text) {
  std::vector<Diagram> d;
  std::string error;
  // A parse error marks the test as failed but does not stop it, so callers still check the size
  // of the list before indexing it.
  EXPECT_TRUE(parse_diagram_list(text, d, &error)) << error;
  return d;
}

TEST(RulesDiagrams, EveryShippedDiagramShowsWhatTheRulesAllow) {
  const std::vector<Diagram> diagrams = parse(read(HELP_SOURCE "/diagrams.txt"));
  ASSERT_FALSE(diagrams.empty());
  for (const Diagram& d : diagrams) EXPECT_EQ(check_diagram(d), "") << d.name;
}

// A leading ! marks a move as forbidden, so case b must fail because its move is in fact the
// required one: 22x13x6 takes two pieces, where 23x16 in case a takes one.
TEST(RulesDiagrams, MovesAgainstTheRulesAreCaught) {
  const struct {
    const char* line;
    const char* why;
  } cases[] = {
      {"a | W:W22,23:B17,9,K19,1 | 23x16", "the shorter capture, where the majority rule wants two pieces"},
      {"b | W:W22,23:B17,9,K19,1 | !22x13x6", "the majority capture marked as forbidden"},
      {"c | W:W22:B10 | 22-26", "a man moving backwards"},
      {"d | W:W22:B17 | 22-18", "a quiet move while a capture is due"},
      {"e | W:W11:B7,6,4 | 11x2", "a capture stopped on the far row halfway"},
      {"f | W:WK29:B19,22,26,27 | 29x15x24x31x22", "a king landing on a piece it has jumped already"},
      {"g | B:W22:B10 | 22-17", "a white move with Black to move"},
  };
  for (const auto& c : cases) {
    const std::vector<Diagram> d = parse(c.line);
    ASSERT_EQ(d.size(), 1u) << c.line;
    EXPECT_NE(check_diagram(d[0]), "") << c.why;
  }
}

TEST(RulesDiagrams, CapturedSquaresAreReadAlongThePath) {
  const std::vector<Diagram> d = parse("t | W:WK29:B19,22,26,27 | 29x15x24x31");
  ASSERT_EQ(d.size(), 1u);
  // 29x15 passes over 22, 15x24 over 19 and 24x31 over 27, in that order. The man on 26 is not on
  // the path.
  EXPECT_EQ(jumped_squares(d[0], d[0].moves[0]), (std::vector<int>{22, 19, 27}));
}

TEST(RulesDiagrams, MalformedLinesAreRefusedWithTheirLine) {
  for (const char* text : {"x | W:W99:B1 |", "x | W:W22:B10 | 22-", "x | W:W22:B10 | 22x", "| W:W22:B10 |",
                           "x | W:W22:B10 | 22-17-13", "x | W:W22:B10 | 22-40"}) {
    std::vector<Diagram> d;
    std::string error;
    EXPECT_FALSE(parse_diagram_list(std::string("# comment\n") + text, d, &error)) << text;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

TEST(HelpPages, EveryHelpFileIsBuiltWithWorkingLinksAndPictures) {
  for (const HelpPage& page : help_pages) {
    const std::string html = read(std::string(ARDENIX_DIR) + "/" + page.file);
    ASSERT_FALSE(html.empty()) << page.file;
    EXPECT_EQ(html, read(std::string(HELP_SOURCE) + "/" + page.source)) << page.file;
    for (const std::string& problem : check_page(html, ARDENIX_DIR)) ADD_FAILURE() << page.file << ": " << problem;
  }
}

TEST(HelpPages, RulesPagesShowEveryDiagram) {
  const std::vector<Diagram> diagrams = parse(read(HELP_SOURCE "/diagrams.txt"));
  for (const char* rules : {"rules_fr.html", "rules_en.html", "rules_pt.html"}) {
    const std::string html = read(std::string(HELP_SOURCE) + "/" + rules);
    for (const Diagram& d : diagrams)
      EXPECT_NE(html.find("src=\"Aide/" + d.name + ".bmp\""), std::string::npos) << rules << ": " << d.name;
  }
}

// Each faulty fragment must give exactly one problem, so one mistake does not set off further
// reports. The sound fragment at the end, with a link to its own section inside a closed list,
// must give none.
TEST(HelpPages, BrokenLinksPicturesAndListsAreReported) {
  const struct {
    const char* html;
    const char* problem;
  } cases[] = {
      {"<a name=\"a\"></a><a href=\"#b\">x</a>", "missing section: #b"},
      {"<a name=\"a\"></a><a name=\"a\"></a>", "defined twice: a"},
      {"<img src=\"Aide/none.bmp\">", "missing picture: Aide/none.bmp"},
      {"<ul><li>x</li>", "left open"},
      {"</table>", "closing tag without"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> problems = check_page(c.html, ARDENIX_DIR);
    ASSERT_EQ(problems.size(), 1u) << c.html;
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
  }
  EXPECT_TRUE(check_page("<a name=\"top\"></a><ul><li><a href=\"#top\">t</a></li></ul>", ARDENIX_DIR).empty());
}

}  // namespace
