// The failures of an installer run, each with its boxes, and what the run leaves behind.
#include <fstream>

#include "install_sandbox.h"

namespace {

// Written the way Sandbox::captions() renders a box, caption, colon, then text, so it compares
// directly with that list's entries.
const std::string interrupted = "Information: Installation interrompue";

// The tests compare whole lists, so order and count matter: the interruption box has to come last.
// {"A: b"} becomes {"A: b", interrupted}.
std::vector<std::string> with_interrupted(std::vector<std::string> v) {
  v.push_back(interrupted);
  return v;
}

// Checks the two files that stage() copies. It also holds when nothing was staged, so a caller
// must stage first for the answer to mean anything.
bool temp_cleaned(const Sandbox& s) {
  return !fs::exists(s.temp() / "install.dat") && !fs::exists(s.temp() / "msgins.dat");
}

// The [Files] line of a file, and its index.
std::pair<int, FilesLine> files_line(const std::string& name) {
  // Read from the package and not from the staged copy, so a test's setting() calls or a finished
  // run cannot change the answer.
  TInsFile settings((package_dir / "install.dat").string());
  const std::vector<ListLine> lines = read_list(settings, "Files");
  // Including ";;" in the prefix makes the whole name match, so a longer name that merely begins
  // the same way is passed over.
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].value.rfind(name + ";;", 0) == 0) return {int(i), *parse_files_value(lines[i].value)};
  // ADD_FAILURE records the failure without leaving the function. The index -1 then makes a
  // caller's loop up to that index run zero times.
  ADD_FAILURE() << name;
  return {-1, {}};
}

// A copy of the carrier whose data of one entry are damaged in their middle.
std::string damaged_carrier(const Sandbox& s, const std::string& name) {
  const FilesLine f = files_line(name).second;
  // copy_file has no overwrite option here and throws if the target exists, so each sandbox can
  // take one damaged carrier.
  const std::string path = (s.root.path / "damaged.pak").string();
  fs::copy_file(package_dir / "setup.pak", path);
  // Opening for both reading and writing keeps the existing bytes; output mode alone would empty
  // the copy.
  std::fstream io(path, std::ios::in | std::ios::out | std::ios::binary);
  // Entry offsets count from byte 65536 of the carrier, and the data follow the entry's header,
  // which stays intact. With offset 1000, header length 40 and compressed size 600, writing starts
  // at 65536 + 1000 + 40 + 300 = 66876.
  io.seekp(65536 + f.offset + f.header_length + f.compressed_size / 2);
  const std::string junk(64, '\x5A');
  io.write(junk.data(), std::streamsize(junk.size()));
  return path;
}

// A file being replaced is first written beside its target with ".~" added to the name. The search
// covers the full path, so the folder's own path must not contain that mark, and the folder must
// exist or the iterator throws.
bool leftovers(const std::string& folder) {
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.path().string().find(".~") != std::string::npos) return true;
  return false;
}

TEST(RunFailures, NoArgumentShowsOnlyTheFrenchBox) {
  Sandbox s;
  s.stage();
  // An empty carrier makes run() pass the program name as the sole argument.
  EXPECT_FALSE(s.run(""));
  ASSERT_EQ(s.boxes.size(), 1u);
  EXPECT_EQ(s.boxes[0].caption, "Erreur");
  EXPECT_EQ(s.boxes[0].text,
            "Ce fichier ne peut pas être exécuté ici. Sa présence est nécessaire pour être compressé lors de la "
            "génération des supports d'installation");
  EXPECT_EQ(s.boxes[0].icon, BoxIcon::warning);
  EXPECT_FALSE(s.boxes[0].owned);
  EXPECT_TRUE(fs::exists(s.temp() / "install.dat")) << "nothing is deleted";
  EXPECT_EQ(s.dialogs, 0);
}

TEST(RunFailures, MissingSettingsFileInTheUsersLanguage) {
  const struct {
    const char* lang;
    const char* text;
  } cases[] = {{"fr_FR.UTF-8", "Fichier INSTALL.DAT introuvable. Veuillez relancer INSTALL.EXE"},
               {"C", "File INSTALL.DAT not found. Please run INSTALL.EXE again"}};
  for (const auto& c : cases) {
    Sandbox s;
    // Has to come after the constructor, which sets LANG to French. The constructor also unsets
    // LC_ALL, which would otherwise take precedence over LANG.
    s.set("LANG", c.lang);
    // stage() is deliberately not called, so the TEMP folder holds no "install.dat". This failure
    // shows its own box without the interruption box after it.
    EXPECT_FALSE(s.run());
    EXPECT_EQ(s.captions(), std::vector<std::string>{std::string("Install: ") + c.text}) << c.lang;
    EXPECT_EQ(s.boxes.at(0).icon, BoxIcon::error);
  }
}

