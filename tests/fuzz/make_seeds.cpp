// Writes the seed corpus of every fuzz target from the files the game and its package ship:
//   make_seeds <program folder> <package folder> <output folder>
// Each target gets a folder of its own; a missing shipped file leaves its seeds out.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "deflate_streams.h"
#include "endgame_db.h"
#include "ins_file.h"
#include "position_text.h"

namespace fs = std::filesystem;

namespace {

Bytes read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write_seed(const fs::path& folder, const std::string& name, const Bytes& b) {
  fs::create_directories(folder);
  std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

void copy_seed(const fs::path& folder, const fs::path& from, size_t limit = SIZE_MAX) {
  if (!fs::exists(from)) return;
  Bytes b = read_file(from);
  if (b.size() > limit) b.resize(limit);
  write_seed(folder, from.filename().string(), b);
}

Bytes raw_deflate(const Bytes& input, int level) { return zlib_deflate(input, level); }

void put_le(Bytes& b, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// One local record: its header (declaring crc and size) and its body as it stands.
void put_local_record(Bytes& z, const std::string& name, bool packed, uint32_t crc, const Bytes& body, uint32_t size) {
  put_le(z, 0x04034B50, 4);
  put_le(z, 20, 2);
  put_le(z, 0, 2);
  put_le(z, packed ? 8 : 0, 2);
  put_le(z, 0x5A2B6C10, 4);
  put_le(z, crc, 4);
  put_le(z, uint32_t(body.size()), 4);
  put_le(z, size, 4);
  put_le(z, uint32_t(name.size()), 2);
  put_le(z, 0, 2);
  z.insert(z.end(), name.begin(), name.end());
  z.insert(z.end(), body.begin(), body.end());
}

uint32_t crc_of(const Bytes& data) { return uint32_t(crc32(0, data.data(), uInt(data.size()))); }

// A small archive of local records, one stored and one deflated entry per file.
Bytes archive_of(const std::vector<std::pair<std::string, Bytes>>& files) {
  Bytes z;
  for (const auto& [name, data] : files)
    for (const bool packed : {false, true})
      put_local_record(z, (packed ? "sub/" : "") + name, packed, crc_of(data), packed ? raw_deflate(data, 6) : data,
                       uint32_t(data.size()));
  return z;
}

// Entries that give fewer bytes than they declare, which were once taken as whole: one with no
// data but a size and a CRC, and a deflated one without CRC whose stream ends early.
Bytes short_entries(const Bytes& data) {
  Bytes z;
  put_local_record(z, "vide.dat", true, crc_of(data), {}, uint32_t(data.size()));
  put_local_record(z, "court.dat", true, 0, raw_deflate(data, 6), uint32_t(data.size() + 100));
  return z;
}

Bytes text_bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// An uninstall log as an installation into "C:\Jeux\Ardenix" writes it.
const std::string uninstall_log_text =
    "[Application]\r\nName=Ardenix\r\n\r\n"
    "[Titles]\r\nUninstall=D\xC3\xA9sinstallation\r\n\r\n"
    "[Messages]\r\nDone=Ardenix a \xC3\xA9t\xC3\xA9 d\xC3\xA9sinstall\xC3\xA9.\r\n\r\n"
    "[Files]\r\n0=C:\\Jeux\\Ardenix\\defaut.par\r\n1=C:\\Jeux\\Ardenix\\Sauve\\last32.dam\r\n\r\n"
    "[Icons]\r\nArdenix=C:\\Jeux\\Ardenix\\applications\\ardenix.desktop\r\n%5BJeu%3D=C:\\Jeux\\x.desktop\r\n\r\n"
    "[Folders]\r\n0=C:\\Jeux\\Ardenix\\Sauve\\\r\n\r\n"
    "[Created folders]\r\n0=C:\\Jeux\\\r\n1=C:\\Jeux\\Ardenix\\mime\\\r\n\r\n"
    "[Drives]\r\nD=/media/d\r\n\r\n"
    "[Reg_CreateKey]\r\n0=HKEY_CURRENT_USER\\Software\\Ardenix\r\n\r\n"
    "[Reg_CreateValue]\r\n0=HKEY_CURRENT_USER\\Software\\Ardenix\\Dossier\r\n1=HKEY_NOWHERE\\x\r\n\r\n"
    "[Reg_SharedDLLs]\r\nC:\\Jeux\\Ardenix\\commun.so=$1\r\n\r\n"
    "[ActiveX]\r\n0=C:\\Jeux\\Ardenix\\absent.so\r\n";

// Two games as the export writes them, the second one chosen.
const std::string games_text =
    "Anne-Bruno  0-2\r\nArdenix144\r\n 1.c3-d4 f6-g5  2.b2-c3 g7-f6  3.a3-b4 b6-a5\r\n\r\n"
    "Chloe-Denis \r\nArdenix144\r\n 1.c3-d4 f6-e5  2.d4xf6 g7xe5  3.b2-c3 h6-g5\r\n";

// Positions a game file may hold: the start, an ending, and some that the rules never reach.
const char* const positions[] = {
    "W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12",
    "B:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12",
    "W:WK1,K2,18:B14,K30",
    "W:W1,2,3,4,22:B9,10,11",
    "W:W1,2,25,26:B29,30,7,8",
    "W:WK1,K2,K3,K4,K9,K10,K11,K12,K17,K18,K19,K20,K25,K26,K27,K28:BK32",
    "W:W17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16",
    "B:W4:B32",
};

const std::string user_dirs_text =
    "# written by xdg-user-dirs-update\n"
    "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"
    "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n"
    "XDG_MUSIC_DIR=\"$HOME\"\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_seeds <program folder> <package folder> <output folder>\n");
    return 2;
  }
  const fs::path program = argv[1], package = argv[2], out = argv[3];
  fs::remove_all(out);

