// The game's own package installed into a fresh home: files, shortcuts, registry, uninstall data,
// a second run, a file in use and the volume form.
#include <fstream>

#include "install_sandbox.h"
#include "uninstall_log.h"

namespace {

std::string desktop_value(const fs::path& file, const std::string& key) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return "<none>";
}

std::string reg_string(RootKey root, const std::string& key, const std::string& name) {
  TRegistry reg(root);
  if (!reg.open_key(key, false)) return "<no key>";
  return reg.read_string(name).value_or("<no value>");
}

void expect_game_installed(const Sandbox& s) {
  const std::vector<std::string> shipped = files_under(program_folder);
  ASSERT_GT(shipped.size(), 100u);
  for (const std::string& f : shipped) {
    ASSERT_TRUE(fs::exists(fs::path(s.dest) / f)) << f;
    EXPECT_EQ(fs::file_size(fs::path(s.dest) / f), fs::file_size(program_folder / f)) << f;
  }
  EXPECT_EQ(read_text(s.dest + "/ardengame"), read_text((program_folder / "ardengame").string()));
  EXPECT_EQ(read_text(s.dest + "/Parametres/defaut.par"), read_text((program_folder / "Parametres/defaut.par").string()));
  EXPECT_TRUE(access((s.dest + "/ardengame").c_str(), X_OK) == 0);
  EXPECT_TRUE(fs::exists(s.dest + "/ardenix.png"));
  EXPECT_TRUE(access((s.dest + "/uninstal.exe").c_str(), X_OK) == 0);
  EXPECT_TRUE(fs::is_directory(s.dest + "/Sauve"));  // the saved games' folder, shipped empty
}

// Empty folders of the game travel as a marker file each.
size_t empty_folders_under(const fs::path& folder) {
  size_t n = 0;
  for (const auto& e : fs::recursive_directory_iterator(folder)) n += e.is_directory() && fs::is_empty(e.path());
  return n;
}