TEST(RunFailures, CheckValueZeroOrWrong) {
  const struct {
    const char* key;
    const char* value;
    const char* box;
  } cases[] = {{"ID", "0", "Erreur: Données d'installation incomplètes"},
               {"ID", "zz", "Erreur: Données d'installation incomplètes"},
               {"Title", "Ardenix 2", "Erreur: Données d'installation altérées"},
               {"Copyright", "", "Erreur: Données d'installation altérées"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    Sandbox s;
    s.stage();
    // Must follow stage(), whose copy would overwrite the change.
    s.setting("Application", c.key, c.value);
    EXPECT_FALSE(s.run());
    EXPECT_EQ(s.captions(), with_interrupted({c.box}));
    EXPECT_EQ(s.boxes.at(0).icon, BoxIcon::warning);
    EXPECT_EQ(s.dialogs, 0);
    EXPECT_TRUE(temp_cleaned(s));
  }
}

TEST(RunFailures, CancelledDialogCleansTheTempFolder) {
  Sandbox s;
  s.stage();
  s.dialog = [](tessetup::TParamDlg& d) { d.CancelBtn->Click(); };
  EXPECT_FALSE(s.run());
  EXPECT_EQ(s.captions(), std::vector<std::string>{interrupted});
  EXPECT_EQ(s.boxes[0].icon, BoxIcon::information);
  EXPECT_TRUE(temp_cleaned(s));
  EXPECT_FALSE(fs::exists(s.dest));
}

TEST(RunFailures, EmptyDestinationAndMissingDriveKeepTheDialogOpen) {
  Sandbox s;
  s.stage();
  std::vector<std::string> after;
  s.dialog = [&](tessetup::TParamDlg& d) {
    for (const char* typed : {"", "Q:\\Jeux\\Ardenix", "cartes"}) {
      d.Edit1->TypeText(typed);
      d.OKBtn->Click();
      // mrNone means the click on OK was refused and the dialog has no result yet.
      EXPECT_EQ(d.ModalResult, mrNone) << typed;
      after.push_back(d.Edit1->Text());
    }
    // All three entries were refused, so Cancel is what gives the dialog a result and leads to the
    // interruption box.
    d.CancelBtn->Click();
  };
  EXPECT_FALSE(s.run());
  // "cartes" names no full folder path and gets the same box as an empty text.
  EXPECT_EQ(s.captions(), with_interrupted({"Attention: Indiquez un dossier de destination",
                                            "Attention: Le lecteur Q: n'existe pas",
                                            "Attention: Indiquez un dossier de destination"}));
  EXPECT_EQ(s.boxes[0].icon, BoxIcon::warning);
  // After each refusal the edit field holds the original proposal again, not what was typed.
  EXPECT_EQ(after, std::vector<std::string>(3, s.proposals.at(0)));
}

TEST(RunFailures, HomeFolderShorthandIsAccepted) {
  Sandbox s;
  s.stage();
  // The default dialog action reads dest when it runs, so assigning it here changes what is typed.
  // The file system calls do not expand "~", hence the check through home() below.
  s.dest = "~/Jeux/Ardenix";
  ASSERT_TRUE(s.run()) << testing::PrintToString(s.captions());
  EXPECT_TRUE(fs::exists(s.home() / "Jeux/Ardenix/ardengame"));
}

TEST(RunFailures, DestinationThatCannotBeCreated) {
  Sandbox s;
  s.stage();
  // A regular file in the place of a parent folder makes creation fail even for root, which a
  // permission change would not.
  write_text(s.root / "file", "x");
  s.dest = s.root / "file/Ardenix";
  EXPECT_FALSE(s.run());
  EXPECT_EQ(s.captions(), with_interrupted({"Erreur: Impossible de créer le dossier " + s.dest}));
  EXPECT_EQ(s.boxes[0].icon, BoxIcon::none);
}

TEST(RunFailures, GroupFolderThatCannotBeCreated) {
  Sandbox s;
  s.stage();
  fs::create_directories(s.applications());
  write_text((s.applications() / "Ardenix").string(), "a file where the group would go");
  EXPECT_TRUE(s.run()) << "the run goes on without shortcuts";
  EXPECT_EQ(s.captions(), std::vector<std::string>{"Attention: Impossible de créer le dossier " +
                                                   (s.applications() / "Ardenix").string()});
  EXPECT_EQ(s.boxes[0].icon, BoxIcon::warning);
  EXPECT_EQ(s.uninstal("Icons", "Ardenix"), "<none>");
}

TEST(RunFailures, TooLittleSpace) {
  Sandbox s;
  s.stage();
  // The box shows rounded kilobytes: 1500000 / 1024 is 1464.8, shown as 1465.
  s.set("TESSETUP_FREE_SPACE_LIMIT", "1500000");
  EXPECT_FALSE(s.run());
  TInsFile settings((package_dir / "install.dat").string());
  const int64_t total = settings.read_integer("Application", "TotalSize", 0);
  // Adding 512 before the integer division rounds to the nearest: 1500 gives 2012 / 1024 = 1, and
  // 1600 gives 2112 / 1024 = 2.
  const int64_t needed = (total + 512) / 1024;  // halves cannot occur for this total
  ASSERT_NE(total % 1024, 512);
  EXPECT_EQ(s.captions(), with_interrupted({"Attention: Espace insuffisant (" + std::to_string(needed) +
                                            " Ko nécessaires, 1465 Ko libres)"}));
  // is_empty throws for a missing folder, so this also requires that the destination was created
  // before the space check.
  EXPECT_TRUE(fs::is_empty(s.dest)) << "nothing copied";
}

TEST(RunFailures, MissingArchive) {
  Sandbox s;
  s.stage();
  const std::string missing = s.root / "media/setup.pak";
  EXPECT_FALSE(s.run(missing));
  EXPECT_EQ(s.captions(), with_interrupted({"Attention: Fichier " + missing + " introuvable"}));
}

TEST(RunFailures, CorruptEntryLeavesNothingHalfWritten) {
  Sandbox s;
  s.stage();
  const auto [index, line] = files_line("damier3.bmp");
  EXPECT_FALSE(s.run(damaged_carrier(s, "damier3.bmp")));
  EXPECT_EQ(s.captions(), with_interrupted({"Attention: Erreur lors de la décompression de " + s.dest + "/damier3.bmp"}));
  EXPECT_FALSE(fs::exists(s.dest + "/damier3.bmp"));
  EXPECT_FALSE(leftovers(s.dest));
  // The files before it stay in place.
  TInsFile settings((package_dir / "install.dat").string());
  const std::vector<ListLine> lines = read_list(settings, "Files");
  for (int i = 0; i < index; ++i) {
    const FilesLine f = *parse_files_value(lines[size_t(i)].value);
    // The path checked next is built without a subfolder, which is right only for files that go
    // straight into the destination.
    EXPECT_EQ(f.dest, "<\\>\\<Application>");
    EXPECT_TRUE(fs::exists(s.dest + "/" + f.name)) << f.name;
  }
  (void)line;
}

// A settings file that ends inside a [Files] line (a short copy): that file's line has a size but
// no data, and the run stops there instead of installing an empty file.
TEST(RunFailures, SettingsFileCutInsideAFilesLine) {
  Sandbox s;
  s.stage();
  const fs::path settings = s.temp() / "install.dat";
  std::string text = read_text(settings.string());
  size_t cut = text.find("=damier3.bmp;;");
  ASSERT_NE(cut, std::string::npos);
  // Starts at "=" and stops just past the eighth semicolon; the cut then keeps two more
  // characters. A value a;;b;1;2;3;4;5;67;8 would end as a;;b;1;2;3;4;5;67.
  for (int semicolons = 0; semicolons < 8; ++cut) semicolons += text[cut] == ';';
  // The unnamed stream closes at the end of this statement, so the shortened file is on disk
  // before the run reads it.
  std::ofstream(settings, std::ios::binary | std::ios::trunc) << text.substr(0, cut + 2);
  EXPECT_FALSE(s.run());
  EXPECT_EQ(s.captions(), with_interrupted({"Attention: Erreur lors de la décompression de " + s.dest + "/damier3.bmp"}));
  EXPECT_FALSE(fs::exists(s.dest + "/damier3.bmp"));
}

TEST(RunFailures, CorruptReplacementKeepsTheInstalledFile) {
  Sandbox s;
  s.stage();
  ASSERT_TRUE(s.run());
  const std::string before = read_text(s.dest + "/damier3.bmp");
  // The completed run deleted its settings from the TEMP folder, so a second run needs them staged
  // again.
  s.stage();
  EXPECT_FALSE(s.run(damaged_carrier(s, "damier3.bmp")));
  // run() clears the recorded boxes first, so both belong to the second run: the decompression
  // error and the interruption.
  EXPECT_EQ(s.boxes.size(), 2u);
  EXPECT_EQ(read_text(s.dest + "/damier3.bmp"), before);
  EXPECT_FALSE(leftovers(s.dest));
}

// Under a real display: a file name far longer than any label can draw ends the run through its
// last step like any failed entry.
TEST(RunFailures, HugeFileNameFailsThroughTheEndOfTheRun) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  Application->Initialize(true);
  Sandbox s;
  s.stage();
  s.setting("Files", "huge", std::string(300000, 'a') + ";;<\\>\\<Application>;10;5A2B6C10;0;0;10;0;20;0;0;0");
  EXPECT_FALSE(s.run());
  // Calling back() on an empty list is undefined, so the test has to stop here if no box was
  // shown.
  ASSERT_FALSE(s.boxes.empty());
  EXPECT_EQ(s.captions().back(), interrupted);
  EXPECT_TRUE(fs::exists(s.dest + "/uninstal.dat"));
  EXPECT_TRUE(temp_cleaned(s));
}

