/*
 * Turns the text of a settings file into typed values: the application's options, titles and
 * messages with built-in defaults, key lists, and the semicolon-separated file entries. Lookups go
 * through TInsFile, so a missing section or key yields a default rather than an error. File
 * entries are stricter: parse_files_value cuts them up with next_field and converts numbers with
 * number_field, which throws SetupError on malformed text. begin_uninstall_log uses the same
 * readers to copy what it needs from the settings into a second TInsFile.
 */
#include "install_settings.h"

#include <array>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "ascii_text.h"
#include "uninstall_log.h"

namespace {

using Default = std::pair<const char*, const char*>;

constexpr std::array<Default, 15> title_defaults{{
    {"Information", "Information"},
    {"Error", "Error"},
    {"Warning", "Warning"},
    {"Progression", "Progression"},
    {"Params", "Installation parameters"},
    {"DestFolder", "&Destination:"},
    {"GroupFolder", "&Program group:"},
    {"BtnBrowse", "&Browse..."},
    {"BtnContinue", "C&ontinue"},
    {"BtnCancel", "&Cancel"},
    {"Copying", "Copying files"},
    {"NextDisk", "Next disk"},
    {"Uninstall", "Uninstall"},
    {"Confirmation", "Confirmation"},
    {"Reboot", "Reboot"},
}};

// The %s and %d marks are returned as they stand; nothing here fills them in.
constexpr std::array<Default, 16> message_defaults{{
    {"InstallError", "Installation interrupted"},
    {"Reboot", "Reboot now?"},
    {"IncompleteDAT", "Incomplete data"},
    {"InvalidDAT", "Corrupted data"},
    {"SizeError", "Espace insuffisant (%d nécessaires, %d libres)"},
    {"FileNotFound", "File %s not found"},
    {"CopyError", "Error uncompressing %s"},
    {"FolderError", "Cannot create folder %s"},
    {"CreatingLinks", "Creating links"},
    {"RegisterActiveX", "Reigistering ActiveX"},
    {"ModifyingReg", "Updating registry"},
    {"NextDisk", "Please insert disk #%d"},
    {"EndInstall", "Installation completed"},
    {"CmdLineError", "Cannot run %s"},
    {"NoDest", "Destination needed"},
    {"DriveError", "Drive %s does not exist"},
}};

template <size_t N>
std::string lookup(const TInsFile& settings, const char* section, const std::array<Default, N>& defaults,
                   const std::string& key) {
  // The table is matched with regard to case, unlike the search in the file. A key outside the
  // table is its own default, so a missing text shows up as its key.
  for (const Default& d : defaults)
    if (key == d.first) return settings.read_string(section, key, d.second);
  return settings.read_string(section, key, key);
}

// Hexadecimal fields carry no "$", so one is put in front for parse_integer. "FFFFFFFF" is read as
// -1 and the cast turns it back into 0xFFFFFFFF. Decimal fields must fit int32_t, so "3000000000"
// throws, as does an empty field.
uint32_t number_field(const std::string& field, bool hex) {
  int32_t n;
  if (!parse_integer(hex ? "$" + field : field, n))
    throw SetupError("\"" + field + "\" is not a valid number");
  return uint32_t(n);
}

}  // namespace

// Each field has a default, so an absent section still gives a complete result. Integers that do
// not parse take theirs too, instead of throwing as number_field does.
ApplicationSettings read_application_settings(const TInsFile& s) {
  const std::string a = "Application";
  ApplicationSettings r;
  r.id = s.read_string(a, "ID", "0");
  r.name = s.read_string(a, "Name", "Tessel Setup 3");
  r.title = s.read_string(a, "Title", "Installation");
  r.comment1 = s.read_string(a, "Comment1", "");
  r.copyright = s.read_string(a, "Copyright", "");
  r.comment2 = s.read_string(a, "Comment2", "");
  r.logo_file = s.read_string(a, "LogoFile", "");
  r.colors = s.read_integer(a, "Colors", 0x800000);
  r.grad_color = s.read_bool(a, "GradColor", true);
  r.title_color = s.read_integer(a, "TitleColor", 0x00FFFF);
  r.copyright_color = s.read_integer(a, "CopyrightColor", 0xFFFFFF);
  r.default_dir = s.read_string(a, "DefaultDir", "");
  r.default_group = s.read_string(a, "DefaultGroup", "");
  r.user_no_change_dir = s.read_bool(a, "UserNoChangeDir", false);
  r.uninstall = s.read_bool(a, "Uninstall", false);
  r.app_exe_index = s.read_integer(a, "AppExeIndex", -1);
  r.reg_app_key = s.read_string(a, "RegAppKey", "");
  r.reg_app_key_local = s.read_bool(a, "RegAppKeyLocal", false);
  r.reg_app_key_user = s.read_bool(a, "RegAppKeyUser", false);
  r.reg_app_key_delete = s.read_bool(a, "RegAppKeyDelete", false);
  r.reg_app_path = s.read_string(a, "RegAppPath", "");
  r.reg_def_app_path = s.read_bool(a, "RegDefAppPath", false);
  r.reg_associated_ext = s.read_string(a, "RegAssociatedExt", "");
  r.reg_doc_type = s.read_string(a, "RegDocType", "");
  r.total_size = s.read_integer(a, "TotalSize", 0);
  r.command_line = s.read_string(a, "CommandLine", "");
  return r;
}

