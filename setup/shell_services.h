// Small system routines the installation steps share.
#pragma once
#include <cstdint>
#include <string>

// Indexes 0-14: HKEY_CURRENT_USER ...\Explorer\Shell Folders ("Programs", "Desktop", ...);
// 15 "ProgramFilesDir" and 16 "CommonFilesDir" under HKEY_LOCAL_MACHINE ...\CurrentVersion.
// Empty when the key or the value is missing; the key is never created.
std::string get_shell_folder(int index);
// The text without * . / : < > ? \ and |.
std::string strip_link_name_chars(const std::string& text);
// Size in bytes of an existing file, 0 otherwise.
int64_t get_file_size(const std::string& path);
// Loads the library, calls its "DllRegisterServer"; true when that returns 0.
bool register_activex_server(const std::string& path);
// True when the locale's abbreviated language name is "fra" (without regard to case).
bool system_language_is_french();