// The program's exit status tells the launcher whether the installation completed.
TEST(RunFailures, ProgramFailsUnlessTheRunCompleted) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  Sandbox s;
  s.stage();
  s.dialog = [](tessetup::TParamDlg& d) { d.CancelBtn->Click(); };
  // Named variables keep the strings alive while argv points into them.
  const std::string installer = s.installer(), carrier = (package_dir / "setup.pak").string();
  char* argv[] = {const_cast<char*>(installer.c_str()), const_cast<char*>(carrier.c_str()), nullptr};
  EXPECT_NE(tessetup::tessetup_main(2, argv), 0);
  EXPECT_EQ(s.captions(), std::vector<std::string>{interrupted});
}

TEST(RunFailures, MalformedNumberEndsTheRunWithItsText) {
  Sandbox s;
  s.stage();
  s.setting("Files", "0", "ardx.dat;;<\\>\\<Application>;12z;0;0;0;0;0;20;0;26;8");
  EXPECT_FALSE(s.run());
  ASSERT_EQ(s.boxes.size(), 2u) << testing::PrintToString(s.captions());
  // Here the interruption box comes first and the error's text second, the reverse of the other
  // failures, so with_interrupted() does not fit.
  EXPECT_EQ(s.captions()[0], interrupted);
  EXPECT_NE(s.boxes[1].text.find("12z"), std::string::npos);
  EXPECT_TRUE(temp_cleaned(s));
}

