// Free space where a folder is or would be created.
#pragma once
#include <cstdint>
#include <string>

// Bytes available to the user on the file system of the nearest existing folder of path (a
// Windows or Linux path); -1 when there is none (a drive that does not exist).
int64_t free_space_of(const std::string& path);
