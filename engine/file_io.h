// Whole-file reads and writes for the engine's binary files. Names go through the shared file
// layer: "\" or "/" between folders, every component matched without regard to case.
#pragma once
#include <cstddef>

// Reads at most size bytes of path into buffer; returns the count read, or -1 when the file
// cannot be opened.
long read_file_prefix(const char* path, void* buffer, size_t size);

// Writes data as the whole content of path. The bytes go to a scratch file beside it that
// then replaces path, so a failed write leaves the old file as it was; a read-only file at path
// is not opened.
enum class FileWrite { done, not_opened, not_written };
FileWrite write_file_through_scratch(const char* path, const void* data, size_t size);
// The same; false on any failure.
bool write_file_replacing(const char* path, const void* data, size_t size);
