#include "zip_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>

#include "ascii_text.h"
#include "folders.h"
#include "setup_ui.h"
#include "win_path.h"

namespace {

constexpr size_t read_block = 32768;

// The 256-entry CRC table, and seven more derived from it that let the check take eight bytes a step.
struct CrcTables {
  uint32_t v[8][256];
};

constexpr CrcTables make_crc_tables() {
  CrcTables t{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t.v[0][n] = c;
  }
  for (int s = 1; s < 8; ++s)
    for (uint32_t n = 0; n < 256; ++n) t.v[s][n] = (t.v[s - 1][n] >> 8) ^ t.v[0][t.v[s - 1][n] & 0xFF];
  return t;
}
constexpr CrcTables crc_tables = make_crc_tables();

uint32_t crc_update(uint32_t c, const uint8_t* data, size_t length) {
  const auto& t = crc_tables.v;
  for (; length >= 8; data += 8, length -= 8) {
    const uint32_t lo = c ^ (uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24);
    c = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^ t[3][data[4]] ^
        t[2][data[5]] ^ t[1][data[6]] ^ t[0][data[7]];
  }
  for (; length; ++data, --length) c = t[0][(c ^ *data) & 0xFF] ^ (c >> 8);
  return c;
}

uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t get32(const uint8_t* p) { return uint32_t(get16(p)) | uint32_t(get16(p + 2)) << 16; }

// "X.d01" is volume 1: the third and fourth characters of the extension, its dot counted; -1 otherwise.
int volume_number(const std::string& path) {
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.find_first_of("\\/", dot) != std::string::npos) return -1;
  if (path.size() < dot + 4 || !isdigit((unsigned char)path[dot + 2]) || !isdigit((unsigned char)path[dot + 3]))
    return -1;
  return (path[dot + 2] - '0') * 10 + (path[dot + 3] - '0');
}

ssize_t pread_full(int fd, uint8_t* buffer, size_t length, int64_t at) {
  size_t done = 0;
  while (done < length) {
    const ssize_t got = pread(fd, buffer + done, length - done, off_t(at + int64_t(done)));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += size_t(got);
  }
  return ssize_t(done);
}

mode_t current_umask() {
  static const mode_t m = [] {
    const mode_t old = umask(0);
    umask(old);
    return old;
  }();
  return m;
}

constexpr const char* partial_suffix = ".~part";

// Programs and scripts keep their execute bits, which the archive's attributes cannot carry.
bool looks_executable(const uint8_t* head, size_t n) {
  return (n >= 4 && std::memcmp(head, "\x7F" "ELF", 4) == 0) || (n >= 2 && head[0] == '#' && head[1] == '!');
}

}  // namespace

// The local time of a DOS date (high 16 bits) and time (low 16 bits); -1 when it is no date.
time_t dos_datetime_to_time(uint32_t dos) {
  std::tm tm{};
  tm.tm_year = int((dos >> 25) & 0x7F) + 80;
  tm.tm_mon = int((dos >> 21) & 0x0F) - 1;
  tm.tm_mday = int((dos >> 16) & 0x1F);
  tm.tm_hour = int((dos >> 11) & 0x1F);
  tm.tm_min = int((dos >> 5) & 0x3F);
  tm.tm_sec = int(dos & 0x1F) * 2;
  tm.tm_isdst = -1;
  if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday == 0 || tm.tm_hour > 23 || tm.tm_min > 59 || tm.tm_sec > 59)
    return -1;
  return std::mktime(&tm);
}

uint32_t crc32_of(const uint8_t* data, size_t length, uint32_t crc) { return ~crc_update(~crc, data, length); }

struct TZipFile::EntryIo : InflateIo {
  TZipFile& zip;
  explicit EntryIo(TZipFile& z) : zip(z) {}
  long refill(uint8_t* buffer, size_t capacity) override {
    assert(capacity >= read_block);
    (void)capacity;
    return zip.read_data(buffer);
  }
  bool write(const uint8_t* data, size_t length) override { return zip.write_output(data, length); }
};

TZipFile::TZipFile(const std::string& path) : archive_path(path) {
  const std::string native = native_path(path);
  struct stat st;
  if (native.empty() || stat(native.c_str(), &st) != 0) return;
  if (!open_volume(path)) {
    show_message(path, "Couldn't open...", BoxButtons::ok, BoxIcon::none, false);
    return;
  }
  if (volume_size == 0) {
    close(archive_handle);
    archive_handle = -1;
  }
}

TZipFile::~TZipFile() {
  if (archive_handle >= 0) close(archive_handle);
  if (output_handle >= 0) close(output_handle);
  on_progress = nullptr;
  on_next_volume = nullptr;
}

bool TZipFile::open_volume(const std::string& path) {
  const std::string native = native_path(path);
  const int fd = native.empty() ? -1 : open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  archive_handle = fd;
  archive_path = path;
  volume_size = int64_t(st.st_size);
  volume_pos = 0;
  return true;
}

