// Writes the opening lists and the named libraries from the book's source:
//   make_openings <source folder> <output folder> <program folder>
// The source folder holds "blancs.txt" and "noirs.txt". Every line is checked against the move
// generator. The output folder receives "ouvert_b.ouv", "ouvert_n.ouv" (the whole book) and
// "Parametres/" with the libraries "Ardenix" (the whole book), "Solide" and "Vif"; each file is
// then copied into the program folder when it is not there or still holds what the last build
// put there, so the lists a player has edited or switched to stay his.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

#include "book_source.h"

namespace fs = std::filesystem;

namespace {

struct Library {
  const char* name;
  const char* style;  // null: every line
  const char* description;
};

const Library kLibraries[] = {
    {"Ardenix", nullptr, "Le livre complet d'Ardenix : toutes les ouvertures, jeu solide et jeu vif."},
    {"Solide", "solide", "Ouvertures de position : développement par le centre, peu d'échanges précoces."},
    {"Vif", "vif", "Ouvertures vives : échanges rapides, jeu par les bords, positions ouvertes."},
};

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "make_openings: %s\n", why.c_str());
  std::exit(1);
}

std::vector<std::string> list_of(const BookSource& book, const char* style) {
  std::set<std::string> lines;
  for (const SourceLine& l : book.lines)
    if (!style || l.style == style) lines.insert(list_line_of(l.moves));
  return {lines.begin(), lines.end()};
}

void write_lines(const fs::path& path, const std::vector<std::string>& lines) {
  const fs::path scratch = path.string() + ".tmp";
  {
    std::ofstream out(scratch, std::ios::binary);
    for (const std::string& l : lines) out << l << "\r\n";
    if (!out.flush()) fail("cannot write " + scratch.string());
  }
  fs::rename(scratch, path);
}

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The program folder's copy follows the book while it is the one the last build put there.
void install(const fs::path& from, const fs::path& to, const std::optional<std::string>& previous) {
  if (fs::exists(to) && (!previous || contents(to) != *previous)) return;
  fs::create_directories(to.parent_path());
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

BookSource checked(const fs::path& path) {
  BookSource book = read_book_source(path.string());
  for (const std::string& e : book.errors) std::fprintf(stderr, "%s\n", e.c_str());
  if (!book.errors.empty()) fail(path.string() + " has errors");
  if (book.lines.empty()) fail(path.string() + " has no line");
  return book;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) fail("usage: make_openings <source folder> <output folder> <program folder>");
  const fs::path source = argv[1], out = argv[2], program = argv[3];
  const BookSource white = checked(source / "blancs.txt"), black = checked(source / "noirs.txt");

  std::vector<fs::path> written = {"ouvert_b.ouv", "ouvert_n.ouv"};
  for (const Library& lib : kLibraries)
    for (const char* ext : {".ovv", "_b.ouv", "_n.ouv"}) written.push_back(std::string("Parametres/") + lib.name + ext);
  std::vector<std::optional<std::string>> previous;
  for (const fs::path& f : written)
    previous.push_back(fs::exists(out / f) ? std::optional(contents(out / f)) : std::nullopt);

  fs::create_directories(out / "Parametres");
  write_lines(out / "ouvert_b.ouv", list_of(white, nullptr));
  write_lines(out / "ouvert_n.ouv", list_of(black, nullptr));
  for (const Library& lib : kLibraries) {
    const fs::path base = fs::path("Parametres") / lib.name;
    write_lines(out / (base.string() + ".ovv"), {lib.description});
    write_lines(out / (base.string() + "_b.ouv"), list_of(white, lib.style));
    write_lines(out / (base.string() + "_n.ouv"), list_of(black, lib.style));
  }
  for (size_t i = 0; i < written.size(); ++i) install(out / written[i], program / written[i], previous[i]);
  return 0;
}
