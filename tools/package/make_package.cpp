// Writes the game's installation package from the files of the program folder that a list names:
//   make_package <program folder> <shipped list> <tessetup> <templates folder> <output folder> [<uninstaller>]
// (the uninstaller defaults to the program "uninstal" beside tessetup)
// The list has a name a line, relative to the program folder: "*" and "?" may stand within a name,
// and a name ending in "/" is a folder shipped even when empty. Every line must match.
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
#include "files.h"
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

bool has_wildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// The paths below `folder` that match the components of `pattern` from `part` on.
void expand(const fs::path& folder, const fs::path& relative, const std::vector<std::string>& parts, size_t part,
            std::vector<fs::path>& found) {
  if (part == parts.size()) {
    found.push_back(relative);
    return;
  }
  const std::string& p = parts[part];
  std::vector<std::string> names;
  if (!has_wildcard(p)) {
    if (fs::exists(folder / p)) names.push_back(p);
  } else {
    for (const auto& e : fs::directory_iterator(folder))
      if (wildcard_match(p, e.path().filename().string())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
  }
  for (const std::string& n : names) {
    const bool last = part + 1 == parts.size();
    if (!last && !fs::is_directory(folder / n)) continue;
    if (last && !fs::is_regular_file(folder / n)) continue;
    expand(folder / n, relative / n, parts, part + 1, found);
  }
}

// The files and folders that the list names, each once; a line that matches nothing is an error.
void read_shipped(const fs::path& program, const fs::path& list, std::vector<fs::path>& files,
                  std::vector<fs::path>& folders) {
  std::vector<std::string> lines;
  if (!read_text_lines(list.string(), lines)) fail("cannot read " + list.string());
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    if (line.back() == '/') {
      if (!fs::is_directory(program / line)) fail("the program folder has no folder " + line);
      folders.push_back(fs::path(line.substr(0, line.size() - 1)));
      continue;
    }
    std::vector<std::string> parts;
    for (size_t at = 0; at <= line.size();) {
      const size_t slash = std::min(line.find('/', at), line.size());
      parts.push_back(line.substr(at, slash - at));
      at = slash + 1;
    }
    std::vector<fs::path> found;
    expand(program, fs::path(), parts, 0, found);
    if (found.empty()) fail("the program folder has nothing that matches " + line);
    files.insert(files.end(), found.begin(), found.end());
  }
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
}

// The shipped files and folders, linked (or copied) into `stage` as the program folder holds them.
// Files of the program folder that the list leaves out are named, so a generator that forgot to
// list its output shows at once.
void stage_program(const fs::path& program, const fs::path& list, const fs::path& stage) {
  std::vector<fs::path> files, folders;
  read_shipped(program, list, files, folders);
  for (const fs::path& d : folders) fs::create_directories(stage / d);
  for (const fs::path& f : files) {
    fs::create_directories((stage / f).parent_path());
    std::error_code linked;
    fs::create_hard_link(program / f, stage / f, linked);
    if (linked) fs::copy_file(program / f, stage / f);
  }
  for (const auto& e : fs::recursive_directory_iterator(program))
    if (e.is_regular_file() && !std::binary_search(files.begin(), files.end(), fs::relative(e.path(), program)))
      std::fprintf(stderr, "make_package: not shipped: %s\n", fs::relative(e.path(), program).c_str());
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
void stage_extras(const fs::path& program, const fs::path& uninstaller, const fs::path& stage) {
  fs::create_directories(stage);
  write_bmp((stage / "logo.bmp").string(), draw_logo(64));
  std::vector<uint8_t> alpha;
  const RgbImage icon = draw_logo(128, &alpha);
  write_file((stage / "ardenix.png").string(), encode_png(icon, alpha));
  fs::copy_file(uninstaller, stage / "uninstal.exe", fs::copy_options::overwrite_existing);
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
  if (argc != 6 && argc != 7)
    fail("usage: make_package <program folder> <shipped list> <tessetup> <templates> <output> [<uninstaller>]");
  const fs::path program = fs::absolute(argv[1]), list = fs::absolute(argv[2]), tessetup = fs::absolute(argv[3]),
                 templates = fs::absolute(argv[4]), out = fs::absolute(argv[5]),
                 uninstaller = argc == 7 ? fs::absolute(argv[6]) : tessetup.parent_path() / "uninstal";
  if (!fs::is_directory(program) || !fs::exists(program / program_name)) fail("no game in " + program.string());

  const fs::path work = out / "work";
  fs::remove_all(out);
  fs::create_directories(work);
  stage_program(program, list, work / "program");
  stage_extras(work / "program", uninstaller, work / "stage");
  zip_folder(work / "program", work / "game.zip");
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
    if (slash != std::string::npos) dest.append("\\").append(replace_all(r.name.substr(0, slash), "/", "\\"));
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
