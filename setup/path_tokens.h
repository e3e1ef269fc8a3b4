// Path tokens of "install.dat" and the proposal of the destination folder.
#pragma once
#include <string>

struct TokenFolders {
  std::string destination;   // as confirmed in the parameters dialog
  std::string windows;       // without trailing "\"
  std::string system;        // without trailing "\"
  std::string common_files;  // CommonFilesDir
  std::string source;        // folder of the installer's first argument, with trailing "\"
};

// Replaces, in this order and each only at its first occurrence: "<\>\<Application>", "<\>\<Windows>\<System>",
// "<\>\<Windows>", "<\>\<Common files>", "<\>" (removed, the destination's drive put in front), "<Source>".
std::string expand_path_tokens(const std::string& text, const TokenFolders& folders);

// The destination proposed for DefaultDir, given the program-files folder (get_shell_folder 15).
std::string propose_destination(const std::string& default_dir, const std::string& program_files_dir);