TEST(GamePackage, InstallsIntoAFreshHome) {
  Sandbox s;
  s.stage();
  ASSERT_TRUE(s.run()) << testing::PrintToString(s.captions());
  EXPECT_TRUE(s.boxes.empty()) << testing::PrintToString(s.captions());
  ASSERT_EQ(s.proposals.size(), 1u);
  EXPECT_EQ(s.proposals[0], geteuid() == 0 ? "/opt/Ardenix" : s.home().string() + "/.local/opt/Ardenix");
  expect_game_installed(s);
  // The launcher's copies are gone from the TEMP folder.
  EXPECT_FALSE(fs::exists(s.temp() / "install.dat"));
  EXPECT_FALSE(fs::exists(s.temp() / "msgins.dat"));

  const std::string D = Sandbox::win(s.dest);
  // The program group's shortcut: the game started in its folder.
  const fs::path link = s.applications() / "Ardenix/Ardenix.desktop";
  ASSERT_TRUE(fs::exists(link));
  EXPECT_EQ(desktop_value(link, "Exec"), s.dest + "/ardengame");
  EXPECT_EQ(desktop_value(link, "Path"), s.dest);
  EXPECT_EQ(desktop_value(link, "Icon"), s.dest + "/ardenix.png");
  EXPECT_EQ(desktop_value(link, "Name"), "Ardenix");
  EXPECT_TRUE(fs::exists(s.applications() / "Ardenix/Désinstaller Ardenix.desktop"));
  // The ".dam" association as the desktop reads it: a document type and the entry that opens it.
  const fs::path mime = s.home() / ".local/share/mime/packages/ardenix-dam.xml";
  EXPECT_NE(read_text(mime.string()).find("<glob pattern=\"*.dam\"/>"), std::string::npos);
  EXPECT_NE(read_text(mime.string()).find("type=\"application/x-ardenix-dam\""), std::string::npos);
  const fs::path opener = s.applications() / "ardenix-dam-open.desktop";
  EXPECT_EQ(desktop_value(opener, "Exec"), s.dest + "/ardengame %f");
  EXPECT_EQ(desktop_value(opener, "Path"), s.dest);
  EXPECT_EQ(desktop_value(opener, "MimeType"), "application/x-ardenix-dam;");
  EXPECT_EQ(desktop_value(opener, "NoDisplay"), "true");

  // Registry: application key, App Paths, the ".dam" association, the uninstall entry, [Registry].
  TRegistry user(RootKey::current_user);
  EXPECT_TRUE(user.key_exists("SOFTWARE\\Ardenix\\Ardenix"));
  const std::string app_paths = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\ardengame";
  EXPECT_EQ(reg_string(RootKey::local_machine, app_paths, ""), D + "\\ardengame");
  EXPECT_EQ(reg_string(RootKey::classes_root, ".dam", ""), "Ardenix");
  EXPECT_EQ(reg_string(RootKey::classes_root, "Ardenix", ""), "Partie de dames Ardenix");
  EXPECT_EQ(reg_string(RootKey::classes_root, "Ardenix\\DefaultIcon", ""), D + "\\ardengame,0");
  EXPECT_EQ(reg_string(RootKey::classes_root, "Ardenix\\Shell\\Open\\Command", ""), D + "\\ardengame %1");
  const std::string uninstall_key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Ardenix";
  EXPECT_EQ(reg_string(RootKey::local_machine, uninstall_key, "DisplayName"), "Ardenix");
  EXPECT_EQ(reg_string(RootKey::local_machine, uninstall_key, "UninstallString"), D + "\\uninstal.exe");
  EXPECT_EQ(reg_string(RootKey::current_user, "Software\\Ardenix\\Ardenix", "Dossier"), D);

  // "uninstal.dat": every file under its index, the folders sorted, the shortcuts and the keys.
  TInsFile log(s.dest + "/uninstal.dat");
  EXPECT_EQ(log.read_string("Application", "Name", ""), "Ardenix");
  EXPECT_EQ(log.read_string("Titles", "Uninstall", ""), "Désinstallation");
  EXPECT_EQ(log.read_string("Messages", "Confirm", ""), "Supprimer Ardenix et tous ses fichiers ?");
  std::vector<std::string> keys;
  log.read_section_keys("Files", keys);
  EXPECT_EQ(keys.size(), files_under(program_folder).size() + empty_folders_under(program_folder) + 1);  // and the icon
  TInsFile settings((package_dir / "install.dat").string());
  std::vector<ListLine> lines = read_list(settings, "Files");
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string name = lines[i].value.substr(0, lines[i].value.find(";;"));
    const std::string logged = log.read_string("Files", std::to_string(i), "");
    EXPECT_EQ(logged.substr(logged.find_last_of('\\') + 1), name);
    EXPECT_EQ(logged.rfind(D + "\\", 0), 0u) << logged;
  }
  std::vector<std::string> folders;
  log.read_section_lines("Folders", folders);
  ASSERT_GE(folders.size(), 3u);
  EXPECT_EQ(folders[0], "0=" + D + "\\");  // each folder with its trailing "\"
  for (size_t i = 1; i < folders.size(); ++i) {
    const auto folder = [](const std::string& line) { return line.substr(line.find('=') + 1); };
    EXPECT_LT(folder(folders[i - 1]), folder(folders[i]));
    EXPECT_EQ(folders[i].back(), '\\') << folders[i];
  }
  EXPECT_EQ(log.read_string("Icons", "Ardenix", ""), Sandbox::win(link.string()));
  EXPECT_EQ(log.read_string("Icons", "Ardenix .dam type", ""), Sandbox::win(mime.string()));
  EXPECT_EQ(log.read_string("Icons", "Ardenix .dam open", ""), Sandbox::win(opener.string()));
  EXPECT_EQ(log.read_string("Reg_CreateKey", "RegAppKeyUser", ""), "HKEY_CURRENT_USER\\Software\\Ardenix");
  EXPECT_EQ(log.read_string("Reg_CreateKey", "RegAppPath", ""), "HKEY_LOCAL_MACHINE\\" + app_paths);
  EXPECT_EQ(log.read_string("Reg_CreateKey", "AssociatedExt", ""), "HKEY_CLASSES_ROOT\\.dam");
  EXPECT_EQ(log.read_string("Reg_CreateKey", "AppID", ""), "HKEY_CLASSES_ROOT\\Ardenix");
  // The [Registry] line's key existed already (the application key): its new value is logged.
  EXPECT_EQ(log.read_string("Reg_CreateValue", "0", ""), "HKEY_CURRENT_USER\\Software\\Ardenix\\Ardenix\\Dossier");
  EXPECT_EQ(log.read_string("Reg_CreateKey", "0", "<none>"), "<none>");
}

