// A small package made here: the shortcuts of every [Icons] field, the registry lines, shared
// files and their registration, and the behaviour of the windows (bands, browse, group list).
#include <fstream>

#include "check_value.h"
#include "desktop_entry.h"
#include "dialogs.h"
#include "install_sandbox.h"
#include "package_files.h"
#include "uninstall_log.h"

namespace {

const char* const icons = R"([Icons]
0=Prog;<\>\<Application>\prog;;;<\>\<Application>;;17
1=Readme;<\>\<Application>\readme.txt;;;;;16
2=Five;<\>\<Application>\prog;;;;;5
3=Tool;"<\>\<Application>\My Tool" /x;<\>\<Application>\readme.txt;2;;3;0
4=Missing;<\>\<Application>\none.exe;;;;;4
5=Prog;<\>\<Application>\readme.txt;;;;;0
)";

const char* const registry = R"([Registry]
0=HKEY_CURRENT_USER\Software\Tessel\Sub\;<\>\<Application>
1=HKEY_CURRENT_USER\Software\Tessel
2=Software\Tessel\Other;x
3=HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Tessel version;3.0
4=HKEY_ELSEWHERE\Software\Tessel\Kept;<\>\<Application>\prog
)";

// Archive, carrier and "install.dat" of a few files, staged in the sandbox's TEMP folder.
struct SmallPackage {
  // Path of the finished package, to be handed to s.run().
  std::string carrier;
  // Extra lines passed in application land at the end of [Application], just before [Files]. The
  // constructor can run twice on one sandbox: folders may exist already, and the archive and
  // "install.dat" are made afresh.
  explicit SmallPackage(Sandbox& s, const std::string& application = "") {
    const fs::path src = s.root.path / "src";
    fs::create_directories(src);
    write_text((src / "prog").string(), "#!/bin/sh\nexit 0\n");
    write_text((src / "My Tool").string(), "#!/bin/sh\nexit 0\n");
    write_text((src / "readme.txt").string(), "Lisez-moi\n");
    // The content of these two is their own name, so a test can tell which one ended up in a given
    // copy.
    for (const char* f : {"tool.exa", "tool.exb"}) write_text((src / f).string(), std::string(f) + "\n");
    // A second package in the same sandbox finds the library already there; without
    // overwrite_existing the copy would throw.
    fs::copy_file(ACTIVEX_OK, src / "server.so", fs::copy_options::overwrite_existing);
    // zip updates an archive that already exists, so the old one goes first. On the first call
    // there is nothing to remove, which is no error.
    fs::remove(s.root.path / "small.zip");
    // The order of the names here becomes the order of the records and so the [Files] keys: prog
    // is 0, server.so is 3, tool.exb is 5. The quotes keep "My Tool" and the folder's path in one
    // piece.
    EXPECT_EQ(std::system(("cd '" + src.string() + "' && zip -q -X -D ../small.zip prog 'My Tool' readme.txt server.so tool.exa tool.exb")
                              .c_str()),
              0);
    std::vector<ZipRecord> records;
    EXPECT_TRUE(read_zip_records(read_file((s.root.path / "small.zip").string()), records));
    // The archive follows 65536 zero bytes, so it begins at offset 65536 of the carrier and not at
    // its start.
    std::vector<uint8_t> c(65536, 0);
    const std::vector<uint8_t> zip = read_file((s.root.path / "small.zip").string());
    c.insert(c.end(), zip.begin(), zip.end());
    carrier = (s.root.path / "small.pak").string();
    write_file(carrier, c);

    std::string ini = "[Application]\nID=" + encode_check_id("Tessel Test", "Test", "(c) Test") +
                      "\nName=Tessel Test\nTitle=Test\nCopyright=(c) Test\nDefaultDir=<Program Files>\\Test\n"
                      "DefaultGroup=Groupe\nUninstall=1\nAppExeIndex=0\nRegAssociatedExt=xyz\n" +
                      application + "\n[Files]\n";
    int key = 0;
    for (const ZipRecord& r : records) {
      // Only server.so gets the additional last field ";1", which marks it as shared; the others
      // end with their method.
      ini += std::to_string(key++) + "=" + files_value(r, "<\\>\\<Application>") +
             (r.name == "server.so" ? ";1" : "") + "\n";
      // Placed right after key 0, this line has no ";;" and thus describes no file. A reader that
      // counted it would log prog correctly but move server.so from 3 to 4.
      if (key == 1) ini += "nothing=a line without a name separator\n";
    }
    ini += std::string("\n") + icons + "\n" + registry;
    write_text((s.temp() / "install.dat").string(), ini);
    write_text((s.temp() / "msgins.dat").string(), "");
    // The tests derive their expected paths from s.dest, so they read it only after the package
    // has been constructed.
    s.dest = (s.home() / "Test").string();
  }
};

