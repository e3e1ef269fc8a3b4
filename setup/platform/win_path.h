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
