// make_endgame_tables <folder>: computes the 22 endgame tables and writes them into the folder.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "endgame_generator.h"

namespace fs = std::filesystem;

// Writes under a sibling ".part" name and renames it into place only after the stream reports
// success, so a write that fails there leaves an existing table as it was. The inner block ends
// first because the stream's destructor closes the file before the rename.
static bool write_file(const fs::path& path, const std::vector<int8_t>& bytes) {
  const fs::path partial = path.string() + ".part";
  {
    std::ofstream f(partial, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!f) return false;
  }
  std::error_code ec;
  fs::rename(partial, path, ec);
  return !ec;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_endgame_tables <folder>\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const EndgameTables tables = generate_endgame_tables();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  const fs::path folder = argv[1];
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::printf("%-10s %9s %9s %9s %9s %5s %5s\n", "file", "positions", "wins", "draws", "losses", "win", "loss");
  uint32_t beyond = 0;
  // Totalled over every table before the first file is written, so one distance outside the byte's
  // range, in whichever table, ends the run with status 1 and no table written.
  for (const EndgameTableStats& s : tables.stats) beyond += s.beyond_byte;
  if (beyond) {  // a signed byte cannot hold them: the tables would not be exact
    std::fprintf(stderr, "%u positions need more than 127 half-moves\n", beyond);
    return 1;
  }
  // The id t picks the spec, the bytes and the statistics alike, so the three arrays must keep the
  // same order.
  for (EndgameTableId t : endgame_load_order) {
    const EndgameTableSpec& spec = endgame_table_specs[t];
    const EndgameTableStats& s = tables.stats[t];
    if (!write_file(folder / spec.file_name, tables.bytes[t])) {
      std::fprintf(stderr, "cannot write %s\n", (folder / spec.file_name).c_str());
      return 1;
    }
    std::printf("%-10s %9u %9u %9u %9u %5d %5d\n", spec.file_name, s.positions, s.wins, s.draws, s.losses,
                s.longest_win, s.longest_loss);
  }
  std::printf("computed in %.2f s\n", seconds);
  return 0;
}