std::string desktop_value(const fs::path& file, const std::string& key) {
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return "<none>";
}

TEST(SystemIntegration, ShortcutsOfEveryIconsField) {
  Sandbox s;
  SmallPackage p(s);
  ASSERT_TRUE(s.run(p.carrier)) << testing::PrintToString(s.captions());
  const fs::path group = s.applications() / "Groupe", startup = s.home() / ".config/autostart";
  // Placement 17: group, Startup and Programs; 16: group and Startup; 5: the group only.
  EXPECT_TRUE(fs::exists(group / "Prog.desktop"));
  EXPECT_TRUE(fs::exists(startup / "Prog.desktop"));
  EXPECT_TRUE(fs::exists(s.applications() / "Prog.desktop"));
  EXPECT_TRUE(fs::exists(startup / "Readme.desktop"));
  EXPECT_FALSE(fs::exists(s.applications() / "Readme.desktop"));
  EXPECT_TRUE(fs::exists(group / "Five.desktop"));
  EXPECT_FALSE(fs::exists(startup / "Five.desktop"));
  // A missing target: no shortcut anywhere, nothing logged.
  for (const auto& e : fs::recursive_directory_iterator(s.home()))
    EXPECT_EQ(e.path().filename().string().find("Missing"), std::string::npos) << e.path();
  EXPECT_EQ(s.uninstal("Icons", "Missing"), "<none>");
  // A quoted target with a space, arguments after it, an icon file with its index, shown maximised.
  const fs::path tool = group / "Tool.desktop";
  // Only the program's path is quoted; the argument stays outside, or it would be taken for part
  // of the file name.
  EXPECT_EQ(desktop_value(tool, "Exec"), "\"" + s.dest + "/My Tool\" /x");
  EXPECT_EQ(desktop_value(tool, "Icon"), s.dest + "/readme.txt");
  EXPECT_EQ(desktop_value(tool, "X-Tessel-IconIndex"), "2");
  EXPECT_EQ(desktop_value(tool, "X-Tessel-ShowCmd"), "3");
  EXPECT_EQ(desktop_value(tool, "Path"), "<none>");
  // The same name twice in one folder: the second replaces the first; a document opens through the desktop.
  EXPECT_EQ(desktop_value(group / "Prog.desktop", "Exec"), "xdg-open " + s.dest + "/readme.txt");
  EXPECT_EQ(desktop_value(startup / "Prog.desktop", "Exec"), s.dest + "/prog");
  EXPECT_EQ(desktop_value(startup / "Prog.desktop", "Path"), s.dest);
  // The log: names with their copy numbers.
  EXPECT_EQ(s.uninstal("Icons", "Prog"), Sandbox::win((group / "Prog.desktop").string()));
  // The number counts the places of one name in the order group, startup, Programs, and the first
  // has none. It keeps the keys apart, since a second "Prog" key would overwrite the first.
  EXPECT_EQ(s.uninstal("Icons", "Prog1"), Sandbox::win((startup / "Prog.desktop").string()));
  EXPECT_EQ(s.uninstal("Icons", "Prog2"), Sandbox::win((s.applications() / "Prog.desktop").string()));
  EXPECT_EQ(s.uninstal("Icons", "Readme1"), Sandbox::win((startup / "Readme.desktop").string()));
}

