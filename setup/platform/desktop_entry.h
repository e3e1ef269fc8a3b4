// Shortcuts as freedesktop desktop entries (".desktop" files).
#pragma once
#include <string>
#include <vector>

struct ShellLink {
  std::string path;         // program or document, native
  std::string arguments;    // as a Windows command line gives them
  std::string description;  // the entry's name
  std::string icon_file;    // native; empty: none
  int icon_index = 0;
  std::string work_dir;  // native; empty: none
  int show_command = 5;  // the system's window-show code (3: maximised)
};

// The entry's text: Exec holds the program and the arguments split into words, quoted as the
// format wants; a document (not executable) is opened through xdg-open.
std::string desktop_entry_text(const ShellLink& link);
// Writes the entry to file (native), executable so that desktops trust it; false on failure.
bool save_desktop_entry(const ShellLink& link, const std::string& file);
// The Exec quoting of one word.
std::string desktop_exec_word(const std::string& word);

// A document type for the desktop: a shared-mime-info package giving files of extension ext
// (with its dot) the type application/x-<app>-<ext>, and a hidden desktop entry that opens such
// files with program in its folder. Fills written with the two files (native) and made with the
// folders it had to create (native, parents first); false on failure.
bool register_document_type(const std::string& app_name, const std::string& ext, const std::string& description,
                            const std::string& program, std::vector<std::string>& written,
                            std::vector<std::string>* made = nullptr);