TEST(RunFailures, CommandLineThatCannotStart) {
  Sandbox s;
  s.stage();
  s.setting("Application", "CommandLine", "C:\\nowhere\\ardengame -x");
  // A command that cannot start does not undo the installation: the run still counts as completed,
  // and the box quotes the command as the settings give it.
  EXPECT_TRUE(s.run());
  EXPECT_EQ(s.captions(), std::vector<std::string>{"Erreur: Impossible de lancer C:\\nowhere\\ardengame -x"});
  EXPECT_EQ(s.boxes[0].icon, BoxIcon::warning);
}

TEST(RunFailures, CommandLineIsSpawnedWordByWordInTheDestination) {
  Sandbox s;
  s.stage();
  // Were it given to a shell, the ";" would end the command and the "$" would be expanded.
  s.setting("Application", "CommandLine", "/usr/bin/touch \"a b;rm -rf x\" $HOME started");
  EXPECT_TRUE(s.run());
  EXPECT_TRUE(s.boxes.empty()) << testing::PrintToString(s.captions());
  // The run does not wait for the command, so this polls for up to 50 x 20 ms, one second.
  // "started" is touch's last argument, so once it exists the other two files have had their turn.
  for (int i = 0; i < 50 && !fs::exists(s.dest + "/started"); ++i) usleep(20000);
  // The names are relative, so they appear here only if the command ran with the destination as
  // its working folder.
  EXPECT_TRUE(fs::exists(s.dest + "/started"));
  EXPECT_TRUE(fs::exists(s.dest + "/a b;rm -rf x"));
  EXPECT_TRUE(fs::exists(s.dest + "/$HOME"));
}

}  // namespace