  copy_seed(out / "game_file", program / "last32.dam");
  copy_seed(out / "parameter_file", program / "Parametres" / "defaut.par");
  copy_seed(out / "key_file", program / "hashkey33.dat");
  copy_seed(out / "learned_file", program / "ardx.dat", 64 * 1024);  // its start: the rest is like it
  for (int t = 0; t < kEndgameTableCount; ++t) {
    const EndgameTableSpec& spec = endgame_table_specs[t];
    if (spec.size > 40000 || !fs::exists(program / spec.file_name)) continue;
    Bytes b = {uint8_t(t)};
    const Bytes table = read_file(program / spec.file_name);
    b.insert(b.end(), table.begin(), table.end());
    write_seed(out / "endgame_tables", spec.file_name, b);
  }
  copy_seed(out / "bmp", program / "Images1" / "1dba.bmp");
  copy_seed(out / "bmp", program / "Images1" / "1cache.BMP");
  copy_seed(out / "text_lines", package / "msgins.dat");
  copy_seed(out / "text_lines", package / "install.dat", 16 * 1024);
  copy_seed(out / "settings_file", package / "install.dat");
  copy_seed(out / "inflater", program / "Parametres" / "defaut.par");  // stored-looking bytes as well
  copy_seed(out / "opening_lists", program / "ouvert_b.ouv");
  copy_seed(out / "opening_lists", program / "ouvert_n.ouv");
  copy_seed(out / "player_files", program / "joueurs.dat");
  copy_seed(out / "player_files", program / "points.dat");

  // One seed per line of the lists the installer reads.
  const TInsFile settings((package / "install.dat").string());
  int n = 0;
  for (const char* section : {"Files", "Icons", "Registry"}) {
    std::vector<std::string> lines;
    settings.read_section_lines(section, lines);
    for (size_t i = 0; i < lines.size() && i < 12; ++i) {
      const std::string value = lines[i].substr(lines[i].find('=') + 1);
      write_seed(out / "settings_lists", "line" + std::to_string(n++), Bytes(value.begin(), value.end()));
    }
  }

  const Bytes par = read_file(program / "Parametres" / "defaut.par"), keys = read_file(program / "hashkey33.dat");
  const Bytes messages = read_file(package / "msgins.dat");
  for (int level : {0, 1, 6, 9})
    write_seed(out / "inflater", "defaut_par_" + std::to_string(level), raw_deflate(par, level));
  write_seed(out / "inflater", "messages_9", raw_deflate(messages, 9));
  write_seed(out / "archive", "small.zip", archive_of({{"defaut.par", par}, {"msgins.dat", messages}, {"kept.txt", keys}}));
  write_seed(out / "archive", "short_entries.zip", short_entries(par));
  // A name that differs from a file's only in case lands on that file, as on the original platform.
  write_seed(out / "archive", "names_in_other_case.zip",
             archive_of({{"msgins.dat", messages}, {"defaut.par", par}, {"MsgIns.DAT", messages}}));
  // The main window's files: a saved game, lessons and a text of games, after the byte that picks each.
  const auto picked = [](uint8_t kind, const Bytes& file) {
    Bytes b(1 + file.size(), kind);
    std::copy(file.begin(), file.end(), b.begin() + 1);
    return b;
  };
  if (fs::exists(program / "last32.dam")) {
    const Bytes last = read_file(program / "last32.dam");
    write_seed(out / "game_window", "last32", picked(0, last));
    Bytes late = last;  // White's clock near 2^31 seconds, which overflowed once the clock ran on
    late[36 + 3] = 0x7F;
    write_seed(out / "game_window", "late_clock", picked(0, late));
  }
  std::vector<fs::path> lessons;
  if (fs::exists(program / "Problemes"))
    for (const auto& e : fs::directory_iterator(program / "Problemes"))
      if (e.path().extension() == ".dam") lessons.push_back(e.path());
  std::sort(lessons.begin(), lessons.end());
  for (size_t i = 0; i < lessons.size() && i < 3; ++i)
    write_seed(out / "game_window", "lesson" + std::to_string(i), picked(1, read_file(lessons[i])));
  write_seed(out / "game_window", "games_text", picked(2 + 3, text_bytes(games_text)));
  for (size_t i = 0; i < std::size(positions); ++i) {
    PieceCode b[33];
    Side side;
    if (!parse_position(positions[i], b, &side)) continue;
    Bytes seed(b + 1, b + 33);
    seed.push_back(uint8_t(side | (i % 3) << 1));
    write_seed(out / "loaded_position", "position" + std::to_string(i), seed);
  }
  write_seed(out / "uninstall_log", "uninstal.dat", text_bytes(uninstall_log_text));
  write_seed(out / "user_dirs", "user-dirs.dirs", text_bytes(user_dirs_text));
  if (fs::exists(package / "volumes" / "setup.pak")) {
    Bytes carrier = read_file(package / "volumes" / "setup.pak");
    carrier.erase(carrier.begin(), carrier.begin() + std::min<long>(65536, long(carrier.size())));
    if (carrier.size() < 200 * 1024) write_seed(out / "archive", "carrier.zip", carrier);
  }
  return 0;
}
