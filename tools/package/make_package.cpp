// Writes the game's installation package from the program folder:
//   make_package <program folder> <tessetup> <templates folder> <output folder>
// The output holds "setup.pak" (64 KiB of padding, then the ZIP archive made by Info-ZIP zip),
// "install.dat" with the [Files] list of that archive, "msgins.dat", the installer and its launcher
// "setup.sh"; "volumes/" holds the same archive cut into "disk.d01", "disk.d02", ... beside a
// small carrier with the logo and the uninstaller.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <algorithm>

#include "check_value.h"
#include "ins_file.h"
#include "package_files.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t carrier_prefix = 65536;
constexpr size_t volume_size = 4u << 20;
constexpr const char* program_name = "ardengame";
// Files the installer takes from the carrier by name rather than from [Files].
constexpr const char* carrier_only[] = {"logo.bmp", "uninstal.exe"};

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "make_package: %s\n", why.c_str());
  std::exit(1);
}

std::string quoted(const fs::path& p) {
  const std::string s = p.string();
  if (s.find('\'') != std::string::npos) fail("unusable path " + s);
  return "'" + s + "'";
}

void zip_folder(const fs::path& folder, const fs::path& archive) {
  const std::string cmd = "cd " + quoted(folder) + " && zip -q -X -D -r -6 " + quoted(archive) + " .";
  if (std::system(cmd.c_str()) != 0) fail("zip failed in " + folder.string());
}

fs::file_time_type newest_input(const std::vector<fs::path>& roots) {
  fs::file_time_type newest{};
  for (const fs::path& root : roots) {
    if (fs::is_regular_file(root)) newest = std::max(newest, fs::last_write_time(root));
    if (!fs::is_directory(root)) continue;
    newest = std::max(newest, fs::last_write_time(root));
    for (const auto& e : fs::recursive_directory_iterator(root)) newest = std::max(newest, fs::last_write_time(e));
  }
  return newest;
}

std::string crlf(const std::string& text) {
  std::string r;
  for (char c : text) {
    if (c == '\n') r += '\r';
    r += c;
  }
  return r;
}

std::string replace_all(std::string text, const std::string& what, const std::string& by) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size()))
    text.replace(at, what.size(), by);
  return text;
}

// The staged extras: logo, icon, uninstaller, and a marker in each empty folder of the game.
void stage_extras(const fs::path& program, const fs::path& templates, const fs::path& stage) {
  fs::create_directories(stage);
  write_bmp((stage / "logo.bmp").string(), draw_logo(64));
  std::vector<uint8_t> alpha;
  const RgbImage icon = draw_logo(128, &alpha);
  write_file((stage / "ardenix.png").string(), encode_png(icon, alpha));
  fs::copy_file(templates / "uninstal.sh", stage / "uninstal.exe", fs::copy_options::overwrite_existing);
  fs::permissions(stage / "uninstal.exe", fs::perms(0755));
  for (const auto& e : fs::recursive_directory_iterator(program))
    if (e.is_directory() && fs::is_empty(e.path())) {
      const fs::path marker = stage / fs::relative(e.path(), program) / ".keep";
      fs::create_directories(marker.parent_path());
      write_file(marker.string(), std::string());
    }
}

std::vector<uint8_t> carrier_with(const std::vector<uint8_t>& zip) {
  std::vector<uint8_t> c(carrier_prefix, 0);
  const std::string note = "Ardenix installation package: start setup.sh beside it.\n";
  std::copy(note.begin(), note.end(), c.begin());
  c.insert(c.end(), zip.begin(), zip.end());
  return c;
}

