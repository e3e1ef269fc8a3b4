// Windows-style paths of the installer's files mapped onto the Linux file system.
// "C:" is "/" (other drives only when the TESSETUP_DRIVES setting names them, as "D=/media/d;E=/mnt/e"),
// "\" and "/" both separate, and each existing component is found without regard to case.
#pragma once
#include <string>

// The Linux path for a Windows or Linux path; empty for a drive that does not exist.
std::string native_path(const std::string& path);
// The Linux folder a drive letter stands for, empty when there is none.
std::string drive_root(char letter);
// "C:\..." for an absolute Linux path (the inverse of native_path on drive C).
std::string windows_path(const std::string& native);

// Names are looked up in a listing of each folder, read once and again only when the folder has
// changed. The installer reports each name it creates (native path), so that its own files keep
// the listing current.
void note_created(const std::string& native);
void note_removed(const std::string& native);
// The name in the native folder dir (with its trailing "/") that matches name without regard to
// case, name itself when none does; exists tells whether it names an entry there.
std::string name_in_folder(const std::string& dir, const std::string& name, bool& exists);
// How many folder listings were read so far.
size_t folder_listings_read();