// Opens the next volume that the owner names. Reads close the current volume first; a seek
// keeps it when there is no next one.
bool TZipFile::change_volume(bool close_first) {
  const int number = volume_number(archive_path);
  if (close_first && archive_handle >= 0) {
    close(archive_handle);
    archive_handle = -1;
  }
  if (number < 0 || !on_next_volume) return false;
  std::string path = archive_path;
  on_next_volume(number + 1, path);
  const int old_handle = archive_handle;
  const int64_t old_size = volume_size;
  if (path.empty() || !open_volume(path)) {
    error = true;  // refused or missing: the owner has said so already
    return false;
  }
  if (old_handle >= 0) close(old_handle);
  earlier_volumes_size += old_size;
  entry_bytes_read = 0;
  return true;
}

bool TZipFile::seek(int64_t distance, Origin origin) {
  if (archive_handle < 0) return false;
  int64_t target = origin == Origin::begin ? distance : origin == Origin::current ? volume_pos + distance
                                                                                   : volume_size - distance;
  if (target < 0) return false;
  // A kept (skipped) entry may span whole volumes: move on until the target lies in one.
  while (target > volume_size || (target == volume_size && on_next_volume)) {
    const int64_t old_size = volume_size;
    if (!change_volume(false)) return false;
    target -= old_size;
  }
  volume_pos = target;
  return true;
}

// A record that the volume cuts goes on in the next one; nothing read at a volume's end is the
// end of the series, as a scan meets it.
bool TZipFile::read_exact(uint8_t* buffer, size_t length) {
  for (bool started = false;; started = true) {
    if (archive_handle < 0) return false;
    const ssize_t got = pread_full(archive_handle, buffer, length, volume_pos);
    if (got < 0) return false;
    volume_pos += got;
    if (size_t(got) == length) return true;
    if (got == 0 && !started) return false;
    if (volume_pos < volume_size || !change_volume(false)) return false;
    buffer += got;
    length -= size_t(got);
  }
}

void TZipFile::report_progress() {
  if (!on_progress) return;
  const int64_t percent = total_bytes > 0 ? done_bytes * 100 / total_bytes : 0;
  on_progress(int(std::clamp<int64_t>(percent, 0, 100)));
}

long TZipFile::read_data(uint8_t* buffer) {
  for (;;) {
    if (bytes_remaining <= 0) return 0;
    if (archive_handle < 0) {
      error = true;
      return -1;
    }
    const size_t want = size_t(std::min<int64_t>(bytes_remaining, int64_t(read_block)));
    const ssize_t got = pread_full(archive_handle, buffer, want, volume_pos);
    if (got < 0) {
      error = true;
      return -1;
    }
    volume_pos += got;
    bytes_remaining -= got;
    done_bytes += got;
    entry_bytes_read += got;
    report_progress();
    if (size_t(got) == want) return long(got);
    // A short read: the volume ended (go on in the next one) or the read failed.
    if (volume_pos < volume_size || !change_volume(true)) {
      error = true;
      return -1;
    }
    if (got > 0) return long(got);
  }
}

void TZipFile::update_crc(const uint8_t* data, size_t length) { crc = crc_update(crc, data, length); }

bool TZipFile::write_output(const uint8_t* data, size_t length) {
  // More data than the entry declares is refused where it starts, never written out.
  if (length > uint64_t(output_limit - output_written)) {
    write_failed = true;
    return false;
  }
  output_written += int64_t(length);
  for (size_t i = 0; first_count < sizeof first_bytes && i < length; ++i) first_bytes[first_count++] = data[i];
  update_crc(data, length);
  for (size_t done = 0; done < length;) {
    const ssize_t n = write(output_handle, data + done, length - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      write_failed = true;
      return false;
    }
    done += size_t(n);
  }
  return true;
}

bool TZipFile::stored_copy() {
  read_buffer.resize(read_block);
  for (;;) {
    const long got = read_data(read_buffer.data());
    if (got < 0) return false;
    if (got == 0) return true;
    if (!write_output(read_buffer.data(), size_t(got))) return false;
  }
}

bool TZipFile::inflate_entry() {
  if (!inflater) inflater = std::make_unique<Inflater>();
  EntryIo io(*this);
  inflate_status = inflater->inflate(io);
  if (inflate_status != InflateStatus::ok && inflate_status != InflateStatus::write_failed) error = true;
  return inflate_status == InflateStatus::ok;
}

void TZipFile::scan_local_headers() {
  data_start = start_offset;
  if (!seek(data_start, Origin::begin)) return;
  while (read_local_header() && seek(bytes_remaining, Origin::current)) {
  }
}