void copy_runtime(const fs::path& tessetup, const fs::path& templates, const fs::path& dir,
                  const std::string& install_dat) {
  fs::copy_file(tessetup, dir / "tessetup", fs::copy_options::overwrite_existing);
  fs::copy_file(templates / "setup.sh", dir / "setup.sh", fs::copy_options::overwrite_existing);
  fs::permissions(dir / "setup.sh", fs::perms(0755));
  write_file((dir / "install.dat").string(), install_dat);
  const std::vector<uint8_t> messages = read_file((templates / "msgins.ini").string());
  write_file((dir / "msgins.dat").string(), crlf(std::string(messages.begin(), messages.end())));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) fail("usage: make_package <program folder> <tessetup> <templates> <output>");
  const fs::path program = fs::absolute(argv[1]), tessetup = fs::absolute(argv[2]), templates = fs::absolute(argv[3]),
                 out = fs::absolute(argv[4]);
  if (!fs::is_directory(program) || !fs::exists(program / program_name)) fail("no game in " + program.string());
  const fs::path pak = out / "setup.pak";
  if (fs::exists(pak) && fs::last_write_time(pak) > newest_input({program, tessetup, templates, "/proc/self/exe"}))
    return 0;

  const fs::path work = out / "work";
  fs::remove_all(out);
  fs::create_directories(work);
  stage_extras(program, templates, work / "stage");
  zip_folder(program, work / "game.zip");
  zip_folder(work / "stage", work / "game.zip");
  const std::vector<uint8_t> zip = read_file((work / "game.zip").string());
  std::vector<ZipRecord> records;
  if (!read_zip_records(zip, records)) fail("cannot read the archive zip made");

  std::string files = "[Files]\n";
  int index = 0, app_exe = -1;
  int64_t total = 0;
  for (const ZipRecord& r : records) {
    if (std::find(std::begin(carrier_only), std::end(carrier_only), r.name) != std::end(carrier_only)) continue;
    const size_t slash = r.name.find_last_of('/');
    std::string dest = "<\\>\\<Application>";
    if (slash != std::string::npos) dest += "\\" + replace_all(r.name.substr(0, slash), "/", "\\");
    if (r.name == program_name) app_exe = index;
    files += std::to_string(index++) + "=" + files_value(r, dest) + "\n";
    total += r.size;
  }
  if (app_exe < 0) fail("the archive has no " + std::string(program_name));

  const TInsFile names((templates / "install.ini").string());
  const std::string id = encode_check_id(names.read_string("Application", "Name", ""),
                                         names.read_string("Application", "Title", ""),
                                         names.read_string("Application", "Copyright", ""));
  const std::vector<uint8_t> tpl = read_file((templates / "install.ini").string());
  std::string ini(tpl.begin(), tpl.end());
  ini = replace_all(ini, "@ID@", id);
  ini = replace_all(ini, "@APPEXE@", std::to_string(app_exe));
  ini = replace_all(ini, "@TOTAL@", std::to_string(total));
  const std::string install_dat = crlf(ini + "\n" + files);

  // The single-archive form.
  copy_runtime(tessetup, templates, out, install_dat);
  write_file((out / "package.tmp").string(), carrier_with(zip));
  fs::rename(out / "package.tmp", out / "setup.pak");

  // The volume form: the archive in volumes, the logo and the uninstaller in its carrier.
  const fs::path vol = out / "volumes";
  fs::create_directories(vol);
  copy_runtime(tessetup, templates, vol, install_dat);
  for (size_t at = 0, n = 1; at < zip.size(); at += volume_size, ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "disk.d%02zu", n);
    const size_t end = std::min(zip.size(), at + volume_size);
    write_file((vol / name).string(), std::vector<uint8_t>(zip.begin() + long(at), zip.begin() + long(end)));
  }
  fs::create_directories(work / "carrier");
  for (const char* f : carrier_only) fs::copy_file(work / "stage" / f, work / "carrier" / f);
  zip_folder(work / "carrier", work / "carrier.zip");
  write_file((vol / "setup.pak").string(), carrier_with(read_file((work / "carrier.zip").string())));
  fs::remove_all(work);
  std::printf("make_package: %d files, %lld bytes, archive %zu bytes in %s\n", index, (long long)total, zip.size(),
              out.string().c_str());
  return 0;
}
