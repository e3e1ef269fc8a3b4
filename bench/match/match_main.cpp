// Plays two engine configurations against each other; see usage() or --help.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game_play.h"
#include "match_score.h"
#include "openings.h"
#include "players.h"
#include "workers.h"

namespace {

// ARDENIX_DIR is pasted between the literals around it, so it has to be a string literal itself.
// The defaults quoted here have to agree with Options.
const char kUsage[] =
    "usage: match [options] A B\n"
    "  Plays A against B, each a parameter file (1162 bytes, e.g. Parametres/defaut.par) or\n"
    "  'material' (a material-only alpha-beta). Each opening is played twice, colours swapped.\n"
    "  --games N       games, rounded up to an even number (default 100)\n"
    "  --ms T          milliseconds per move (default 100)\n"
    "  --depth D       a fixed depth per move instead of a time\n"
    "  --jobs J        worker processes, each pinned to one allowed CPU (default 1)\n"
    "  --openings K    'book': the shipped lists' lines, then random ones when they run out;\n"
    "                  'random': openings of 2-4 random half-moves (default book); either\n"
    "                  kept only when a depth-8 search scores it within +-40 hundredths\n"
    "  --seed S        order of the book lines and the random openings (default 1)\n"
    "  --judge FILE    the parameters of the opening filter's search (default the program\n"
    "                  folder's Parametres/defaut.par)\n"
    "  --hash U        each engine's table size, in the options menu's units (default 100)\n"
    "  --folder DIR    the program folder with the key file and endgame tables\n"
    "                  (default " ARDENIX_DIR ")\n"
    "  --verbose       one line per opening pair on the standard error\n"
    "  --record FILE   writes every game: pair, A's colour, A's points, how it ended, the\n"
    "                  opening and the moves after it\n"
    "Prints W/D/L, the score with its 95 % interval by opening pair, the Elo difference and the\n"
    "average depth; the last line reads 'A vs B: score S% ± I (W-D-L), Elo E'.\n"
    "Exit status 0, 2 on bad arguments, 3 when a move is illegal or an engine fails.\n";

// parse() fills this once. A limit with a depth above 0 ignores its time, so --depth wins over
// --ms in whichever order the two are given.
struct Options {
  int games = 100;
  MoveLimit limit;
  int jobs = 1;
  bool book = true;
  unsigned seed = 1;
  int hash = 100;
  std::string folder = ARDENIX_DIR;
  std::string judge;  // empty: the program folder's file
  bool verbose = false;
  std::string record;  // file of the games, none when empty
  std::string a, b;
};

// Ends the process, so callers need no path after it; parse() relies on that before it reads
// argv[i + 1] and names[0].
[[noreturn]] void bad_usage(const std::string& why) {
  std::fprintf(stderr, "match: %s\n%s", why.c_str(), kUsage);
  std::exit(2);
}

// The whole text has to be a number: "12x" leaves *end at the x and "" fails on *text, so both end
// in bad_usage(). low and high are inclusive and lie within int, which makes the final cast
// lossless.
int number(const char* text, const char* option, int low, int high) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < low || v > high) bad_usage(std::string("bad value for ") + option + ": " + text);
  return int(v);
}

Options parse(int argc, char** argv) {
  Options o;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves i past the value, so the loop does not take it for a player: in "--ms 50 A B" the 50
    // is consumed here. Each option calls it once.
    const auto value = [&]() -> const char* {
      if (i + 1 >= argc) bad_usage("missing value for " + arg);
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    } else if (arg == "--games") {
      o.games = number(value(), "--games", 1, 1000000);
    } else if (arg == "--ms") {
      o.limit.ms = number(value(), "--ms", 1, 3600000);
    } else if (arg == "--depth") {
      o.limit.depth = number(value(), "--depth", 1, 30);
    } else if (arg == "--jobs") {
      o.jobs = number(value(), "--jobs", 1, 1024);
    } else if (arg == "--seed") {
      o.seed = unsigned(number(value(), "--seed", 0, 2147483647));
    } else if (arg == "--hash") {
      o.hash = number(value(), "--hash", 1, 2000);
    } else if (arg == "--openings") {
      const std::string k = value();
      if (k != "book" && k != "random") bad_usage("--openings takes book or random");
      o.book = k == "book";
    } else if (arg == "--judge") {
      o.judge = value();
    } else if (arg == "--folder") {
      o.folder = value();
    } else if (arg == "--record") {
      o.record = value();
    } else if (arg == "--verbose") {
      o.verbose = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      bad_usage("unknown option " + arg);
    } else {
      names.push_back(arg);
    }
  }
  if (names.size() != 2) bad_usage("two players expected");
  o.a = names[0];
  o.b = names[1];
  // An odd number gains one, 7 becoming 8, because run() plays whole pairs.
  o.games += o.games % 2;
  return o;
}