TEST(GamePackage, InstalledGameStartsInItsFolder) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  Sandbox s;
  s.stage();
  ASSERT_TRUE(s.run());
  const fs::path link = s.applications() / "Ardenix/Ardenix.desktop";
  const std::string exec = desktop_value(link, "Exec"), folder = desktop_value(link, "Path");
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder.c_str()) != 0) _exit(126);
    execl(exec.c_str(), exec.c_str(), (char*)nullptr);
    _exit(127);
  }
  // Still running after its start-up: it found every file it reads.
  int status = 0;
  pid_t done = 0;
  for (int i = 0; i < 30 && done == 0; ++i) {
    usleep(100000);
    done = waitpid(pid, &status, WNOHANG);
  }
  EXPECT_EQ(done, 0) << "the game ended with status " << status;
  if (done == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

TEST(GamePackage, SecondRunUpdatesTheUninstallDataKeyByKey) {
  Sandbox s;
  s.stage();
  ASSERT_TRUE(s.run());
  {
    TInsFile log(s.dest + "/uninstal.dat");
    log.write_string("Files", "0", "C:\\changed");
    log.write_string("Notes", "Kept", "yes");
  }
  const std::string first = read_text(s.dest + "/uninstal.dat");
  s.stage();
  ASSERT_TRUE(s.run()) << testing::PrintToString(s.captions());
  expect_game_installed(s);
  const std::string second = read_text(s.dest + "/uninstal.dat");
  TInsFile log(s.dest + "/uninstal.dat");
  EXPECT_NE(log.read_string("Files", "0", ""), "C:\\changed");
  EXPECT_EQ(log.read_string("Notes", "Kept", ""), "yes");
  // No key appears twice: values were replaced where they stood.
  EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), std::count(second.begin(), second.end(), '\n'));
  EXPECT_NE(second.find("\r\n"), std::string::npos);
  // The first run's key log stays; the second found its keys and values there.
  EXPECT_EQ(log.read_string("Reg_CreateValue", "0", ""), "HKEY_CURRENT_USER\\Software\\Ardenix\\Ardenix\\Dossier");
}

