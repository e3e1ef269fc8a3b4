// Tunes the men tables and tempo weights of the parameter file by self-play and a logistic fit.
//   tune_params play --folder DIR --params FILE --out POSITIONS [--seed S] [--games N]
//                    [--depth D | --nodes N] [--noise PER_MILLE] [--jobs J]
//       plays the games in the program folder DIR (key file, endgame tables) and writes
//       their quiet positions, labelled with the results
//   tune_params fit --folder DIR --params FILE --positions POSITIONS --template TEXT --out TEXT
//                   [--thresholds T1 T2 T3] [--iterations N] [--rate R] [--prior P] [--jobs J]
//                   [--tables DIGITS] [--weights DIGITS] [--blend B] [--keep-means 1]
//       fits the tables and weights of FILE to the positions (one game in ten held out to
//       check the fit) and writes TEXT's source with the fitted values; --tables 23 fits
//       only men tables 2 and 3 (--tables none: no table), --weights 0123 only those tempo weights;
//       --blend 0.5 fits to the mean of each result and its position's search score as an
//       expected score (default 1: the results alone; the held-out loss is always by results);
//       --keep-means 1 keeps each table's mean entry, so a man's worth against a king stays
// scripts/tune runs both with the settings of data/tuning/settings.txt.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "eval_params.h"
#include "fit.h"
#include "parameter_text.h"
#include "position_file.h"
#include "self_play.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void usage(const char* why) {
  std::fprintf(stderr, "tune_params: %s\n(see the head of tools/tune/tune_main.cpp)\n", why);
  std::exit(2);
}

struct Options {
  std::map<std::string, std::vector<std::string>> values;
  std::string get(const std::string& k, const std::string& fallback = "") const {
    const auto it = values.find(k);
    return it == values.end() ? fallback : it->second[0];
  }
  std::string need(const std::string& k) const {
    const auto it = values.find(k);
    if (it == values.end()) usage(("--" + k + " is required").c_str());
    return it->second[0];
  }
  // A path given before the program folder becomes the current one.
  std::string path(const std::string& k) const { return fs::absolute(need(k)).string(); }
};

Options parse_options(int argc, char** argv, int first) {
  Options o;
  for (int i = first; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--", 0) != 0) usage(("unexpected " + a).c_str());
    const std::string key = a.substr(2);
    const int n = key == "thresholds" ? 3 : 1;
    if (i + n >= argc) usage(("--" + key + " needs a value").c_str());
    for (int k = 0; k < n; ++k) o.values[key].push_back(argv[++i]);
  }
  return o;
}

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) usage(("cannot read " + path).c_str());
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_text(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out) usage(("cannot write " + path).c_str());
}

void enter_folder(const Options& o) {
  if (chdir(o.need("folder").c_str()) != 0) usage("cannot enter the program folder");
}

int play(const Options& o) {
  SelfPlaySettings s;
  s.seed = std::stoull(o.get("seed", "1"));
  s.games = std::stoi(o.get("games", "100"));
  s.depth = std::stoi(o.get("depth", "6"));
  s.nodes = std::stoi(o.get("nodes", "0"));
  s.noise_per_mille = std::stoi(o.get("noise", "30"));
  const int jobs = std::max(1, std::stoi(o.get("jobs", "1")));
  const std::string params = o.path("params"), out = o.path("out");
  if (s.depth < 2 || s.depth > 6) usage("--depth must be 2..6");
  enter_folder(o);
  start_engine(params.c_str());

  // Worker j plays the games j, j + jobs, ... into a file of its own; they are joined in order.
  std::vector<pid_t> children;
  for (int j = 0; j < jobs; ++j) {
    const pid_t pid = jobs == 1 ? 0 : fork();
    if (pid == 0) {
      std::ofstream part(out + ".part" + std::to_string(j), std::ios::binary);
      for (int g = j; g < s.games; g += jobs) part << format_game({g, play_game(s, g)});
      if (jobs == 1) break;
      part.close();
      _exit(part ? 0 : 1);
    }
    children.push_back(pid);
  }
  int failed = 0;
  for (pid_t pid : children) {
    if (jobs == 1) break;
    int status = 0;
    waitpid(pid, &status, 0);
    failed |= !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  }
  if (failed) usage("a self-play worker failed");
  std::map<int, std::string> by_game;
  for (int j = 0; j < jobs; ++j) {
    const std::string name = out + ".part" + std::to_string(j);
    std::vector<GamePositions> games;
    std::string error;
    if (!parse_games(read_text(name), &games, &error)) usage(error.c_str());
    for (const GamePositions& g : games) by_game[g.game] = format_game(g);
    fs::remove(name);
  }
  std::string all = "# self-play: seed " + std::to_string(s.seed) + ", " + std::to_string(s.games) + " games, depth " +
                    std::to_string(s.depth) + ", nodes " + std::to_string(s.nodes) + ", noise " + std::to_string(s.noise_per_mille) + "/1000\n";
  for (const auto& [g, text] : by_game) all += text;
  write_text(out, all);
  return 0;
}

