/*
 * Reads the leading bytes of a file, and replaces whole files through a scratch copy that is
 * renamed over the target once it is fully written and closed.
 */
#include "file_io.h"

#include <cstdio>
#include <string>

#include "files.h"

long read_file_prefix(const char* path, void* buffer, size_t size) {
  std::FILE* f = open_file(path, "rb");
  if (!f) return -1;
  // A read error shows only as a short count, so callers must compare it with size.
  const size_t n = std::fread(buffer, 1, size, f);
  std::fclose(f);
  return long(n);
}

FileWrite write_file_through_scratch(const char* path, const void* data, size_t size) {
  const std::string target = resolve_path(path);
  const std::string scratch = target + ".part";
  if (is_read_only_file(target)) return FileWrite::not_opened;  // the rename would replace it all the same
  std::FILE* f = std::fopen(scratch.c_str(), "wb");
  if (!f) return FileWrite::not_opened;
  bool ok = std::fwrite(data, 1, size, f) == size;
  // The call stands left of ok, so flush and close run even after a failed write.
  ok = std::fflush(f) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok && std::rename(scratch.c_str(), target.c_str()) == 0) return FileWrite::done;
  std::remove(scratch.c_str());
  return FileWrite::not_written;
}

bool write_file_replacing(const char* path, const void* data, size_t size) {
  return write_file_through_scratch(path, data, size) == FileWrite::done;
}
