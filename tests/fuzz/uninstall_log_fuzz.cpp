// The uninstall log "uninstal.dat": read into its plan, which is carried out on an installation in
// the sandbox (drive C is a folder of it). Whatever the log says, a file of the user's that it does
// not name stays, and nothing outside drive C changes. The log's own drive letters and paths that
// climb out of drive C are left out: the uninstaller follows them on purpose.
#include <sys/stat.h>

#include <algorithm>

#include "folders.h"
#include "fuzz_sandbox.h"
#include "registry.h"
#include "uninstall_log.h"
#include "win_path.h"

namespace {

const std::string user_text = "a game of the user's";

bool stays_on_drive_c(const std::string& path) {
  if (path.find("..") != std::string::npos) return false;
  return path.size() >= 2 && path[1] == ':' && (path[0] | 32) == 'c';
}

void keep_on_drive_c(std::vector<std::string>& paths) {
  std::erase_if(paths, [](const std::string& p) { return !stays_on_drive_c(p); });
}

UninstallPlan plan_on_drive_c(UninstallPlan plan) {
  plan.drives.clear();
  for (auto* list : {&plan.files, &plan.links, &plan.folders, &plan.servers}) keep_on_drive_c(*list);
  std::erase_if(plan.shared, [](const auto& s) { return !stays_on_drive_c(s.first); });
  return plan;
}

bool names(const std::vector<std::string>& paths, const std::string& native) {
  return std::any_of(paths.begin(), paths.end(), [&](const std::string& p) { return native_path(p) == native; });
}

void put_text(const std::string& path, const std::string& text) {
  write_input(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string root = fuzz_folder(), drive = root + "/c", outside = root + "/outside.txt";
  setenv("TESSETUP_DRIVES", ("C=" + drive).c_str(), 1);
  setenv("TESSETUP_REGISTRY", (root + "/registry.reg").c_str(), 1);
  remove_tree(drive);
  const std::string home = drive + "/Jeux/Ardenix";
  mkdir(drive.c_str(), 0755);
  FUZZ_CHECK(force_directories("C:\\Jeux\\Ardenix\\Sauve\\"));
  put_text(home + "/uninstal.exe", "uninstaller");
  put_text(home + "/defaut.par", "installed");
  const std::string user_file = home + "/Sauve/partie.dam";
  put_text(user_file, user_text);
  put_text(outside, user_text);
  write_input(home + "/uninstal.dat", data, size);

  const TInsFile log(home + "/uninstal.dat");
  const UninstallPlan read = read_uninstall_log(log);
  FUZZ_CHECK(read.link_names.size() == read.links.size());
  const UninstallPlan plan = plan_on_drive_c(read);
  const UninstallReport report = carry_out(plan, home);
  for (const std::string& failure : report.failures) FUZZ_CHECK(!failure.empty());

  FUZZ_CHECK(read_all(outside) == user_text);
  for (const std::string& n : names_in(root)) FUZZ_CHECK(n == "c" || n == "outside.txt" || n == "registry.reg");
  if (!names(plan.files, user_file) && !names(plan.links, user_file))
    FUZZ_CHECK(read_all(user_file) == user_text);
  return 0;
}