bool TZipFile::read_local_header() {
  const int64_t header_pos = earlier_volumes_size + volume_pos;
  uint8_t h[30];
  if (!read_exact(h, sizeof h)) return false;
  const uint32_t signature = get32(h);
  if (signature != local_header_signature && signature != blank_header_signature) {
    bytes_remaining = 0;
    return false;
  }
  // The whole field is read so that the data follow; only its first 260 bytes count.
  std::string field(get16(h + 26), '\0');
  if (!read_exact(reinterpret_cast<uint8_t*>(field.data()), field.size())) return false;
  std::string name = field.substr(0, std::min(field.size(), max_entry_name));
  name.resize(std::strlen(name.c_str()));
  if (name.empty()) return false;
  std::string extra(get16(h + 28), '\0');
  if (!extra.empty() && !read_exact(reinterpret_cast<uint8_t*>(extra.data()), extra.size())) return false;
  if (header_pos > INT32_MAX) return false;

  TFileItem item;
  item.name = name;
  item.signature = signature;
  item.flags = get16(h + 6);
  item.method = get16(h + 8);
  item.dos_datetime = get32(h + 10);
  item.crc = get32(h + 14);
  item.compressed_size = int32_t(get32(h + 18));
  item.size = int32_t(get32(h + 22));
  item.header_offset = int32_t(header_pos);
  item.header_length = 0;
  item.attributes = 0x20;
  item.extra = extra.substr(0, std::min(extra.size(), max_entry_name));
  add_entry(name, item);
  bytes_remaining = int64_t(get32(h + 18));
  total_bytes += bytes_remaining;
  return true;
}

void TZipFile::add_entry(const std::string& key, const TFileItem& item) {
  entries.emplace_back(key, std::make_unique<TFileItem>(item));
}

int TZipFile::index_of(const std::string& name) const {
  for (size_t i = 0; i < entries.size(); ++i)
    if (iequals(entries[i].first, name)) return int(i);
  return -1;
}

void TZipFile::set_entry_dest_dir(int index, const std::string& folder) {
  if (index >= 0 && size_t(index) < entries.size()) entry(index).dest_dir = folder;
}

bool TZipFile::extract_entry(int index) {
  error = false;
  write_failed = false;
  if (index < 0 || size_t(index) >= entries.size()) return false;
  TFileItem& item = entry(index);
  if (item.skip) return true;
  if (item.method != 0 && item.method != 8) return false;

  current_entry = index;
  first_count = 0;
  if (item.compressed_size < 0 || item.header_offset < 0) return false;
  if (!seek(int64_t(item.header_offset) - earlier_volumes_size, Origin::begin)) return false;
  if (item.header_length > 0) {
    if (!seek(item.header_length, Origin::current)) return false;
  } else {
    uint8_t h[30];
    if (!read_exact(h, sizeof h)) return false;
    if (get32(h) != local_header_signature && get32(h) != blank_header_signature) return false;
    if (!seek(int64_t(get16(h + 26)) + get16(h + 28), Origin::current)) return false;
  }

  if (item.dest_dir.empty()) item.dest_dir = default_dest_dir;
  const std::string file = safe_file_name(item.name);
  if (file.empty()) return false;
  const std::string& folder = output_folder(item.dest_dir);
  if (folder.empty()) return false;
  bool target_exists = false;
  const std::string native = folder + name_in_folder(folder, file, target_exists);
  // Over an existing file the entry is written under a name of its own and takes the file's place
  // only once it checks, so that a failed entry leaves the file as it was.
  const std::string written = target_exists ? native + partial_suffix : native;
  output_handle = open(written.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (output_handle < 0 && errno == EEXIST && target_exists && unlink(written.c_str()) == 0)
    output_handle = open(written.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (output_handle < 0) return false;

  crc = 0xFFFFFFFF;
  bytes_remaining = item.compressed_size;
  output_limit = item.size < 0 ? 0 : item.size;
  output_written = 0;
  const bool ok = item.compressed_size == 0 || (item.method == 0 ? stored_copy() : inflate_entry());
  if (item.compressed_size > 0) set_file_times_and_mode(item);
  close(output_handle);
  output_handle = -1;

  // Whole: as many bytes as the entry declares (a line of the file list cut short gives no data).
  const bool whole = output_written == output_limit;
  const bool checks = whole && (item.compressed_size == 0 || (ok && !error && (item.crc == 0 || item.crc == ~crc)));
  const bool placed = checks && (written == native || std::rename(written.c_str(), native.c_str()) == 0);
  if (!placed) unlink(written.c_str());
  if (placed) note_created(native);
  return placed;
}

// The native folder of an entry, made when missing; the last one is kept, as entries of one folder
// follow each other. Empty when it cannot be made.
const std::string& TZipFile::output_folder(const std::string& dest_dir) {
  if (dest_dir != last_dest_dir || last_native_dir.empty()) {
    last_dest_dir = dest_dir;
    last_native_dir = force_directories(dest_dir) ? native_path(dest_dir) : "";
    if (!last_native_dir.empty() && last_native_dir.back() != '/') last_native_dir += '/';
  }
  return last_native_dir;
}

void TZipFile::set_file_times_and_mode(const TFileItem& item) {
  // Attributes mapped to Linux: read-only takes the write bits away; the rest have no counterpart.
  const mode_t base = looks_executable(first_bytes, first_count) ? 0777 : 0666;
  mode_t mode = base & ~current_umask();
  if (item.attributes & 0x01) mode &= mode_t(~0222);
  fchmod(output_handle, mode);
  if (const time_t t = dos_datetime_to_time(item.dos_datetime); t != -1) {
    const timespec times[2] = {{t, 0}, {t, 0}};
    futimens(output_handle, times);
  }
}