void show_progress(int it, double l) {
  if (it == 1 || it % 25 == 0) std::fprintf(stderr, "  iteration %4d: loss %.6f\n", it, l);
}

int fit_command(const Options& o) {
  const std::string params = o.path("params"), positions = o.path("positions");
  const std::string template_path = o.path("template"), out = o.path("out");
  FitSettings fs_;
  fs_.iterations = std::stoi(o.get("iterations", "300"));
  fs_.rate = std::stod(o.get("rate", "0.5"));
  fs_.prior = std::stod(o.get("prior", "1e-6"));
  fs_.jobs = std::max(1, std::stoi(o.get("jobs", "1")));
  fs_.keep_means = o.get("keep-means", "0") == "1";
  const double blend = std::stod(o.get("blend", "1"));
  if (blend < 0 || blend > 1) usage("--blend must be 0..1");
  const auto digits = [](const std::string& text) {
    unsigned set = 0;
    for (char c : text)
      if (c >= '0' && c < '0' + kMenTables) set |= 1u << (c - '0');
    return set;
  };
  if (o.values.count("tables")) fs_.tables = digits(o.need("tables"));
  if (o.values.count("weights")) fs_.weights = digits(o.need("weights"));
  enter_folder(o);
  start_engine(params.c_str());
  if (o.values.count("thresholds"))
    for (int i = 0; i < 3; ++i) phase_thresholds[i] = int8_t(std::stoi(o.values.at("thresholds")[i]));

  std::vector<GamePositions> games;
  std::string error;
  if (!parse_games(read_text(positions), &games, &error)) usage(error.c_str());
  std::vector<LabelledPosition> train, check;
  for (const GamePositions& g : games)
    for (const LabelledPosition& p : g.positions) (g.game % 10 == 9 ? check : train).push_back(p);
  std::vector<FitPosition> train_set = prepare_positions(train);
  const std::vector<FitPosition> check_set = prepare_positions(check);
  std::fprintf(stderr, "%zu positions to fit, %zu held out\n", train_set.size(), check_set.size());

  const Weights start = Weights::from_engine();
  const SetProfile before = profile(train_set, start);
  std::fprintf(stderr, "positions by table:");
  for (size_t n : before.per_table) std::fprintf(stderr, " %zu", n);
  std::fprintf(stderr, "; clamped %.1f%%\n", 100 * before.clamped);
  const double scale = fit_scale(train_set, start, fs_.jobs);
  std::fprintf(stderr, "scale %.1f; loss before: fitted %.6f, held out %.6f\n", scale,
               loss(train_set, start, scale, fs_.jobs), loss(check_set, start, scale, fs_.jobs));
  if (blend < 1) {
    blend_targets(&train_set, blend, scale);
    std::fprintf(stderr, "targets blended (%.2f result); loss before on them %.6f\n", blend,
                 loss(train_set, start, scale, fs_.jobs));
  }
  Weights w = fit(train_set, start, scale, fs_, show_progress);
  w.to_engine();
  w = Weights::from_engine();  // the rounded values
  std::fprintf(stderr, "loss after: fitted %.6f, held out %.6f; clamped %.1f%%\n", loss(train_set, w, scale, fs_.jobs),
               loss(check_set, w, scale, fs_.jobs), 100 * profile(train_set, w).clamped);

  std::string text;
  if (!write_parameter_text(read_text(template_path), &text)) usage("the template lacks a parameter");
  write_text(out, text);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) usage("play or fit?");
  const std::string command = argv[1];
  const Options o = parse_options(argc, argv, 2);
  if (command == "play") return play(o);
  if (command == "fit") return fit_command(o);
  usage(("unknown command " + command).c_str());
}
