/*
 * Turns paths holding tokens into real ones by plain text substitution, and builds a proposed
 * destination from a default path and the program-files folder.
 */
#include "path_tokens.h"

#include "ascii_text.h"

namespace {

bool replace_first(std::string& text, const std::string& token, const std::string& by) {
  const size_t at = text.find(token);
  if (at == std::string::npos) return false;
  text.replace(at, token.size(), by);
  return true;
}

std::string drive_of(const std::string& path) {
  return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : "";
}

}  // namespace

std::string expand_path_tokens(const std::string& text, const TokenFolders& f) {
  std::string r = text;
  replace_first(r, "<\\>\\<Application>", f.destination);
  // This longer token must go before "<\>\<Windows>", which would otherwise match its start and
  // leave "\<System>" in the path.
  replace_first(r, "<\\>\\<Windows>\\<System>", f.system);
  replace_first(r, "<\\>\\<Windows>", f.windows);
  replace_first(r, "<\\>\\<Common files>", f.common_files);
  // With destination "D:\App", "<\>\Data" becomes "\Data" and then "D:\Data"; a destination
  // without a colon adds no drive.
  if (replace_first(r, "<\\>", "")) {
    const size_t colon = f.destination.find(':');
    if (colon != std::string::npos) r = f.destination.substr(0, colon + 1) + r;
  }
  replace_first(r, "<Source>", f.source);
  return r;
}

std::string propose_destination(const std::string& v, const std::string& program_files_dir) {
  const std::string token = "<program files>\\";
  const std::string drive = drive_of(program_files_dir);
  // Lower-casing keeps the length, so a position found in the copy also fits v.
  if (const size_t at = to_lower(v).find(token); at != std::string::npos) {
    std::string folder = program_files_dir;
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    return v.substr(0, at) + folder + v.substr(at + token.size());
  }
  // A drive in the default gives way to that of program files: "C:\Games" becomes "D:\Games" when
  // they are on D:.
  if (const size_t at = v.find(":\\"); at != std::string::npos) return drive + v.substr(at + 1);
  if (!v.empty() && v[0] == '\\') return drive + v;
  return drive + "\\" + v;
}