TEST(GamePackage, AFileInUseIsScheduledInWininit) {
  for (const bool apply_now : {false, true}) {
    SCOPED_TRACE(apply_now ? "replaced at once" : "left for later");
    Sandbox s;
    s.stage();
    fs::create_directories(s.dest);
    RunningProgram running(s.dest + "/ardengame");
    const auto running_size = fs::file_size(s.dest + "/ardengame");
    s.answer = [apply_now](const Box& b) {
      if (b.buttons == BoxButtons::yes_no) return apply_now ? BoxResult::yes : BoxResult::no;
      return BoxResult::ok;
    };
    ASSERT_TRUE(s.run()) << testing::PrintToString(s.captions());
    ASSERT_EQ(s.boxes.size(), 1u) << testing::PrintToString(s.captions());
    EXPECT_EQ(s.boxes[0].caption, "Redémarrage");
    EXPECT_EQ(s.boxes[0].buttons, BoxButtons::yes_no);

    const std::string D = Sandbox::win(s.dest);
    const std::string shipped = read_text((program_folder / "ardengame").string());
    TInsFile wininit((s.windows() / "WININIT.INI").string());
    TInsFile log(s.dest + "/uninstal.dat");
    TInsFile settings((package_dir / "install.dat").string());
    const std::string index = std::to_string(settings.read_integer("Application", "AppExeIndex", -1));
    EXPECT_EQ(log.read_string("Files", index, "<none>"), "<none>") << "a file in use is not logged";
    if (!apply_now) {
      EXPECT_EQ(wininit.read_string("Rename", D + "\\ardengame", ""), D + "\\ardengame.~");
      EXPECT_EQ(read_text(s.dest + "/ardengame.~"), shipped);
      EXPECT_EQ(fs::file_size(s.dest + "/ardengame"), running_size);
    } else {
      EXPECT_EQ(wininit.read_string("Rename", D + "\\ardengame", "<none>"), "<none>");
      EXPECT_FALSE(fs::exists(s.windows() / "WININIT.INI")) << "no empty [Rename] stays";
      EXPECT_FALSE(fs::exists(s.dest + "/ardengame.~"));
      EXPECT_EQ(read_text(s.dest + "/ardengame"), shipped);
    }
  }
}

// Renames already done leave their section out; other sections of the file stay.
TEST(GamePackage, AppliedRenamesLeaveNoEmptySection) {
  Sandbox s;
  s.stage();
  fs::create_directories(s.windows());
  write_text((s.windows() / "WININIT.INI").string(), "[Other]\r\nkeep=1\r\n\r\n[Rename]\r\n");
  fs::create_directories(s.dest);
  RunningProgram running(s.dest + "/ardengame");
  s.answer = [](const Box& b) { return b.buttons == BoxButtons::yes_no ? BoxResult::yes : BoxResult::ok; };
  ASSERT_TRUE(s.run()) << testing::PrintToString(s.captions());
  EXPECT_EQ(read_text((s.windows() / "WININIT.INI").string()), "[Other]\r\nkeep=1\r\n");
}

// A link at a target is replaced by the file like any older copy, and logged for uninstalling.
TEST(GamePackage, LinkAtATargetIsReplacedAndLogged) {
  Sandbox s;
  s.stage();
  fs::create_directories(s.dest);
  write_text((s.root.path / "elsewhere.txt").string(), "not the installer's");
  fs::create_symlink(s.root.path / "elsewhere.txt", s.dest + "/ardengame");
  fs::create_symlink(s.root.path / "nowhere", s.dest + "/ardx.dat");  // a dangling one
  ASSERT_TRUE(s.run()) << testing::PrintToString(s.captions());
  EXPECT_TRUE(s.boxes.empty()) << "no restart question: " << testing::PrintToString(s.captions());
  EXPECT_FALSE(fs::exists(s.windows() / "WININIT.INI"));
  EXPECT_EQ(read_text((s.root.path / "elsewhere.txt").string()), "not the installer's");
  for (const char* f : {"ardengame", "ardx.dat"}) {
    EXPECT_FALSE(fs::is_symlink(s.dest + "/" + f)) << f;
    EXPECT_EQ(read_text(s.dest + "/" + f), read_text((program_folder / f).string())) << f;
  }
  TInsFile settings((package_dir / "install.dat").string());
  const std::string index = std::to_string(settings.read_integer("Application", "AppExeIndex", -1));
  EXPECT_EQ(s.uninstal("Files", index), Sandbox::win(s.dest) + "\\ardengame");
}