// Words made only of ordinary characters stay bare; a space, a special character or an empty word
// brings the quotes.
TEST(SystemIntegration, DesktopEntryQuoting) {
  EXPECT_EQ(desktop_exec_word("/opt/a"), "/opt/a");
  EXPECT_EQ(desktop_exec_word("/opt/My Game"), "\"/opt/My Game\"");
  EXPECT_EQ(desktop_exec_word("a\"b$c`d\\e"), "\"a\\\"b\\$c\\`d\\\\e\"");
  // In an Exec line % introduces a field code, so a literal one is doubled. This needs no quotes.
  EXPECT_EQ(desktop_exec_word("100%"), "100%%");
  // Without the quotes an empty argument would vanish from the command line.
  EXPECT_EQ(desktop_exec_word(""), "\"\"");
}

TEST(SystemIntegration, RegistryLinesSharedFilesAndTheirLog) {
  Sandbox s;
  SmallPackage p(s);
  ASSERT_TRUE(s.run(p.carrier)) << testing::PrintToString(s.captions());
  const std::string D = Sandbox::win(s.dest);
  TRegistry user(RootKey::current_user);
  // The false asks for an existing key only, so the check can't succeed by creating what it looks
  // for.
  ASSERT_TRUE(user.open_key("Software\\Tessel\\Sub", false));
  EXPECT_EQ(user.read_string(""), D) << "a key part ending with \\ sets the default value";
  EXPECT_FALSE(user.key_exists("Software\\Tessel\\Other"));
  TRegistry machine(RootKey::local_machine);
  ASSERT_TRUE(machine.open_key("SOFTWARE\\Microsoft\\Windows\\CurrentVersion", false));
  // The part after the last backslash is the value's name, the rest is the key.
  EXPECT_EQ(machine.read_string("Tessel version"), "3.0");
  ASSERT_TRUE(machine.open_key("Software\\Tessel", false)) << "an unknown root keeps the previous line's";
  EXPECT_EQ(machine.read_string("Kept"), D + "\\prog");
  TRegistry classes(RootKey::classes_root);
  // The extension is given as "xyz" and gets its dot here. Its default value names the class
  // "Tessel Test", whose own default value is the description.
  ASSERT_TRUE(classes.open_key(".xyz", false));
  EXPECT_EQ(classes.read_string(""), "Tessel Test");
  ASSERT_TRUE(classes.open_key("Tessel Test", false));
  EXPECT_EQ(classes.read_string(""), "Fichier Tessel Test");

  EXPECT_EQ(s.uninstal("Reg_CreateKey", "0"), "HKEY_CURRENT_USER\\Software\\Tessel\\Sub");
  EXPECT_EQ(s.uninstal("Reg_CreateKey", "1"), "<none>") << "the key existed";
  // The key was there already, so only the value is recorded and only the value may be taken back.
  EXPECT_EQ(s.uninstal("Reg_CreateValue", "3"),
            "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Tessel version");
  EXPECT_EQ(s.uninstal("Reg_CreateKey", "AssociatedExt"), "HKEY_CLASSES_ROOT\\.xyz");
  // The line without ";;" shifts no index.
  EXPECT_EQ(s.uninstal("Files", "0"), D + "\\prog");
  EXPECT_EQ(s.uninstal("Files", "3"), D + "\\server.so");
  // The shared library: counted, registered and logged; a second run counts it again.
  const std::string lib = D + "\\server.so";
  // The log holds the count found before the installation: 0 here while the registry then says 1,
  // and 1 after the second run while the registry says 2.
  EXPECT_EQ(s.uninstal("Reg_SharedDLLs", lib), "0");
  EXPECT_EQ(s.uninstal("ActiveX", "0"), lib);
  ASSERT_TRUE(machine.open_key("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", false));
  EXPECT_EQ(machine.read_dword(lib), 1u);
  // Rebuilds the package and its "install.dat" in the same sandbox, so the second run meets the
  // files, registry and log of the first.
  SmallPackage again(s);
  ASSERT_TRUE(s.run(again.carrier));
  EXPECT_EQ(machine.read_dword(lib), 2u);
  EXPECT_EQ(s.uninstal("Reg_SharedDLLs", lib), "1");
}

