// File names as the game writes them: "\" or "/" between folders, an optional drive
// ("C:" stands for the root), and every component matched without regard to case.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// Separators to "/", a leading drive "X:" dropped (so "C:\home" is "/home").
std::string to_linux_path(std::string_view name);

// The existing file or folder that the name means, matching each component without regard
// to case (an exact match wins); components that do not exist are kept as written, so the
// result also names a file about to be created.
std::string resolve_path(std::string_view name);

std::FILE* open_file(std::string_view name, const char* mode);
bool file_exists(std::string_view name);
// An existing file that is not to be written: no write permission for anyone, as a file made
// read-only has, or none for this process.
bool is_read_only_file(std::string_view name);
bool change_dir(std::string_view name);
// The current folder in the program's own form: "C:\" followed by the path, backslashes
// between its folders; "C:\" for the root.
std::string current_dir_with_drive();

// Names of the entries of a folder that match a pattern with "*" and "?" (without regard to
// case), sorted by name so that a walk over them is stable.
std::vector<std::string> find_files(std::string_view folder, std::string_view pattern);
bool wildcard_match(std::string_view pattern, std::string_view name);

// Whole-file text helpers: lines without their LF or CR LF ends.
bool read_text_lines(std::string_view name, std::vector<std::string>& lines);
// Lines written with CR LF ends.
bool write_text_lines(std::string_view name, const std::vector<std::string>& lines);
