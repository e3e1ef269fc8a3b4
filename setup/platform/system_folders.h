// The folders the installer asks the system for, as Windows paths on drive C (win_path.h).
#pragma once
#include <string>

std::string home_folder();           // native
std::string data_home();             // $XDG_DATA_HOME, else ~/.local/share; native
std::string xdg_user_folder(const char* name, const char* fallback);  // native, e.g. ("DESKTOP", "Desktop")
std::string program_files_folder();  // ~/.local/opt, or /opt for root; Windows path, no trailing "\"
std::string common_files_folder();   // ~/.local/lib, or /usr/local/lib for root
std::string windows_folder();        // TESSETUP_WINDOWS, else $XDG_DATA_HOME/tessetup/Windows; no trailing "\"
std::string system_folder();         // the Windows folder's "System"
std::string temp_folder();           // $TMPDIR or /tmp, with trailing "\"

// Seeds a new registry: Shell Folders under HKEY_CURRENT_USER, ProgramFilesDir and CommonFilesDir
// under HKEY_LOCAL_MACHINE, and an empty SharedDLLs key.
void seed_registry();