TEST(GamePackage, VolumesInstallTheSameBytesAndAskForAMovedVolume) {
  Sandbox s;
  const fs::path media = s.root.path / "media";
  fs::copy(package_dir / "volumes", media);
  ASSERT_TRUE(fs::exists(media / "disk.d02"));
  s.stage(media);
  const fs::path away = s.root.path / "away";
  fs::create_directories(away);
  fs::rename(media / "disk.d02", away / "disk.d02");
  int prompts = 0;
  s.answer = [&](const Box& b) {
    // OK while the volume is still away looks again; the second prompt finds it put back.
    if (b.buttons == BoxButtons::ok_cancel && ++prompts == 2) fs::rename(away / "disk.d02", media / "disk.d02");
    return BoxResult::ok;
  };
  ASSERT_TRUE(s.run((media / "setup.pak").string())) << testing::PrintToString(s.captions());
  ASSERT_EQ(s.boxes.size(), 2u) << testing::PrintToString(s.captions());
  for (const Box& b : s.boxes) {
    EXPECT_EQ(b.caption, "Disque suivant");
    EXPECT_EQ(b.text, "Veuillez insérer le disque n° 2");
    EXPECT_EQ(b.icon, BoxIcon::none);
  }
  expect_game_installed(s);
  for (const std::string& f : files_under(program_folder))
    ASSERT_EQ(read_text(s.dest + "/" + f), read_text((program_folder / f).string())) << f;
}

TEST(GamePackage, KeptFilesAreSkippedAcrossWholeVolumes) {
  Sandbox s;
  const fs::path media = s.root.path / "media";
  fs::copy(package_dir / "volumes", media);
  s.stage(media);
  ASSERT_TRUE(s.run((media / "setup.pak").string()));
  // Newer copies everywhere but the last file: the run seeks from the first volume to the last.
  TInsFile settings((package_dir / "install.dat").string());
  const std::vector<ListLine> lines = read_list(settings, "Files");
  const FilesLine last = *parse_files_value(lines.back().value);
  ASSERT_GT(last.offset, int32_t(2 * fs::file_size(media / "disk.d01")));
  const auto later = fs::file_time_type::clock::now() + std::chrono::hours(48);
  for (const std::string& f : files_under(s.dest)) fs::last_write_time(fs::path(s.dest) / f, later);
  const std::string last_path = s.dest + "/" + (last.dest.find("Application>\\") != std::string::npos
                                                     ? last.dest.substr(last.dest.find(">\\") + 2) + "/"
                                                     : "") + last.name;
  ASSERT_TRUE(fs::remove(last_path)) << last_path;
  s.stage(media);
  ASSERT_TRUE(s.run((media / "setup.pak").string())) << testing::PrintToString(s.captions());
  EXPECT_TRUE(s.boxes.empty()) << testing::PrintToString(s.captions());
  EXPECT_TRUE(fs::exists(last_path));
}

// The volumes joined and cut again in two at byte cut of the series.
void cut_volumes_at(const fs::path& media, int64_t cut) {
  std::string series;
  for (int n = 1;; ++n) {
    const fs::path volume = media / ("disk.d0" + std::to_string(n));
    if (!fs::exists(volume)) break;
    series += read_text(volume.string());
    fs::remove(volume);
  }
  ASSERT_GT(int64_t(series.size()), cut);
  write_text((media / "disk.d01").string(), series.substr(0, size_t(cut)));
  write_text((media / "disk.d02").string(), series.substr(size_t(cut)));
}

// A cut that falls inside the local header or inside the data of the entry after the first volume's.
int64_t cut_inside(const std::string& where) {
  TInsFile settings((package_dir / "volumes/install.dat").string());
  for (const ListLine& line : read_list(settings, "Files")) {
    const FilesLine f = *parse_files_value(line.value);
    if (f.offset < int32_t(1 << 20) || f.header_length < 2 || f.compressed_size < 2) continue;
    return where == "header" ? f.offset + f.header_length / 2 : f.offset + f.header_length + f.compressed_size / 2;
  }
  ADD_FAILURE() << "no entry to cut";
  return 0;
}