// Uninstalling takes back what the installation wrote into the registry and its use of the
// shared library; a library another program still counts stays registered in place.
TEST(SystemIntegration, UninstallTakesBackTheRegistryAndTheSharedFiles) {
  for (const bool used_elsewhere : {false, true}) {
    SCOPED_TRACE(used_elsewhere ? "used elsewhere" : "ours alone");
    Sandbox s;
    SmallPackage p(s);
    const std::string lib = Sandbox::win(s.dest) + "\\server.so";
    const fs::path calls = s.root.path / "activex.log";
    // Set before the installation, yet only unregistering leaves a line in this file, as the exact
    // comparison at the end shows.
    s.set("FAKE_ACTIVEX_LOG", calls.string());
    TRegistry machine(RootKey::local_machine), user(RootKey::current_user), classes(RootKey::classes_root);
    ASSERT_TRUE(machine.open_key("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", false));
    // With a count of 1 beforehand, installing raises it to 2 and uninstalling brings it back to
    // 1, so the library must stay. Without it the count goes from 0 to 1 and back.
    if (used_elsewhere) machine.write_dword(lib, 1);
    // A key unrelated to the package, which uninstalling must leave with its value.
    ASSERT_TRUE(user.open_key("Software\\Autre", true));
    user.write_string("x", "1");
    ASSERT_TRUE(s.run(p.carrier)) << testing::PrintToString(s.captions());
    // Proves the key was really created; otherwise its absence after uninstalling would show
    // nothing.
    ASSERT_TRUE(user.key_exists("Software\\Tessel\\Sub"));

    // The log is read into a complete plan before carry_out() starts removing things.
    const UninstallReport report = carry_out(read_uninstall_log(TInsFile(s.dest + "/uninstal.dat")), s.dest);
    EXPECT_TRUE(report.failures.empty()) << testing::PrintToString(report.failures);
    EXPECT_FALSE(user.key_exists("Software\\Tessel\\Sub"));
    EXPECT_FALSE(classes.key_exists(".xyz"));
    EXPECT_FALSE(classes.key_exists("Tessel Test"));
    ASSERT_TRUE(machine.open_key("SOFTWARE\\Microsoft\\Windows\\CurrentVersion", false));
    EXPECT_FALSE(machine.value_exists("Tessel version"));
    EXPECT_TRUE(machine.value_exists("ProgramFilesDir")) << "values there before stay";
    ASSERT_TRUE(user.open_key("Software\\Autre", false));
    EXPECT_EQ(user.read_string("x"), "1");
    ASSERT_TRUE(machine.open_key("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs", false));
    // When the count runs out the value itself is deleted, not left at 0.
    EXPECT_EQ(machine.read_dword(lib), used_elsewhere ? std::optional<uint32_t>(1) : std::nullopt);
    EXPECT_EQ(fs::exists(s.dest + "/server.so"), used_elsewhere);
    EXPECT_EQ(read_text(calls.string()), used_elsewhere ? "" : "unregistered\n");
    // An ordinary file has no count and goes in both cases.
    EXPECT_FALSE(fs::exists(s.dest + "/prog"));
  }
}

// Both names shorten to "tool.~ex", so the second copy needs a number of its own.
TEST(FileInstallation, FilesInUseWithOneCopyNameGetTwoCopies) {
  Sandbox s;
  SmallPackage p(s);
  fs::create_directories(s.dest);
  // Started before the installation and alive until the test ends, so both files are in use while
  // the run tries to replace them. Their folder therefore has to exist first.
  RunningProgram a(s.dest + "/tool.exa"), b(s.dest + "/tool.exb");
  ASSERT_TRUE(s.run(p.carrier)) << testing::PrintToString(s.captions());
  const std::string D = Sandbox::win(s.dest);
  TInsFile wininit((s.windows() / "WININIT.INI").string());
  // In [Rename] the key is the final name and the value the copy waiting to take its place at the
  // next start.
  EXPECT_EQ(wininit.read_string("Rename", D + "\\tool.exa", ""), D + "\\tool.~ex");
  EXPECT_EQ(wininit.read_string("Rename", D + "\\tool.exb", ""), D + "\\tool.~ex1");
  // The contents prove that the second copy did not overwrite the first.
  EXPECT_EQ(read_text(s.dest + "/tool.~ex"), "tool.exa\n");
  EXPECT_EQ(read_text(s.dest + "/tool.~ex1"), "tool.exb\n");
}

