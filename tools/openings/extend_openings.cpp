// Writes one colour's book source from named opening starts, extending each start with the
// engine's search; the author reviews and commits the text it writes.
//   extend_openings <program folder> <starts.txt> white|black <out.txt> [depth]
//   extend_openings <program folder> check <source.txt> white|black [depth]
//   extend_openings <program folder> prune <source.txt> white|black [depth]
//                                        rewrites the source without the lines that fail the check
//   extend_openings <program folder> scores "c3-d4 d6-c5" <depth> [more]
//                                        every next move of a line with its score
// The starts file holds "style | name | moves" lines. Extension plays the book side's best move
// (the two best while they stay close, early on, so the computer varies its play) and branches
// on the other side's best replies; lines that lose material by the search are dropped.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "book_search.h"
#include "book_source.h"
#include "perft.h"

namespace {

constexpr int kLineLength = 16;  // half-moves
// In the search's units of 1/200 of a man, so 30 is 0.15 of a man.
constexpr int kCloseMargin = 30;
constexpr int kCheckDepth = 7;  // the depth of the shipped book's test

struct Start {
  std::string style, name, moves;
};

// Being noreturn, it lets side_named end in a call to it without returning a value.
[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "extend_openings: %s\n", why.c_str());
  std::exit(1);
}