// Wherever the volume ends, a refused next volume ends the run as refused; the volume put in
// instead goes on with the same bytes.
TEST(GamePackage, CancelledVolumePromptEndsTheRunWithoutCopyError) {
  for (const char* where : {"header", "data"}) {
    SCOPED_TRACE(where);
    Sandbox s;
    const fs::path media = s.root.path / "media";
    fs::copy(package_dir / "volumes", media);
    cut_volumes_at(media, cut_inside(where));
    s.stage(media);
    const fs::path away = s.root.path / "disk.d02";
    fs::rename(media / "disk.d02", away);
    s.answer = [](const Box& b) { return b.buttons == BoxButtons::ok_cancel ? BoxResult::cancel : BoxResult::ok; };
    EXPECT_FALSE(s.run((media / "setup.pak").string()));
    ASSERT_EQ(s.boxes.size(), 2u) << testing::PrintToString(s.captions());
    EXPECT_EQ(s.boxes[0].caption, "Disque suivant");
    EXPECT_EQ(s.boxes[1].caption + ": " + s.boxes[1].text, "Information: Installation interrompue");
    EXPECT_FALSE(fs::exists(s.temp() / "install.dat"));

    s.stage(media);
    s.answer = [&](const Box& b) {
      if (b.buttons == BoxButtons::ok_cancel) fs::rename(away, media / "disk.d02");
      return BoxResult::ok;
    };
    ASSERT_TRUE(s.run((media / "setup.pak").string())) << testing::PrintToString(s.captions());
    EXPECT_EQ(s.boxes.size(), 1u) << testing::PrintToString(s.captions());
    for (const std::string& f : files_under(program_folder))
      ASSERT_EQ(read_text(s.dest + "/" + f), read_text((program_folder / f).string())) << f;
  }
}

}  // namespace