// The players' parameter images, read before the program folder becomes current.
struct Spec {
  std::string name;
  std::vector<uint8_t> parameters;  // empty for the baseline
};

Spec read_spec(const std::string& name) {
  if (name == "material") return {name, {}};
  return {name, read_parameter_file(name)};
}

// Empty parameters can only mean the baseline, since read_parameter_file() throws on a wrong size.
// An EnginePlayer copies base and allocates its own table, so A and B may name the same file.
std::unique_ptr<Player> player_of(const Spec& s, const EngineState& base) {
  if (s.parameters.empty()) return std::make_unique<MaterialPlayer>();
  return std::make_unique<EnginePlayer>(base, s.parameters);
}

struct OpeningCounts {
  size_t book = 0, random = 0, rejected = 0;
};

// Openings in the order of use: the book's lines (shuffled by the seed), then random ones,
// each kept when the judge finds it balanced; at most `wanted`.
std::vector<Opening> choose_openings(const Options& o, Player& judge, size_t wanted, OpeningCounts& counts) {
  // One generator serves the shuffle and the random openings, so the seed fixes both and an extra
  // draw would change what follows.
  std::mt19937 rng(o.seed);
  std::vector<Opening> candidates;
  if (o.book) {
    candidates = book_openings();
    std::shuffle(candidates.begin(), candidates.end(), rng);
  }
  // Candidates below this index are book lines, the later ones random; the counting below relies
  // on new candidates being added at the end.
  const size_t book_lines = candidates.size();
  // Starting from the book's positions keeps a random opening from repeating a book line through
  // another order of moves.
  std::vector<std::string> seen;
  for (const Opening& c : candidates) seen.push_back(opening_position(c));
  std::vector<Opening> chosen;
  size_t next = 0;
  int random_tries = 0;
  while (chosen.size() < wanted) {
    // Refill with random openings once the book's lines are used up.
    while (next >= candidates.size() && random_tries < 200000 && candidates.size() - next < wanted) {
      Opening r = random_opening(rng);
      ++random_tries;
      std::string where = opening_position(r);
      if (std::find(seen.begin(), seen.end(), where) != seen.end()) continue;
      seen.push_back(std::move(where));
      candidates.push_back(std::move(r));
      if (candidates.size() - next >= 2 * (wanted - chosen.size()) + 8) break;
    }
    // Nothing is left to judge and no new opening turned up: the result stays shorter than wanted,
    // and run() then repeats openings.
    if (next >= candidates.size()) break;
    // Twice the number still missing leaves room for rejects, with at least 8 and no more than are
    // left: 50 missing and 300 candidates make a batch of 100, 2 missing make one of 8.
    const size_t batch = std::min(candidates.size() - next, std::max<size_t>(2 * (wanted - chosen.size()), 8));
    const std::vector<std::string> scores = run_in_workers(int(batch), o.jobs, [&](int i) {
      return std::to_string(judge_opening(judge, candidates[next + size_t(i)]));
    });
    for (size_t i = 0; i < batch && chosen.size() < wanted; ++i) {
      // The bounds themselves pass: 40 and -40 are kept, 41 is rejected. As only the size counts,
      // it does not matter from whose side the score is seen.
      if (std::abs(std::atoi(scores[i].c_str())) > kBalancedScore) {
        ++counts.rejected;
        continue;
      }
      ++(next + i < book_lines ? counts.book : counts.random);
      chosen.push_back(candidates[next + i]);
    }
    next += batch;
  }
  return chosen;
}

// The index means two things: in a_points, plies, ends and moves it is the game, 0 with A White
// and 1 with B White; in depth_sum, depth_count and ms_sum it is the player, 0 for A and 1 for B.
struct PairOutcome {
  double a_points[2];
  int plies[2];
  double depth_sum[2];  // A, B
  int depth_count[2];
  double ms_sum[2];
  int ends[2];
  std::string moves[2];  // after the opening
};