TEST(InstallerWindows, ColourBands) {
  // The colours are written as blue, green, red, so "$FF0000" is pure blue. The bands climb to 255
  // in whichever components are set, while the area below has the exact colour: for "$000080" the
  // last band is red 255 and the area red 128.
  const struct {
    const char* colors;
    TColor top_band, last_band, below;
  } cases[] = {{"$FF0000", RGB(0, 0, 1), RGB(0, 0, 255), RGB(0, 0, 255)},
               {"$00FFFF", RGB(1, 1, 0), RGB(255, 255, 0), RGB(255, 255, 0)},
               {"$000080", RGB(1, 0, 0), RGB(255, 0, 0), RGB(128, 0, 0)},
               {"0", RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colors);
    Sandbox s;
    SmallPackage p(s, std::string("Colors=") + c.colors);
    s.run(p.carrier, [&](tessetup::TForm1& f) {
      // A failed ASSERT leaves only this lambda, not the test; the run then goes on.
      ASSERT_EQ(f.ClientHeight(), 1024);  // the screen without a display; bands of 3 pixels
      TCanvas& canvas = f.Canvas();
      EXPECT_EQ(canvas.Pixel(100, 0), RGB(0, 0, 0));
      // Band n covers rows 3n to 3n + 2, so this is row 5, the last of band 1.
      EXPECT_EQ(canvas.Pixel(100, 3 * 1 + 2), c.top_band);
      EXPECT_EQ(canvas.Pixel(f.ClientWidth() - 1, 3 * 255 + 2), c.last_band);
      // The 256 bands end at row 767; row 778 lies in the plain area beneath them.
      EXPECT_EQ(canvas.Pixel(100, 3 * 256 + 10), c.below);
      EXPECT_EQ(f.Cp->Top(), 1024 - 90);
      EXPECT_EQ(f.Comm2->Top(), 1024 - 60);
      EXPECT_EQ(f.Comm1->Width(), f.ClientWidth() - 112);
    });
  }
}

TEST(InstallerWindows, BrowseKeepsTheMissingLevels) {
  Sandbox s;
  SmallPackage p(s);
  fs::create_directories(s.root.path / "first");
  fs::create_directories(s.root.path / "chosen");
  std::string started_at;
  // Stands in for the folder chooser: folder arrives holding the place to start from and leaves
  // holding the choice, and true means accepted.
  SelectDirectoryHook = [&](const std::string&, std::string& folder) {
    started_at = folder;
    folder = (s.root.path / "chosen").string();
    return true;
  };
  std::vector<std::string> results;
  s.dialog = [&](tessetup::TParamDlg& d) {
    // Only "first" exists. For "first/second/third" the levels "second/third" are missing and are
    // put back behind the chosen folder; "first/" has none to put back; for "none" it is the
    // sandbox's root that exists.
    for (const std::string& typed : {s.root / "first/second/third", s.root / "first/", s.root.path.string() + "/none"}) {
      d.Edit1->TypeText(typed);
      d.BtnBrowse->Click();
      results.push_back(d.Edit1->Text());
    }
    // Cancelling ends the run without an installation, hence its result is not checked.
    d.CancelBtn->Click();
  };
  s.run(p.carrier);
  // The hook is global and captures locals of this test by reference, so it must not outlive them.
  SelectDirectoryHook = nullptr;
  EXPECT_EQ(results, (std::vector<std::string>{s.root / "chosen/second/third", s.root / "chosen",
                                               s.root / "chosen/none"}));
  // Each click overwrites started_at, so this is the start for the last text, whose nearest
  // existing folder is the root.
  EXPECT_EQ(started_at, s.root.path.string());
}