std::string title_text(const TInsFile& settings, const std::string& key) {
  return lookup(settings, "Titles", title_defaults, key);
}

std::string install_message(const TInsFile& settings, const std::string& key) {
  return lookup(settings, "Install Messages", message_defaults, key);
}

std::vector<ListLine> read_list(const TInsFile& settings, const std::string& section) {
  std::vector<std::string> lines;
  settings.read_section_lines(section, lines);
  // One pass: the first line of a key (without regard to case) gives the value of all its lines.
  std::unordered_map<std::string, size_t> first_of_key;
  first_of_key.reserve(lines.size());
  std::vector<ListLine> list;
  list.reserve(lines.size());
  for (const std::string& line : lines) {
    // read_section_lines returns only lines with "=", so eq is always a valid position.
    const size_t eq = line.find('=');
    std::string key = line.substr(0, eq);
    // list.size() is the position this line's entry is about to take, so at->second leads to the
    // key's first entry. "A=1" and "a=2" give the entries A and a, both with the value 1.
    const auto [at, added] = first_of_key.try_emplace(to_lower(key), list.size());
    list.push_back({std::move(key), added ? line.substr(eq + 1) : list[at->second].value});
  }
  return list;
}

// Reads the piece from at up to the next ";" and moves at past it. Text after the last ";" is not
// returned: "a;b" gives "a" and then false, with at = 2 left on "b" and field unchanged.
bool next_field(const std::string& value, size_t& at, std::string& field) {
  const size_t end = value.find(';', at);
  if (end == std::string::npos) return false;
  field = value.substr(at, end - at);
  at = end + 1;
  return true;
}

// Only a value without ";;" gives nullopt; one that stops early gives the fields read so far.
// "a.txt;;dir;12;" gives the name, dest "dir" and size 12, then ends at the date.
std::optional<FilesLine> parse_files_value(const std::string& value) {
  const size_t names_end = value.find(";;");
  if (names_end == std::string::npos) return std::nullopt;
  FilesLine f;
  f.name = value.substr(0, names_end);
  size_t at = names_end + 2;
  std::string field;
  if (!next_field(value, at, f.dest)) return f;
  // Each numeric field is read only when a ";" follows it; the rest stay 0.
  const auto read = [&](auto& target, bool hex) {
    if (!next_field(value, at, field)) return false;
    // The cast goes to the target's own type, which lets one lambda fill fields of different
    // types.
    target = static_cast<std::remove_reference_t<decltype(target)>>(number_field(field, hex));
    return true;
  };
  // The && chain runs left to right, so its order is the order of the fields in the text and must
  // not change. It stops at the first field without a closing ";".
  if (!(read(f.size, false) && read(f.date, true) && read(f.spare1, false) && read(f.spare2, false) &&
        read(f.compressed_size, true) && read(f.offset, true) && read(f.attributes, true) && read(f.crc, true) &&
        read(f.header_length, true)))
    return f;
  // The method needs no ";" after it, so it is taken from the remainder: "8;1" splits into method
  // 8 and shared 1. An empty method throws, while a missing or empty shared part means false.
  std::string method = value.substr(at);
  std::string shared;
  if (const size_t semi = method.find(';'); semi != std::string::npos) {
    shared = method.substr(semi + 1);
    method.erase(semi);
  }
  f.method = uint16_t(number_field(method, true));
  f.shared = !shared.empty() && number_field(shared, false) != 0;
  return f;
}

std::string files_target(const std::string& expanded_dest, const std::string& name) {
  const std::string file = safe_file_name(name);
  // This test also guards target.back() below, which needs a non-empty string.
  if (file.empty() || expanded_dest.empty()) return "";
  std::string target = expanded_dest;
  // "C:\App" and "C:\App\" thus give the same target.
  if (target.back() != '\\') target += '\\';
  return target + file;
}

// Each write_string marks log as modified, so its destructor saves the entries.
void begin_uninstall_log(TInsFile& log, const TInsFile& settings) {
  log.write_string("Application", "Name", read_application_settings(settings).name);
  // The key serves as the default, which for these four equals the text in title_defaults.
  for (const char* key : {"Uninstall", "Confirmation", "Information", "Warning"})
    log.write_string("Titles", key, settings.read_string("Titles", key, key));
  // Repeated keys arrive with the first line's value, so writing them again does not change the
  // value stored.
  for (const ListLine& m : read_list(settings, "Uninstall Messages"))
    if (!m.value.empty()) log.write_string("Messages", m.key, m.value);
  log_drives(log);
}