// Flattens a pair to one line of text, the form in which run_in_workers() returns results. Twelve
// numbers separated by blanks come first, then the two move lists, each after " |". decode() reads
// them in this order, so a change here needs the same change there.
std::string encode(const GameResult& first, const GameResult& second) {
  // first: A White; second: B White.
  std::ostringstream s;
  // White's points become A's: if White wins both games, A gets 1 from the first and 1 - 1 = 0
  // from the second. A's depths and times come from White in the first game and from Black in the
  // second, B's the other way round.
  s << first.white_points() << ' ' << 1 - second.white_points() << ' ' << first.plies << ' ' << second.plies << ' '
    << first.depth_sum[WHITE] + second.depth_sum[BLACK] << ' ' << first.depth_count[WHITE] + second.depth_count[BLACK]
    << ' ' << first.depth_sum[BLACK] + second.depth_sum[WHITE] << ' '
    << first.depth_count[BLACK] + second.depth_count[WHITE] << ' ' << first.ms_sum[WHITE] + second.ms_sum[BLACK] << ' '
    << first.ms_sum[BLACK] + second.ms_sum[WHITE] << ' ' << int(first.end) << ' ' << int(second.end)
    << " |" << first.moves << " |" << second.moves;
  return s.str();
}

PairOutcome decode(const std::string& text) {
  PairOutcome p{};
  const size_t bar = text.find(" |"), second_bar = text.find(" |", bar + 2);
  if (bar == std::string::npos || second_bar == std::string::npos) throw std::runtime_error("unreadable result: " + text);
  p.moves[0] = text.substr(bar + 2, second_bar - bar - 2);
  p.moves[1] = text.substr(second_bar + 2);
  std::istringstream s(text.substr(0, bar));
  s >> p.a_points[0] >> p.a_points[1] >> p.plies[0] >> p.plies[1] >> p.depth_sum[0] >> p.depth_count[0] >>
      p.depth_sum[1] >> p.depth_count[1] >> p.ms_sum[0] >> p.ms_sum[1] >> p.ends[0] >> p.ends[1];
  if (!s) throw std::runtime_error("unreadable result: " + text);
  return p;
}

const char* end_name(int e) {
  switch (GameEnd(e)) {
    case GameEnd::white_wins: return "White won";
    case GameEnd::black_wins: return "Black won";
    case GameEnd::repetition: return "repetition";
    case GameEnd::king_moves: return "50 king moves";
    case GameEnd::move_cap: return "move cap";
  }
  return "?";
}

