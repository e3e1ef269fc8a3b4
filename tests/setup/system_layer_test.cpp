// The installer's system layer: Windows paths on Linux, the registry store, shell folders and the small routines.
#include <gtest/gtest.h>

#include <cstdlib>

#include "registry.h"
#include "shell_services.h"
#include "system_folders.h"
#include "temp_folder.h"
#include "win_path.h"

namespace {

// Sets an environment variable for the scope of a test.
struct ScopedEnv {
  std::string name;
  // Empty means the variable was not set, which the destructor must tell apart from a variable set
  // to an empty string.
  std::optional<std::string> old;
  ScopedEnv(const char* n, const char* value) : name(n) {
    // The value is copied before setenv runs, because the pointer getenv returns may not survive a
    // change to the environment. A null value then removes the variable for the scope.
    if (const char* v = std::getenv(n)) old = v;
    if (value) setenv(n, value, 1);
    else unsetenv(n);
  }
  ~ScopedEnv() {
    if (old) setenv(name.c_str(), old->c_str(), 1);
    else unsetenv(name.c_str());
  }
};

TEST(WinPath, DrivesSeparatorsAndCase) {
  TempFolder dir;
  std::filesystem::create_directories(dir.path / "Data" / "Sub");
  write_text(dir / "Data/Sub/File.TXT", "x");
  const std::string win = windows_path(dir.path.string());
  EXPECT_EQ(win.substr(0, 3), "C:\\");
  EXPECT_EQ(native_path(win + "\\data\\SUB\\file.txt"), dir / "Data/Sub/File.TXT");
  // Components that exist take their spelling on disk, and the rest keep the given one: DATA
  // becomes Data, while new stays as written.
  EXPECT_EQ(native_path(win + "\\DATA\\new\\file.txt"), dir / "Data/new/file.txt");
  EXPECT_EQ(native_path(win + "\\Data\\"), dir / "Data/");
  EXPECT_EQ(native_path("c:"), "/");
  EXPECT_EQ(native_path("D:\\x"), "");
  {
    // The setting lists letter=folder pairs separated by semicolons. Letters match in either case,
    // the root comes back with a trailing slash, and a letter outside the list gives an empty
    // string.
    ScopedEnv drives("TESSETUP_DRIVES", ("E=/nowhere;D=" + dir.path.string()).c_str());
    EXPECT_EQ(native_path("d:\\data\\sub"), dir / "Data/Sub");
    EXPECT_EQ(drive_root('e'), "/nowhere/");
    EXPECT_EQ(drive_root('F'), "");
  }
}

struct RegistryTest : ::testing::Test {
  // dir comes first because the members after it build their values from its path. Destruction
  // runs the other way, so the environment is restored before the folder goes.
  TempFolder dir;
  ScopedEnv file{"TESSETUP_REGISTRY", (dir / "registry.reg").c_str()};
  ScopedEnv home{"HOME", dir.path.c_str()};
  ScopedEnv config{"XDG_CONFIG_HOME", nullptr};
  ScopedEnv data{"XDG_DATA_HOME", nullptr};
};

TEST_F(RegistryTest, SeededWithTheShellFolders) {
  std::filesystem::create_directories(dir / ".config");
  // This must exist before the first lookup fills the store. It moves the desktop to Bureau, while
  // folder 2, which it does not list, falls back to Documents.
  write_text(dir / ".config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
  EXPECT_EQ(get_shell_folder(1), windows_path(dir / "Bureau"));
  EXPECT_EQ(get_shell_folder(0), windows_path(dir / ".local/share/applications"));
  EXPECT_EQ(get_shell_folder(2), windows_path(dir / "Documents"));
  EXPECT_EQ(get_shell_folder(6), windows_path(dir / ".config/autostart"));
  EXPECT_EQ(get_shell_folder(15), program_files_folder());
  EXPECT_EQ(get_shell_folder(16), common_files_folder());
  EXPECT_EQ(get_shell_folder(17), "");
  EXPECT_TRUE(std::filesystem::exists(registry_file()));
  EXPECT_TRUE(TRegistry(RootKey::local_machine).key_exists("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs"));

  TRegistry user(RootKey::current_user);
  ASSERT_TRUE(user.delete_key("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer"));
  // The lookup reads the store every time and does not seed it again, so deleting Explorer with
  // its subkeys leaves the folder empty. The parent key stays.
  EXPECT_EQ(get_shell_folder(1), "");
  EXPECT_FALSE(user.key_exists("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"));
  EXPECT_TRUE(user.key_exists("software\\microsoft\\windows\\currentversion"));
}

TEST_F(RegistryTest, KeysAndValuesPersist) {
  TRegistry reg(RootKey::classes_root);
  EXPECT_FALSE(reg.open_key(".dam", false));
  // The failed open above leaves no current key, and writing without one throws.
  EXPECT_THROW(reg.write_string("", "x"), RegistryError);
  ASSERT_TRUE(reg.open_key(".dam\\ShellNew", true));
  EXPECT_TRUE(reg.key_exists(".DAM"));
  reg.write_string("", "Ardenix \"game\" C:\\x\n");
  reg.write_dword("Count", 7);
  reg.write_string("name", "first");
  // Value names match without regard to case: this replaces the data of name and keeps the first
  // spelling.
  reg.write_string("NAME", "second");
  EXPECT_EQ(reg.value_names(), (std::vector<std::string>{"", "Count", "name"}));
  EXPECT_EQ(reg.read_string("Name").value_or("-"), "second");
  EXPECT_FALSE(reg.read_string("count"));  // a DWORD is no string
  EXPECT_EQ(reg.read_dword("count").value_or(0), 7u);
  EXPECT_TRUE(reg.delete_value("name"));
  EXPECT_FALSE(reg.value_exists("name"));
  reg.close_key();

  {
    // The store is read back from its file when the setting points to it again.
    ScopedEnv other("TESSETUP_REGISTRY", (dir / "other.reg").c_str());
    EXPECT_FALSE(TRegistry(RootKey::classes_root).key_exists(".dam"));
  }
  TRegistry again(RootKey::classes_root);
  ASSERT_TRUE(again.open_key(".dam\\shellnew", false));
  EXPECT_EQ(again.read_string("").value_or("-"), "Ardenix \"game\" C:\\x\n");
  EXPECT_EQ(again.read_dword("Count").value_or(0), 7u);
  EXPECT_EQ(again.current_path(), "HKEY_CLASSES_ROOT\\.dam\\ShellNew");
  EXPECT_TRUE(again.delete_key(".dam"));
  EXPECT_FALSE(again.key_exists(".dam\\ShellNew"));
  EXPECT_TRUE(again.key_exists(""));
  EXPECT_EQ(root_key_from_name("HKEY_USERS"), RootKey::users);
  EXPECT_FALSE(root_key_from_name("hkey_users"));
}

TEST(ShellServices, SmallRoutines) {
  EXPECT_EQ(strip_link_name_chars("a*b.c/d:e<f>g?h\\i|j\"k l"), "abcdefghij\"k l");
  TempFolder dir;
  write_text(dir / "f.bin", std::string(1234, 'x'));
  EXPECT_EQ(get_file_size(dir / "f.bin"), 1234);
  EXPECT_EQ(get_file_size(windows_path(dir / "F.BIN")), 1234);
  // A missing file and a folder both give 0, so the result alone does not tell them from an empty
  // file.
  EXPECT_EQ(get_file_size(dir / "missing"), 0);
  EXPECT_EQ(get_file_size(dir.path.string()), 0);
  EXPECT_TRUE(register_activex_server(ACTIVEX_OK));
  EXPECT_FALSE(register_activex_server(ACTIVEX_FAILS));
  EXPECT_FALSE(register_activex_server(ACTIVEX_NONE));
  EXPECT_FALSE(register_activex_server(dir / "f.bin"));
}

TEST(ShellServices, FrenchFromTheLocale) {
  // A non-empty LC_ALL decides alone; empty or unset, it leaves the choice to LANG. So en_US in
  // LC_ALL wins over fr_FR in LANG, and fr_CA does not count as French.
  const struct {
    const char* lc_all;
    const char* lang;
    bool french;
  } cases[] = {{"fr_FR.UTF-8", "en_US.UTF-8", true}, {"", "fr_FR.UTF-8", true},      {nullptr, "fr_FR", true},
               {"fr", nullptr, true},                 {"fr_CA.UTF-8", nullptr, false}, {"en_US.UTF-8", "fr_FR", false},
               {"C", nullptr, false},                 {nullptr, nullptr, false},       {"fr_FR@euro", nullptr, true}};
  for (const auto& c : cases) {
    ScopedEnv all("LC_ALL", c.lc_all), lang("LANG", c.lang);
    EXPECT_EQ(system_language_is_french(), c.french) << (c.lc_all ? c.lc_all : "-") << " " << (c.lang ? c.lang : "-");
  }
}

}  // namespace
