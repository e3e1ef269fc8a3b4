// "uninstal.dat" beyond what the installer's steps write into it: keys that hold any text, the
// drive letters and the folders the installation made, and the uninstaller's reading of it all.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ins_file.h"

// A free text (a shortcut's name) as a key of the log: "%", "=" and a leading "[" are escaped
// as %25, %3D and %5B, so that the line keeps its key and is no section header.
std::string log_key(const std::string& text);
std::string text_of_log_key(const std::string& key);

// Records the drive letters the paths of the log may use, with the Linux folder of each, so that
// the uninstaller maps them as the installer did.
void log_drives(TInsFile& log);
// Records the folders an installation made (Windows paths), each once, with its trailing "\".
void log_created_folders(TInsFile& log, const std::vector<std::string>& folders);

struct UninstallPlan {
  std::string name;                          // [Application] Name
  std::vector<std::string> files, links;     // [Files] and [Icons] paths
  std::vector<std::string> link_names;       // the names of [Icons], in their order
  std::vector<std::string> folders;          // [Folders] and [Created folders]
  std::string drives;                        // as TESSETUP_DRIVES spells them
  std::vector<std::string> keys, values;     // [Reg_CreateKey] keys and [Reg_CreateValue] values, full paths
  std::vector<std::pair<std::string, int32_t>> shared;  // [Reg_SharedDLLs]: file, its count before
  std::vector<std::string> servers;          // [ActiveX] libraries
};
UninstallPlan read_uninstall_log(const TInsFile& log);

struct UninstallReport {
  int removed = 0;
  std::vector<std::string> failures;  // "path: why", in Linux paths
};
// Removes what the plan lists: the registry values and keys the installation made, its uninstall
// entry, its use of shared files (a file another program still counts stays, unregistered only
// when it goes), the files and shortcuts, then every listed folder that is empty, deepest first,
// with the empty ones between a logged folder and the program's folder, the log and the
// uninstaller itself from folder (native); refreshes the desktop's caches of what went.
UninstallReport carry_out(const UninstallPlan& plan, const std::string& folder);