// The order of the first steps matters: the user's files are read and the record is opened before
// start_match_engine() changes the current folder, so their relative paths count from where the
// program was started. The default judge file and the book's lists are opened after it, from the
// program folder.
int run(const Options& o) {
  const Spec a = read_spec(o.a), b = read_spec(o.b);
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> record(o.record.empty() ? nullptr : std::fopen(o.record.c_str(), "w"),
                                                         std::fclose);
  if (!o.record.empty() && !record) throw std::runtime_error("cannot write " + o.record);
  const std::vector<uint8_t> judged_by = o.judge.empty() ? std::vector<uint8_t>{} : read_parameter_file(o.judge);
  start_match_engine(o.folder, o.hash);
  // Taken after start-up and before a player is made, so each EnginePlayer, the judge included,
  // starts from the same state.
  const EngineState base = EngineState::current();
  const auto pa = player_of(a, base), pb = player_of(b, base);
  EnginePlayer judge(base, judged_by.empty() ? read_parameter_file("Parametres/defaut.par") : judged_by);

  const size_t pairs = size_t(o.games / 2);
  const std::vector<int> cpus = allowed_cpus();
  if (size_t(o.jobs) > cpus.size())
    std::fprintf(stderr, "match: %d jobs on %zu allowed CPUs: some share a CPU\n", o.jobs, cpus.size());
  OpeningCounts counts;
  std::vector<Opening> openings = choose_openings(o, judge, pairs, counts);
  // Has to stop here, because the pairs below pick their opening modulo openings.size().
  if (openings.empty()) throw std::runtime_error("no balanced opening found");
  if (openings.size() < pairs)
    std::fprintf(stderr, "match: only %zu balanced openings for %zu pairs: they repeat\n", openings.size(), pairs);

  // A tenth of the pairs, 2 for 25 of them; the minimum of 1 keeps the progress callback's modulo
  // off zero when there are fewer than ten.
  const int step = std::max<int>(1, int(pairs) / 10);
  const std::vector<std::string> lines = run_in_workers(
      int(pairs), o.jobs,
      [&](int i) {
        // With 30 openings, pair 30 starts again at opening 0. The record below finds the
        // opening's text by the same formula, so the two have to agree.
        const Opening& op = openings[size_t(i) % openings.size()];
        const GameResult first = play_game(*pa, *pb, op, o.limit);
        const GameResult second = play_game(*pb, *pa, op, o.limit);
        if (o.verbose)
          std::fprintf(stderr, "pair %d [%s]: %s %g | %s %g\n", i, op.text.c_str(), end_name(int(first.end)),
                       first.white_points(), end_name(int(second.end)), second.white_points());
        return encode(first, second);
      },
      [&](int finished) {
        if (finished % step == 0 || finished == int(pairs))
          std::fprintf(stderr, "match: %d/%zu games\n", 2 * finished, 2 * pairs);
      });

  std::vector<PairResult> results;
  double depth_sum[2] = {}, ms_sum[2] = {}, plies = 0;
  int depth_count[2] = {};
  std::map<int, int> ends;
  for (size_t i = 0; i < lines.size(); ++i) {
    const PairOutcome p = decode(lines[i]);
    results.push_back({p.a_points[0], p.a_points[1]});
    if (record)
      for (int k = 0; k < 2; ++k)
        std::fprintf(record.get(), "%zu %s %g %s | %s |%s\n", i, k == 0 ? "White" : "Black", p.a_points[k],
                     end_name(p.ends[k]), openings[i % openings.size()].text.c_str(), p.moves[k].c_str());
    // Here k is the player in the first three sums and the game in the last two.
    for (int k = 0; k < 2; ++k) {
      depth_sum[k] += p.depth_sum[k];
      depth_count[k] += p.depth_count[k];
      ms_sum[k] += p.ms_sum[k];
      plies += p.plies[k];
      ++ends[p.ends[k]];
    }
  }
  const MatchScore m = score_match(results);
  const std::string limit =
      o.limit.depth > 0 ? "depth " + std::to_string(o.limit.depth) : std::to_string(o.limit.ms) + " ms";
  std::printf("A = %s, B = %s\n", o.a.c_str(), o.b.c_str());
  std::printf("%zu games from %zu openings (%s, seed %u), %s per move, %d jobs\n", 2 * pairs,
              std::min(openings.size(), pairs), o.book ? "book" : "random", o.seed, limit.c_str(), o.jobs);
  std::printf("openings: %zu book lines, %zu random, %zu judged unbalanced and left out\n", counts.book,
              counts.random, counts.rejected);
  std::printf("A: %d wins, %d draws, %d losses\n", m.wins, m.draws, m.losses);
  std::printf("score %.1f%% ± %.1f (95 %%, by %zu opening pairs)\n", 100 * m.score, 100 * m.half_width, pairs);
  // Each end of the interval is converted on its own, so the range is not symmetric: 0.9 ± 0.15
  // gives +191 .. +inf, as 1.05 is past a full score.
  std::printf("Elo %s (%s .. %s)\n", elo_text(m.elo).c_str(), elo_text(elo_of(m.score - m.half_width)).c_str(),
              elo_text(elo_of(m.score + m.half_width)).c_str());
  const auto mean = [](double sum, int n) { return n ? sum / n : 0.0; };
  std::printf("average depth: A %.2f, B %.2f; time per searched move: A %.1f ms, B %.1f ms\n",
              mean(depth_sum[0], depth_count[0]), mean(depth_sum[1], depth_count[1]), mean(ms_sum[0], depth_count[0]),
              mean(ms_sum[1], depth_count[1]));
  std::printf("average game %.1f half-moves\n", plies / double(2 * pairs));
  std::printf("ends:");
  for (const auto& [e, n] : ends) std::printf(" %s %d;", end_name(e), n);
  std::printf("\n%s\n", summary_line(o.a, o.b, m).c_str());
  return 0;
}

}  // namespace

// parse() stands outside the try because it ends the process itself, with 2 on bad arguments; an
// exception from run(), such as an unreadable parameter file, becomes 3.
int main(int argc, char** argv) {
  const Options o = parse(argc, argv);
  try {
    return run(o);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "match: %s\n", e.what());
    return 3;
  }
}