TEST(InstallerWindows, GroupListAndLockedDestination) {
  Sandbox s;
  SmallPackage p(s, "UserNoChangeDir=1");
  fs::create_directories(s.applications() / "Jeux");
  fs::create_directories(s.applications() / "Bureautique");
  // A file among the group folders, which must not show up in the list.
  write_text((s.applications() / "editor.desktop").string(), "");
  s.dialog = [&](tessetup::TParamDlg& d) {
    // The package's own group comes first, then the existing folders by name, although Jeux was
    // created before Bureautique.
    EXPECT_EQ(d.ListBox1->Items.Lines(), (std::vector<std::string>{"Groupe", "Bureautique", "Jeux"}));
    EXPECT_EQ(d.Edit2->Text(), "Groupe");
    // Lines count from 0, so this picks Jeux and copies it into the edit field.
    d.ListBox1->ClickLine(2);
    EXPECT_EQ(d.Edit2->Text(), "Jeux");
    EXPECT_FALSE(d.Edit1->Enabled());
    EXPECT_FALSE(d.BtnBrowse->Enabled());
    EXPECT_FALSE(d.Label1->Enabled());
    EXPECT_EQ(d.Label1->Caption(), "Destination:");
    EXPECT_EQ(d.OKBtn->Caption(), "C&ontinue");
    d.OKBtn->Click();
  };
  ASSERT_TRUE(s.run(p.carrier)) << testing::PrintToString(s.captions());
  // With the destination locked, the run uses its own proposal rather than s.dest. It depends on
  // the user: root gets /opt, others a folder in their home.
  EXPECT_EQ(s.proposals.at(0), geteuid() == 0 ? "/opt/Test" : s.home().string() + "/.local/opt/Test");
  EXPECT_TRUE(fs::exists(s.applications() / "Jeux/Tool.desktop"));
  // For root this folder lies outside the sandbox, so it has to be removed here.
  fs::remove_all(s.proposals.at(0));
}

}  // namespace

namespace {

// The installer's boxes as the system draws them: the icon the run asks for (none for the next
// disk) and buttons in the system's language.
TEST(InstallerWindows, BoxesHaveTheirOwnButtonsAndIcon) {
  for (const char* lang : {"fr_FR.UTF-8", "C"}) {
    SCOPED_TRACE(lang);
    // LC_ALL takes precedence over LANG, so it is cleared for the language under test to count.
    ScopedVar all("LC_ALL", std::nullopt), language("LANG", lang);
    const bool french = std::string(lang) == "fr_FR.UTF-8";
    // Fetched inside the loop, after the language is set, because the texts depend on it.
    const MessageButtonTexts texts = tessetup::installer_button_texts();
    const MessageBoxLook next_disk =
        message_box_look(tessetup::message_box_flags(BoxButtons::ok_cancel, BoxIcon::none), texts);
    EXPECT_EQ(next_disk.icon, "");
    EXPECT_EQ(next_disk.buttons, (std::vector<std::pair<std::string, int>>{
                                     {"OK", IDOK}, {french ? "Annuler" : "Cancel", IDCANCEL}}));
    const MessageBoxLook warning = message_box_look(tessetup::message_box_flags(BoxButtons::ok, BoxIcon::warning), texts);
    EXPECT_EQ(warning.icon, "!");
    EXPECT_EQ(warning.buttons, (std::vector<std::pair<std::string, int>>{{"OK", IDOK}}));
    const MessageBoxLook reboot = message_box_look(tessetup::message_box_flags(BoxButtons::yes_no, BoxIcon::none), texts);
    EXPECT_EQ(reboot.icon, "");
    EXPECT_EQ(reboot.buttons[1].first, french ? "Non" : "No");
    const DialogTexts chooser = tessetup::installer_dialog_texts();  // the folder chooser's
    EXPECT_STREQ(chooser.cancel, french ? "Annuler" : "Cancel");
    EXPECT_STREQ(chooser.file_name, french ? "Fichier :" : "File name:");
  }
}

}  // namespace
