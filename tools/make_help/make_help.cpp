// Builds the help files of the program folder from data/help: each page copied under its help
// file name, and the rules' diagrams drawn from their positions into the picture folder.
// Refuses (exit 1) a diagram whose move is not what the rules allow, or a page with a broken link.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "diagram_list.h"
#include "diagram_picture.h"
#include "help_pages.h"
#include "render.h"

namespace fs = std::filesystem;

namespace {

bool read_all(const fs::path& p, std::string& out) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

RgbImage shrink_square(const RgbImage& sq, int size) { return shrink(sq, size, size); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_help <help sources> <program folder>\n");
    return 2;
  }
  const fs::path source = argv[1], folder = argv[2];
  const fs::path pictures = folder / help_picture_folder;
  fs::create_directories(pictures);

  std::string list, error;
  std::vector<Diagram> diagrams;
  if (!read_all(source / "diagrams.txt", list) || !parse_diagram_list(list, diagrams, &error)) {
    std::fprintf(stderr, "make_help: diagrams.txt: %s\n", error.empty() ? "cannot read" : error.c_str());
    return 1;
  }
  RgbImage squares[6];
  for (int i = 0; i < 6; ++i) squares[i] = shrink_square(render_2d_square(i - 1), 40);
  bool ok = true;
  for (const Diagram& d : diagrams) {
    if (std::string why = check_diagram(d); !why.empty()) {
      std::fprintf(stderr, "make_help: %s\n", why.c_str());
      ok = false;
      continue;
    }
    const fs::path out = pictures / (d.name + ".bmp");
    if (!write_bmp(out.string(), draw_diagram(d, squares))) {
      std::fprintf(stderr, "make_help: cannot write %s\n", out.string().c_str());
      ok = false;
    }
  }
  for (const HelpPage& page : help_pages) {
    std::string html;
    if (!read_all(source / page.source, html)) {
      std::fprintf(stderr, "make_help: cannot read %s\n", page.source);
      ok = false;
      continue;
    }
    for (const std::string& problem : check_page(html, folder.string())) {
      std::fprintf(stderr, "make_help: %s: %s\n", page.source, problem.c_str());
      ok = false;
    }
    std::ofstream(folder / page.file, std::ios::binary) << html;
  }
  return ok ? 0 : 1;
}