std::string trimmed(const std::string& s) {
  const size_t b = s.find_first_not_of(" \t");
  return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

std::vector<Start> read_starts(const std::string& path) {
  std::ifstream in(path);
  if (!in) fail("cannot read " + path);
  std::vector<Start> starts;
  for (std::string line; std::getline(in, line);) {
    if (trimmed(line).empty() || trimmed(line)[0] == '#') continue;
    // Without any bar, a + 1 wraps round to 0 and b is not found either; the next test rejects the
    // line. Bars after the second stay in the moves.
    const size_t a = line.find('|'), b = line.find('|', a + 1);
    if (a == std::string::npos || b == std::string::npos) fail("bad start line: " + line);
    starts.push_back({trimmed(line.substr(0, a)), trimmed(line.substr(a + 1, b - a - 1)), trimmed(line.substr(b + 1))});
  }
  return starts;
}

// How many moves to follow at a ply: the book side's, then the other side's.
int width_at(int ply, bool book_side) {
  if (book_side) return ply < 4 ? 2 : 1;
  if (ply < 4) return 3;
  if (ply < 6) return 2;
  return 1;
}

// Walks the tree of continuations depth first and collects the finished lines. One line vector
// serves the whole walk: each branch pushes its move, recurses and pops it, so the caller finds
// its line unchanged.
struct Extender {
  Side book_side;
  int depth;
  std::vector<std::vector<MoveRecord>> lines;

  void extend(std::vector<MoveRecord>& line) {
    // A start already this long is kept as it is, neither extended nor cut.
    if (int(line.size()) >= kLineLength) {
      lines.push_back(line);
      return;
    }
    // The position is rebuilt from the moves on every call, because the branches explored before
    // have left another one on the board.
    const Side side = play_line_prefix(line, line.size());
    const int width = width_at(int(line.size()), side == book_side);
    // With one move to follow, a single search is enough; score_moves would search once for every
    // legal move.
    if (width == 1) {
      MoveRecord m;
      if (!best_move(side, depth, &m)) {
        // The game ends here, so the shorter line is kept as finished.
        lines.push_back(line);
        return;
      }
      line.push_back(m);
      extend(line);
      line.pop_back();
      return;
    }
    const std::vector<ScoredMove> scored = score_moves(side, depth);
    if (scored.empty()) {
      lines.push_back(line);
      return;
    }
    for (int i = 0; i < int(scored.size()) && i < width; ++i) {
      // Scores are sorted best first, so the first move outside the margin ends the loop. With a
      // best score of 40, a second move at 15 is followed and one at 5 is not.
      if (i > 0 && side == book_side && scored[0].score - scored[size_t(i)].score > kCloseMargin) break;
      // The other side's best reply is followed however bad it is; only the further ones must
      // score at least -150.
      if (i > 0 && side != book_side && scored[size_t(i)].score < -kMaterialLoss) break;  // no blunders as main replies
      line.push_back(scored[size_t(i)].move);
      extend(line);
      line.pop_back();
    }
  }
};

Side side_named(const std::string& s) {
  if (s == "white") return WHITE;
  if (s == "black") return BLACK;
  fail("colour must be white or black");
}

// Extends every start in turn and writes the surviving lines under its heading. The starts are
// read before the output is opened, so an unreadable starts file does not cost the existing
// output.
int write_source(const std::string& starts_path, Side book_side, const std::string& out_path, int depth) {
  const std::vector<Start> starts = read_starts(starts_path);
  std::ofstream out(out_path);
  out << "# Livre d'ouvertures d'Ardenix : les lignes " << (book_side == WHITE ? "des Blancs" : "des Noirs")
      << ", jeu sur 64 cases, dames volantes, prise majoritaire.\n"
      << "# Un bloc par ouverture : \"== nom ==\", son style (solide ou vif), puis une variante par ligne,\n"
      << "# coups depuis la position de départ, prise notée \":\".\n";
  // Shared by all the starts: a line reached from two openings is written only under the first.
  std::set<std::string> seen;
  int total = 0;
  for (const Start& s : starts) {
    // The start's moves are wrapped in a minimal source, so that read_book_source checks them as
    // it does a book. The inner block closes the stream, which puts the text on disk before it is
    // read.
    const std::string tmp = out_path + ".start";
    {
      std::ofstream t(tmp);
      t << "== x ==\nstyle: " << s.style << "\n" << s.moves << "\n";
    }
    BookSource parsed = read_book_source(tmp);
    std::remove(tmp.c_str());
    if (!parsed.errors.empty()) fail(s.name + ": " + parsed.errors[0]);
    Extender e{book_side, depth, {}};
    std::vector<MoveRecord> line = parsed.lines[0].moves;
    e.extend(line);
    out << "\n== " << s.name << " ==\nstyle: " << s.style << "\n";
    int kept = 0;
    for (const auto& l : e.lines) {
      const std::string text = notation_of(l);
      // The cheap duplicate test comes first and saves the searches. A line must then pass at the
      // chosen depth and at kCheckDepth, since a line that passes at one depth may fail at
      // another.
      if (seen.count(text) || first_losing_ply(l, book_side, depth) >= 0 ||
          first_losing_ply(l, book_side, kCheckDepth) >= 0)
        continue;
      seen.insert(text);
      out << text << "\n";
      ++kept;
    }
    total += kept;
    std::fprintf(stderr, "%-50s %3d lines\n", s.name.c_str(), kept);
  }
  std::fprintf(stderr, "%d lines\n", total);
  return 0;
}

// Reports every bad line instead of stopping at the first. The result is 0 only when the source
// has no errors and no line loses material, so a build or test can rely on the exit status.
int check_source(const std::string& path, Side book_side, int depth) {
  const BookSource book = read_book_source(path);
  for (const std::string& e : book.errors) std::fprintf(stderr, "%s\n", e.c_str());
  int losing = 0;
  for (const SourceLine& l : book.lines) {
    const int ply = first_losing_ply(l.moves, book_side, depth);
    if (ply < 0) continue;
    ++losing;
    std::printf("%s:%d: loses material after move %d: %s\n", path.c_str(), l.source_line, ply, notation_of(l.moves).c_str());
  }
  return book.errors.empty() && losing == 0 ? 0 : 1;
}

int prune_source(const std::string& path, Side book_side, int depth) {
  const BookSource book = read_book_source(path);
  // A source with errors is not rewritten.
  if (!book.errors.empty()) fail(book.errors[0]);
  // Holds line numbers in the file, not positions in book.lines, so headings, comments and blank
  // lines pass through the rewrite untouched.
  std::set<int> dropped;
  for (const SourceLine& l : book.lines)
    if (first_losing_ply(l.moves, book_side, depth) >= 0) dropped.insert(l.source_line);
  std::ifstream in(path);
  std::vector<std::string> text;
  // Raised before each test, so the first line is 1, matching the numbering of read_book_source.
  int number = 0;
  for (std::string line; std::getline(in, line);)
    if (!dropped.count(++number)) text.push_back(line);
  // The file is read to the end and closed before the same path is opened for writing, which
  // empties it.
  in.close();
  std::ofstream out(path);
  for (const std::string& line : text) out << line << "\n";
  std::fprintf(stderr, "%zu lines dropped\n", dropped.size());
  return 0;
}

int show_scores(const std::string& moves, int depth) {
  const std::string tmp = "/tmp/extend_openings_scores.txt";
  {
    std::ofstream t(tmp);
    // A source without a move line would give no entry to read, so an empty argument is replaced
    // by one legal opening move, which is dropped again below to show the initial position.
    t << "== x ==\nstyle: solide\n" << (moves.empty() ? "a3-b4" : moves) << "\n";
  }
  BookSource parsed = read_book_source(tmp);
  std::remove(tmp.c_str());
  if (!parsed.errors.empty()) fail(parsed.errors[0]);
  std::vector<MoveRecord> line = parsed.lines[0].moves;
  if (moves.empty()) line.clear();
  const Side side = play_line_prefix(line, line.size());
  // Scores are from the view of the side to move, best first.
  for (const ScoredMove& m : score_moves(side, depth)) std::printf("%-8s %6d\n", notation_of({m.move}).c_str(), m.score);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 && !(argc == 5 || (argc > 2 && std::string(argv[2]) == "scores"))) fail("usage: extend_openings <folder> <starts> white|black <out> [depth] | <folder> check <source> white|black [depth]");
  const std::string a2 = argv[2];
  if (a2 == "scores") {
    if (!start_book_search(argv[1])) fail(std::string("no program folder ") + argv[1]);
    return show_scores(argv[3], std::atoi(argv[4]));
  }
  // Paths must be resolved before start_book_search changes the working directory; afterwards a
  // relative path would point into the program folder.
  const auto absolute = [](const char* p) { return std::filesystem::absolute(p).string(); };
  // The optional depth is the fifth argument in all three modes below; 8 applies when it is
  // absent.
  const int depth = argc > 5 ? std::atoi(argv[5]) : 8;
  if (a2 == "prune") {
    const std::string source = absolute(argv[3]);
    if (!start_book_search(argv[1])) fail(std::string("no program folder ") + argv[1]);
    return prune_source(source, side_named(argv[4]), depth);
  }
  if (a2 == "check") {
    const std::string source = absolute(argv[3]);
    if (!start_book_search(argv[1])) fail(std::string("no program folder ") + argv[1]);
    return check_source(source, side_named(argv[4]), depth);
  }
  // Without a mode word the second argument is the starts file, so the colour stands third and the
  // output fourth.
  const std::string starts = absolute(argv[2]), out = absolute(argv[4]);
  if (!start_book_search(argv[1])) fail(std::string("no program folder ") + argv[1]);
  return write_source(starts, side_named(argv[3]), out, depth);
}
