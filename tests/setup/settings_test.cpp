// TInsFile reading and writing, the [Files] fields, path tokens, the destination proposal and the check value.
#include <gtest/gtest.h>

#include "ascii_text.h"
#include "check_value.h"
#include "install_settings.h"
#include "path_tokens.h"
#include "uninstall_log.h"
#include "temp_folder.h"

namespace {

// An in-memory settings file made of the given lines.
struct Settings {
  // Declared before file so that it is destroyed after it: a modified TInsFile saves when it goes
  // away and still needs its folder then.
  TempFolder dir;
  // A pointer, because the file can be opened only once the constructor's body has written the
  // text.
  std::unique_ptr<TInsFile> file;
  explicit Settings(const std::string& text) {
    write_text(dir / "install.dat", text);
    file = std::make_unique<TInsFile>(dir / "install.dat");
  }
};

TEST(InsFile, ReadsAsTheRulesSay) {
  // Each oddity here serves a case below: "Name=" inside CommandLine comes before the real name,
  // an empty line stands in the middle of a section, one header ends with a space, and
  // [Application] appears twice.
  Settings s(
      "[titles]\r\n"
      "Error=Erreur\r\n"
      "[Install Messages] \r\n"
      "NoDest=never\r\n"
      "[Application]\r\n"
      "CommandLine=run.exe Name=wrong\r\n"
      "\r\n"
      "name=Ardenix = the game \r\n"
      "GradColor=\r\n"
      "UserNoChangeDir=0\r\n"
      "Uninstall=no\r\n"
      "TotalSize=$1000\r\n"
      "AppExeIndex=abc\r\n"
      "Colors=-12\r\n"
      "Empty=\r\n"
      "[Application]\r\n"
      "Title=second header is never read\r\n");
  const TInsFile& f = *s.file;
  struct Case {
    const char* what;
    std::string got, expected;
  };
  // A value runs from the first "=" to the end of the line, with spaces and further "=" kept. A
  // bool is false only for "0" here, so an empty value and even "no" are true. An integer that
  // can't be parsed gives the default, as "abc" gives -1.
  const Case cases[] = {
      {"lower-case header", f.read_string("Titles", "Error", "x"), "Erreur"},
      {"header with a trailing space", f.read_string("Install Messages", "NoDest", "default"), "default"},
      {"Name= inside another value", f.read_string("Application", "Name", "d"), "Ardenix = the game "},
      {"key without value", f.read_string("Application", "Empty", "d"), ""},
      {"missing key", f.read_string("Application", "Comment1", "d"), "d"},
      {"missing section", f.read_string("Icons", "x", "d"), "d"},
      {"only the first header counts", f.read_string("Application", "Title", "d"), "d"},
      {"empty bool", std::to_string(f.read_bool("Application", "GradColor", false)), "1"},
      {"bool 0", std::to_string(f.read_bool("Application", "UserNoChangeDir", true)), "0"},
      {"bool word", std::to_string(f.read_bool("Application", "Uninstall", false)), "1"},
      {"missing bool", std::to_string(f.read_bool("Application", "RegAppKeyLocal", true)), "1"},
      {"hexadecimal", std::to_string(f.read_integer("Application", "TotalSize", 0)), "4096"},
      {"not a number", std::to_string(f.read_integer("Application", "AppExeIndex", -1)), "-1"},
      {"negative", std::to_string(f.read_integer("Application", "Colors", 0)), "-12"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;

  const ApplicationSettings a = read_application_settings(f);
  EXPECT_EQ(a.name, "Ardenix = the game ");
  // Title stands only under the second [Application] header, which is not read, so the default
  // applies.
  EXPECT_EQ(a.title, "Installation");
  // No ID line is present; "0" is also a text that decode_check_id() turns into 0.
  EXPECT_EQ(a.id, "0");
  EXPECT_EQ(a.total_size, 4096);
  EXPECT_EQ(a.title_color, 0x00FFFF);
  EXPECT_TRUE(a.grad_color);
  EXPECT_EQ(title_text(f, "Error"), "Erreur");
  EXPECT_EQ(title_text(f, "BtnContinue"), "C&ontinue");
  // The trailing space makes "[Install Messages] " another header, so the file's "never" is not
  // found and the built-in text is used.
  EXPECT_EQ(install_message(f, "NoDest"), "Destination needed");
  EXPECT_EQ(install_message(f, "SizeError"), "Espace insuffisant (%d nécessaires, %d libres)");
}

// Decimal numbers must fit a signed 32-bit integer, so 2147483648 is refused. After "$" up to
// eight digits are taken as a bit pattern: $FFFFFFFF is accepted and gives -1, but nine digits are
// too many. Leading spaces and a plus sign are allowed, trailing letters are not.
TEST(InsFile, IntegerForms) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  } cases[] = {{"0", true, 0},       {"2147483647", true, INT32_MAX}, {"-2147483648", true, INT32_MIN},
               {"2147483648", false, 0}, {"$FFFFFFFF", true, -1},     {"$800000", true, 0x800000},
               {"$", false, 0},       {"$123456789", false, 0},      {"12x", false, 0},
               {"", false, 0},        {" 7", true, 7},               {"+5", true, 5}};
  for (const Case& c : cases) {
    int32_t v = 0;
    EXPECT_EQ(parse_integer(c.text, v), c.ok) << c.text;
    // The value counts only when parsing succeeded; for refused texts the test says nothing about
    // it.
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

// A key already present is replaced where it stands; a new one goes before the section's first
// empty line, else before the next header, else at the end. A new section is set off by an empty
// line, unless the file has none before it.
TEST(InsFile, WritesAtTheRightPlaces) {
  struct Case {
    const char* what;
    std::string before;
    std::string section, key, value;
    std::string after;
  } cases[] = {
      {"first key into an empty file", "", "Files", "0", "C:\\a", "[Files]\r\n0=C:\\a\r\n"},
      {"new section after existing lines", "[A]\r\nx=1\r\n", "B", "k", "v", "[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
      {"before the empty line that precedes another section", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A", "k", "v",
       "[A]\r\nx=1\r\nk=v\r\n\r\n[B]\r\ny=2\r\n"},
      {"before the next header", "[A]\r\nx=1\r\n[B]\r\n", "A", "k", "v", "[A]\r\nx=1\r\nk=v\r\n[B]\r\n"},
      {"at the end of the file", "[A]\r\nx=1\r\n", "a", "k", "v", "[A]\r\nx=1\r\nk=v\r\n"},
      {"replaces the key, spelled as passed", "[A]\r\nKEY=old\r\ny=2\r\n", "A", "key", "new",
       "[A]\r\nkey=new\r\ny=2\r\n"},
      {"a longer key is another key", "[A]\r\nkeys=1\r\n", "A", "key", "2", "[A]\r\nkeys=1\r\nkey=2\r\n"},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    const std::string path = dir / "u.dat";
    // With no text before, no file is created either, so the first case writes to a path that
    // doesn't exist yet.
    if (!c.before.empty()) write_text(path, c.before);
    {
      // The file is saved when f is destroyed, so the inner block has to close before the result
      // is read.
      TInsFile f(path);
      f.write_string(c.section, c.key, c.value);
    }
    EXPECT_EQ(read_text(path), c.after) << c.what;
  }
}

// The write rules on a flat list of lines, one scan per write, to hold the indexed file against.
void write_into_lines(std::vector<std::string>& lines, const std::string& section, const std::string& key,
                      const std::string& value) {
  const auto header = [](const std::string& l) { return !l.empty() && l[0] == '['; };
  // The length is tested first, so that indexing at key.size() stays inside the line. The "=" must
  // follow directly, which keeps "key" from matching "keys=1".
  const auto key_line = [&](const std::string& l) {
    return l.size() > key.size() && l[key.size()] == '=' && istarts_with(l, key);
  };
  const std::string line = key + "=" + value;
  size_t h = 0;
  while (h < lines.size() && !iequals(lines[h], "[" + section + "]")) ++h;
  // The section doesn't exist: it is appended, after an empty line unless the list is still empty.
  if (h == lines.size()) {
    if (!lines.empty()) lines.emplace_back();
    lines.push_back("[" + section + "]");
    lines.push_back(line);
    return;
  }
  // lines.size() doubles as "no place found yet"; if it is still the value after the loop, the
  // line goes to the end.
  size_t insert_at = lines.size();
  for (size_t i = h + 1; i < lines.size(); ++i) {
    if (header(lines[i])) {
      // An empty line found earlier wins over the place before the next header.
      if (insert_at == lines.size()) insert_at = i;
      break;
    }
    // The search goes on past empty lines, so an existing key is replaced even behind a gap
    // instead of being inserted a second time.
    if (key_line(lines[i])) return void(lines[i] = line);
    // Only the first empty line is remembered. In the test below a new key in [Files] goes right
    // after "0=a", although "x=after the gap" still belongs to the section.
    if (lines[i].empty() && insert_at == lines.size()) insert_at = i;
  }
  lines.insert(lines.begin() + long(insert_at), line);
}

// After each write the value is read back, and at the end both the lines in memory and the saved
// text must equal those of the simple model.
TEST(InsFile, ManyWritesKeepTheRulesOfOneWrite) {
  // Sections with empty lines inside and between them, a repeated section, keys in other cases and
  // keys holding "="; then thousands of new and repeated keys in every section, as a second
  // installation updates "uninstal.dat".
  const std::vector<std::string> start = {"; preamble", "[Files]", "0=a", "", "x=after the gap", "",
                                          "[Icons]", "Name=1", "[files]", "0=second section", "", "[Empty]"};
  TempFolder dir;
  std::string text;
  for (const std::string& l : start) text += l + "\r\n";
  write_text(dir / "u.dat", text);
  std::vector<std::string> model = start;
  {
    TInsFile f(dir / "u.dat");
    ASSERT_EQ(f.lines(), model);
    // "Files" and "FILES" mean the same section, and both must reach the first [Files], never the
    // later [files].
    const char* sections[] = {"Files", "FILES", "Icons", "Empty", "New", "Other"};
    // The key "a=b" gives lines such as "a=b=12" and the empty key "=12"; a search that cut lines
    // at the first "=" would mistake the former for the key "a".
    const char* keys[] = {"0", "X", "name", "a=b", "", "k"};
    // A fixed seed gives the same sequence on each run, so a failure reported with its n can be
    // repeated.
    uint32_t r = 7;
    for (int n = 0; n < 4000; ++n) {
      // Unsigned arithmetic wraps at 32 bits, which the generator relies on.
      r = r * 1103515245u + 12345u;
      // The lowest bits of such a generator repeat after few steps, so the choices use higher
      // ones.
      const std::string section = sections[(r >> 8) % 6];
      // Two remainders out of three give a number below 700, the third one of the special keys.
      // With 4000 writes many keys come back, so both inserting and replacing are exercised.
      const std::string key = (r >> 16) % 3 ? std::to_string((r >> 12) % 700) : keys[(r >> 20) % 6];
      const std::string value = std::to_string(n);
      f.write_string(section, key, value);
      write_into_lines(model, section, key, value);
      ASSERT_EQ(f.read_string(section, key, "?"), value) << n;
    }
    EXPECT_EQ(f.lines(), model);
  }
  // The saved file must hold the model's lines, each ended by CR LF.
  text.clear();
  for (const std::string& l : model) text += l + "\r\n";
  EXPECT_EQ(read_text(dir / "u.dat"), text);
}

TEST(InsFile, SavesOnlyWhenModified) {
  TempFolder dir;
  const std::string path = dir / "install.dat";
  write_text(path, "[A]\nx=1\n");  // LF lines read like CR LF ones
  {
    TInsFile f(path);
    // The line end after "x=1" starts no third line.
    EXPECT_EQ(f.line_count(), 2u);
    EXPECT_EQ(f.read_integer("A", "x", 0), 1);
  }
  // Reading alone must not rewrite the file, so its LF line ends are still there.
  EXPECT_EQ(read_text(path), "[A]\nx=1\n");
  {
    // Opening a path that doesn't exist gives an empty file in memory, and without a write nothing
    // is created on disk.
    TInsFile f(dir / "missing.dat");
    EXPECT_TRUE(f.line_count() == 0);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.dat"));
  {
    TInsFile f(path);
    // One write makes the whole file be saved again, which turns the old LF line ends into CR LF
    // too.
    f.write_integer("A", "y", -3);
  }
  EXPECT_EQ(read_text(path), "[A]\r\nx=1\r\ny=-3\r\n");
}

TEST(InsFile, SectionListsAndTheFirstValueOfEachKey) {
  Settings s(
      "[Files]\r\n"
      "a=first\r\n"
      "\r\n"
      "no equals sign\r\n"
      "B=second\r\n"
      "A=duplicate\r\n"
      "[Icons]\r\n");
  // The old entry must be gone afterwards: the lists are replaced, not extended.
  std::vector<std::string> list{"stale"};
  s.file->read_section_keys("Files", list);
  // Keys keep their order, spelling and repetitions, while the empty line and the one without "="
  // are left out.
  EXPECT_EQ(list, (std::vector<std::string>{"a", "B", "A"}));
  s.file->read_section_lines("Files", list);
  EXPECT_EQ(list, (std::vector<std::string>{"a=first", "B=second", "A=duplicate"}));
  // A section that doesn't exist also empties the list instead of leaving the previous content.
  s.file->read_section_keys("Registry", list);
  EXPECT_TRUE(list.empty());
  const std::vector<ListLine> files = read_list(*s.file, "Files");
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[1].value, "second");
  EXPECT_EQ(files[2].key, "A");
  // The third line is "A=duplicate", but its value is looked up by key without regard to case,
  // which finds "a=first".
  EXPECT_EQ(files[2].value, "first");
}

TEST(FilesLine, FieldsWithAndWithoutShared) {
  // The size is decimal, while date, compressed size, offset, attributes and CRC are hexadecimal
  // without a prefix: "1F00" is 7936 bytes and "40" is offset 64.
  const auto plain = parse_files_value("bin\\ardengame;;<\\>\\<Application>;123456;5A2B6C10;0;0;1F00;40;20;DEADBEEF;0;8");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->name, "bin\\ardengame");
  EXPECT_EQ(plain->dest, "<\\>\\<Application>");
  EXPECT_EQ(plain->size, 123456);
  EXPECT_EQ(plain->date, 0x5A2B6C10u);
  EXPECT_EQ(plain->compressed_size, 0x1F00);
  EXPECT_EQ(plain->offset, 0x40);
  EXPECT_EQ(plain->attributes, 0x20);
  EXPECT_EQ(plain->crc, 0xDEADBEEFu);
  EXPECT_EQ(plain->method, 8);
  EXPECT_FALSE(plain->shared);

  // The one field more after the method is the shared mark; "0" there means the same as leaving it
  // out.
  const auto shared = parse_files_value("x.dll;;<\\>\\<Windows>\\<System>;10;0;0;0;A;0;20;0;0;0;1");
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->method, 0);
  EXPECT_TRUE(shared->shared);
  const auto not_shared = parse_files_value("x.dll;;d;10;0;0;0;A;0;20;0;0;0;0");
  ASSERT_TRUE(not_shared);
  EXPECT_FALSE(not_shared->shared);

  // Without ";;" after the name the text is no file line and gives an empty result, not an
  // exception.
  EXPECT_FALSE(parse_files_value("x.dll;d;10"));
  const auto cut = parse_files_value("x;;d;10;5A");  // date has no ";" after it: stays 0
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->size, 10);
  EXPECT_EQ(cut->date, 0u);
  EXPECT_EQ(cut->method, 0);
  // Once the ";;" is found, a number that can't be read is an error and throws, in the decimal
  // size as well as in the last field.
  EXPECT_THROW(parse_files_value("x;;d;ten;0;0;0;0;0;0;0;0;8"), SetupError);
  EXPECT_THROW(parse_files_value("x;;d;1;0;0;0;0;0;0;0;0;zz"), SetupError);
}

// Only the part after the last "\", "/" or ":" is used, so "..\..\etc\passwd" ends up as "passwd"
// in the given folder. If that part is empty or "..", the result is empty and there is no target.
TEST(FilesLine, NamesNeverLeaveTheirFolder) {
  struct Case {
    const char* name;
    const char* target;
  } cases[] = {{"readme.txt", "C:\\App\\readme.txt"},
               {"..\\..\\etc\\passwd", "C:\\App\\passwd"},
               {"/etc/passwd", "C:\\App\\passwd"},
               {"C:boot.ini", "C:\\App\\boot.ini"},
               {"sub/dir\\file.dat", "C:\\App\\file.dat"},
               {"..", ""},
               {"a\\..", ""},
               {"folder\\", ""},
               {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(files_target("C:\\App", c.name), c.target) << c.name;
  // A folder that already ends with a backslash gets no second one.
  EXPECT_EQ(files_target("C:\\App\\", "x"), "C:\\App\\x");
  // Without a folder there is no target, rather than a relative path.
  EXPECT_EQ(files_target("", "x"), "");
}

TEST(PathTokens, ExpandsInOrderAtTheFirstOccurrence) {
  // In order: application, Windows, system, common files and source. Only the source ends with a
  // backslash, because "<Source>" is followed directly by the file name. The application's "D:" is
  // also the drive that a lone "<\>" stands for.
  const TokenFolders f{"D:\\App", "C:\\Windows", "C:\\Windows\\System", "C:\\Common", "C:\\Media\\"};
  struct Case {
    const char* text;
    const char* expanded;
  } cases[] = {
      {"<\\>\\Data\\x.dat", "D:\\Data\\x.dat"},
      // the second copy then loses its "<\\>" to step 5, which also puts the drive in front
      {"<\\>\\<Application>\\a;<\\>\\<Application>\\b", "D:D:\\App\\a;\\<Application>\\b"},
      {"<\\>\\<Windows>\\<System>\\x.dll", "C:\\Windows\\System\\x.dll"},
      {"<\\>\\<Windows>\\win.ini", "C:\\Windows\\win.ini"},
      {"<\\>\\<Common files>\\Shared", "C:\\Common\\Shared"},
      {"<Source>setup.log", "C:\\Media\\setup.log"},
      {"plain text", "plain text"},
  };
  for (const Case& c : cases) EXPECT_EQ(expand_path_tokens(c.text, f), c.expanded) << c.text;
  EXPECT_EQ(expand_path_tokens("<\\>\\x", TokenFolders{"App", "", "", "", ""}), "\\x");  // no drive in the destination
}

// "<Program Files>" is replaced by the given folder. Other paths lose their own drive and take
// that folder's, so "E:\Games\Ardenix" becomes "C:\Games\Ardenix"; a missing leading backslash is
// added, and an empty text leaves just the drive's root.
TEST(PathTokens, ProposesTheDestination) {
  const std::string pf = "C:\\home\\ann\\.local\\opt";
  struct Case {
    const char* default_dir;
    const char* proposal;
  } cases[] = {{"<Program Files>\\Ardenix", "C:\\home\\ann\\.local\\opt\\Ardenix"},
               {"E:\\Games\\Ardenix", "C:\\Games\\Ardenix"},
               {"\\Games", "C:\\Games"},
               {"Ardenix", "C:\\Ardenix"},
               {"", "C:\\"}};
  for (const Case& c : cases) EXPECT_EQ(propose_destination(c.default_dir, pf), c.proposal) << c.default_dir;
}

TEST(CheckValue, WriterAndReaderAgree) {
  const std::string id = encode_check_id("Ardenix", "Installation d'Ardenix", "(c) 2026");
  EXPECT_EQ(decode_check_id(id), check_value("Ardenix", "Installation d'Ardenix", "(c) 2026"));
  // Unreadable IDs decode to 0, so a real one must differ from it to be told apart.
  EXPECT_NE(decode_check_id(id), 0);
  EXPECT_NE(check_value("Ardenix", "Installation d'Ardenix", "(c) 2027"), decode_check_id(id));
  // Joined together, the three texts are the same on both sides; the value must still depend on
  // where one ends and the next begins.
  EXPECT_NE(check_value("ArdenixInstallation", "", "x"), check_value("Ardenix", "Installation", "x"));
  for (const char* bad : {"0", "", "12345", "ZZ", "0x12", "4142434445464748494A4B4C4D"}) EXPECT_EQ(decode_check_id(bad), 0) << bad;
}

TEST(UninstallLog, StartsWithNameTitlesAndMessages) {
  Settings s(
      "[Application]\r\nName=Ardenix\r\n"
      "[Titles]\r\nUninstall=Désinstaller\r\n"
      "[Uninstall Messages]\r\nAsk=Remove all?\r\nEmpty=\r\nDone=Removed\r\n");
  TempFolder dir;
  const std::string path = dir / "uninstal.dat";
  // A log left by an earlier installation: its lines must stay, with the new sections added after
  // them.
  write_text(path, "[Files]\r\n0=C:\\old\r\n");
  {
    TInsFile log(path);
    begin_uninstall_log(log, *s.file);
  }
  // Titles that the settings lack are written with their defaults. [Uninstall Messages] becomes
  // [Messages], without the entry whose value is empty.
  EXPECT_EQ(read_text(path),
            "[Files]\r\n0=C:\\old\r\n\r\n"
            "[Application]\r\nName=Ardenix\r\n\r\n"
            "[Titles]\r\nUninstall=Désinstaller\r\nConfirmation=Confirmation\r\nInformation=Information\r\n"
            "Warning=Warning\r\n\r\n"
            "[Messages]\r\nAsk=Remove all?\r\nDone=Removed\r\n");
}

}  // namespace

namespace {

TEST(UninstallLog, AnyTextRoundTripsAsAKey) {
  TempFolder dir;
  // Names that would upset a settings line: "=" would end the key too early and a leading "["
  // would look like a header. "%3D" must come back unchanged and not as "=", so the percent sign
  // needs encoding too.
  const std::vector<std::string> names = {"Ardenix", "a=b", "[Jeu]", "100% = [x]", "%3D", "", "=", "[", "é=[é"};
  {
    TInsFile log(dir / "uninstal.dat");
    // log_key() encodes the name for writing; read_uninstall_log() has to undo exactly that.
    for (size_t i = 0; i < names.size(); ++i) log.write_string("Icons", log_key(names[i]), "C:\\f" + std::to_string(i));
    log.write_string("Folders", "0", "C:\\x\\");
  }
  // Opened anew after the first object has saved, so the names really pass through the file.
  const TInsFile log(dir / "uninstal.dat");
  const UninstallPlan plan = read_uninstall_log(log);
  // Names and links are parallel lists: the link at position i belongs to the name at i, so the
  // order must survive as well.
  EXPECT_EQ(plan.link_names, names);
  ASSERT_EQ(plan.links.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(plan.links[i], "C:\\f" + std::to_string(i));
  EXPECT_EQ(plan.folders, std::vector<std::string>{"C:\\x\\"});
}

}  // namespace