namespace {

// Runs a command; its exit status, and what it wrote to its standard output and error.
std::pair<int, std::string> run_command(const std::string& command) {
  const std::string out = (fs::temp_directory_path() / ("uninstal_out_" + std::to_string(getpid()))).string();
  const int status = std::system((command + " </dev/null >'" + out + "' 2>&1").c_str());
  const std::string text = read_text(out);
  fs::remove(out);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

TEST(GamePackage, UninstallerRemovesWhatTheLogLists) {
  Sandbox s;
  {
    TRegistry other(RootKey::current_user);  // another program's, there before
    ASSERT_TRUE(other.open_key("Software\\Autre", true));
    other.write_string("Dossier", "C:\\autre");
  }
  s.stage();
  ASSERT_TRUE(s.run());
  ASSERT_NE(read_text(registry_file()).find("Ardenix"), std::string::npos);
  fs::create_directories(s.dest + "/Sauve");
  write_text(s.dest + "/Sauve/partie.dam", "kept: made by the player");  // the player's, not the installer's
  const auto [status, said] = run_command("'" + s.dest + "/uninstal.exe' --yes");
  EXPECT_EQ(status, 0) << said;
  EXPECT_EQ(said, "Ardenix a été désinstallé.\n");
  EXPECT_FALSE(fs::exists(s.dest + "/ardengame"));
  EXPECT_FALSE(fs::exists(s.dest + "/Images1"));
  EXPECT_FALSE(fs::exists(s.dest + "/uninstal.dat"));
  EXPECT_FALSE(fs::exists(s.applications() / "Ardenix/Ardenix.desktop"));
  EXPECT_FALSE(fs::exists(s.applications() / "ardenix-dam-open.desktop"));
  EXPECT_EQ(read_text(s.dest + "/Sauve/partie.dam"), "kept: made by the player");
  // The application key, App Paths, the ".dam" type and the uninstall entry are gone.
  const std::string registry = read_text(registry_file());
  EXPECT_EQ(registry.find("Ardenix"), std::string::npos) << registry;
  EXPECT_EQ(registry.find("ardengame"), std::string::npos) << registry;
  EXPECT_NE(registry.find("[HKEY_CURRENT_USER\\Software\\Autre]"), std::string::npos) << registry;
  EXPECT_NE(registry.find("C:\\\\autre"), std::string::npos) << registry;
}

// What the installation made goes with it once empty: the program group, the folder above the
// destination, the document type; folders that were there before stay.
TEST(GamePackage, UninstallerRemovesTheFoldersTheInstallationMade) {
  Sandbox s;
  s.stage();
  ASSERT_TRUE(s.run());
  ASSERT_TRUE(fs::exists(s.home() / ".local/share/mime/packages/ardenix-dam.xml"));
  const auto [status, said] = run_command("'" + s.dest + "/uninstal.exe' --yes");
  EXPECT_EQ(status, 0) << said;
  EXPECT_FALSE(fs::exists(s.applications() / "Ardenix")) << "the empty group";
  EXPECT_FALSE(fs::exists(s.home() / ".local/opt"));
  EXPECT_FALSE(fs::exists(s.home() / ".local/share/mime"));
  EXPECT_TRUE(fs::exists(s.home() / ".local/share"));  // there before
}

// In a MIME database that was there before, the document type's entries go from its caches.
TEST(GamePackage, UninstallerRefreshesAMimeDatabaseThatWasThere) {
  if (access("/usr/bin/update-mime-database", X_OK) != 0) GTEST_SKIP() << "no update-mime-database";
  Sandbox s;
  const fs::path mime = s.home() / ".local/share/mime";
  fs::create_directories(mime / "packages");
  write_text((mime / "packages/other.xml").string(),
             "<?xml version=\"1.0\"?>\n<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
             "<mime-type type=\"application/x-other\"><glob pattern=\"*.oth\"/></mime-type>\n</mime-info>\n");
  s.stage();
  ASSERT_TRUE(s.run());
  // The installer refreshes the database without waiting for the tool.
  for (int i = 0; i < 100 && read_text((mime / "globs2").string()).find("*.dam") == std::string::npos; ++i) usleep(50000);
  ASSERT_NE(read_text((mime / "globs2").string()).find("*.dam"), std::string::npos);
  const auto [status, said] = run_command("'" + s.dest + "/uninstal.exe' --yes");
  EXPECT_EQ(status, 0) << said;
  EXPECT_EQ(read_text((mime / "globs2").string()).find("*.dam"), std::string::npos);
  EXPECT_NE(read_text((mime / "globs2").string()).find("*.oth"), std::string::npos);
}

// A destination on another drive letter is uninstalled where it lies, without the setting that
// named the drive at installation.
TEST(GamePackage, UninstallerMapsDrivesAsTheInstallation) {
  Sandbox s;
  const fs::path drive = s.root.path / "drive_d";
  fs::create_directories(drive);
  s.set("TESSETUP_DRIVES", "D=" + drive.string());
  s.dest = (drive / "Jeux/Ardenix").string();
  s.dialog = [](tessetup::TParamDlg& d) {
    d.Edit1->TypeText("D:\\Jeux\\Ardenix");
    d.OKBtn->Click();
  };
  s.stage();
  ASSERT_TRUE(s.run()) << testing::PrintToString(s.captions());
  ASSERT_TRUE(fs::exists(s.dest + "/ardengame"));
  EXPECT_EQ(s.uninstal("Drives", "D"), drive.string() + "/");
  s.set("TESSETUP_DRIVES", std::nullopt);
  const auto [status, said] = run_command("'" + s.dest + "/uninstal.exe' --yes");
  EXPECT_EQ(status, 0) << said;
  EXPECT_FALSE(fs::exists(s.dest));
  EXPECT_FALSE(fs::exists(drive / "Jeux"));
}

// What cannot be removed is reported as a failure, and the log stays for another try.
TEST(GamePackage, UninstallerReportsWhatItCouldNotRemove) {
  Sandbox s;
  s.stage();
  ASSERT_TRUE(s.run());
  {
    TInsFile log(s.dest + "/uninstal.dat");
    log.write_string("Files", "9999", "Q:\\Jeux\\perdu.dat");
  }
  const auto [status, said] = run_command("'" + s.dest + "/uninstal.exe' --yes");
  EXPECT_NE(status, 0);
  EXPECT_NE(said.find("Q:\\Jeux\\perdu.dat"), std::string::npos) << said;
  EXPECT_NE(said.find("Restent"), std::string::npos) << said;
  EXPECT_EQ(said.find("a été désinstallé"), std::string::npos) << said;
  EXPECT_TRUE(fs::exists(s.dest + "/uninstal.dat"));
  EXPECT_FALSE(fs::exists(s.dest + "/ardengame"));
}

// Shortcut names that look like a key's end or a section header are logged so that they come back.
TEST(GamePackage, ShortcutNamesOfAnyTextAreUninstalled) {
  Sandbox s;
  s.stage();
  s.setting("Icons", "2", "Jouer=gagner;<\\>\\<Application>\\ardengame;;0;<\\>\\<Application>;5;0");
  s.setting("Icons", "3", "[Ardenix] 100%;<\\>\\<Application>\\ardengame;;0;<\\>\\<Application>;5;0");
  ASSERT_TRUE(s.run());
  const fs::path group = s.applications() / "Ardenix";
  ASSERT_TRUE(fs::exists(group / "Jouer=gagner.desktop"));
  ASSERT_TRUE(fs::exists(group / "[Ardenix] 100%.desktop"));
  const UninstallPlan plan = read_uninstall_log(TInsFile(s.dest + "/uninstal.dat"));
  EXPECT_NE(std::find(plan.link_names.begin(), plan.link_names.end(), "Jouer=gagner"), plan.link_names.end());
  EXPECT_NE(std::find(plan.link_names.begin(), plan.link_names.end(), "[Ardenix] 100%"), plan.link_names.end());
  const auto [status, said] = run_command("'" + s.dest + "/uninstal.exe' --yes");
  EXPECT_EQ(status, 0) << said;
  EXPECT_FALSE(fs::exists(group));
}

// Started from the menu, without a terminal: it asks in a window and says in one what it did.
TEST(GamePackage, UninstallerFromTheMenuAsksInAWindow) {
  if (!std::getenv("DISPLAY") || access("/usr/bin/xdotool", X_OK) != 0) GTEST_SKIP() << "needs a display and xdotool";
  Sandbox s;
  s.stage();
  ASSERT_TRUE(s.run());
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();
    freopen("/dev/null", "r", stdin);
    const std::string exe = s.dest + "/uninstal.exe";
    execl(exe.c_str(), exe.c_str(), (char*)nullptr);
    _exit(127);
  }
  const auto press_return_in = [](const std::string& title) {
    return std::system(("w=$(timeout 20 xdotool search --sync --onlyvisible --name '^" + title +
                        "$' | head -1) && [ -n \"$w\" ] && xdotool windowfocus --sync \"$w\" key Return")
                           .c_str()) == 0;
  };
  EXPECT_TRUE(press_return_in("Confirmation"));
  EXPECT_TRUE(press_return_in(".*sinstallation"));
  int status = -1;
  for (int i = 0; i < 200 && waitpid(pid, &status, WNOHANG) == 0; ++i) usleep(50000);
  if (!WIFEXITED(status)) kill(pid, SIGKILL), waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(fs::exists(s.dest + "/ardengame"));
}

// Without a window or a terminal to ask on, nothing is removed, and it says why.
TEST(GamePackage, UninstallerWithNoOneToAskRemovesNothing) {
  Sandbox s;
  s.stage();
  ASSERT_TRUE(s.run());
  s.set("DISPLAY", std::nullopt);
  const auto [status, said] = run_command("'" + s.dest + "/uninstal.exe'");
  EXPECT_NE(status, 0);
  EXPECT_NE(said.find("Rien n'a été supprimé"), std::string::npos) << said;
  EXPECT_TRUE(fs::exists(s.dest + "/ardengame"));
}

}  // namespace
