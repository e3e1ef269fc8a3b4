// Folder checks and creation on Windows-style paths (win_path.h).
#pragma once
#include <string>
#include <vector>

bool directory_exists(const std::string& path);
bool file_exists(const std::string& path);
// Creates the folder with its missing parents (a trailing "\" is removed first); true when it exists
// then. created, when given, receives each folder made, parents first.
bool force_directories(const std::string& path, std::vector<std::string>* created = nullptr);
// The last component of an entry name (after any "\", "/" or ":"); empty when nothing safe remains
// (an empty name, "." or ".."), so that no name can place a file outside its folder.
std::string safe_file_name(const std::string& name);
