// TZipFile: reads ZIP local-file records from a carrier file or a series of volumes ("disk.d01",
// "disk.d02", ...) and extracts single entries, stored or deflated, checking their CRC-32. It
// knows no central directory: it walks the local headers (scan mode) or is handed its entries
// (list mode). Positions are counted over the whole volume series.
#pragma once
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "inflate.h"

constexpr uint32_t local_header_signature = 0x04034B50;  // "PK", 3, 4
constexpr uint32_t blank_header_signature = 0x50000000;  // accepted like it
// A longer name or extra field is read in full, so that the data after it stay in place, and only
// its first 260 bytes count (a name ends at its first NUL).
constexpr size_t max_entry_name = 260;

struct TFileItem {
  std::string name;      // output file name; only its last path component is used
  std::string dest_dir;  // output folder with trailing "\"; empty: the reader's default_dest_dir
  int32_t compressed_size = 0;
  int32_t size = 0;
  uint32_t signature = 0;
  uint16_t flags = 0;
  uint16_t method = 0;
  uint32_t dos_datetime = 0;
  uint32_t crc = 0;  // 0: no check
  int32_t attributes = 0x20;
  bool skip = false;
  int32_t header_offset = 0;  // over the whole volume series
  int32_t header_length = 0;  // header start to data; 0: read the header
  std::string extra;
};

class TZipFile {
 public:
  enum class Origin { begin, current, end };

  explicit TZipFile(const std::string& path);  // open_archive
  ~TZipFile();                                  // Destroy
  TZipFile(const TZipFile&) = delete;
  TZipFile& operator=(const TZipFile&) = delete;

  void scan_local_headers();
  void set_entry_dest_dir(int index, const std::string& folder);
  bool extract_entry(int index);
  bool seek(int64_t distance, Origin origin);

  // List mode: the owner adds its entries, keyed by name, in archive order.
  void add_entry(const std::string& key, const TFileItem& item);
  int index_of(const std::string& name) const;  // without regard to case; -1 when absent
  TFileItem& entry(int index) { return *entries[size_t(index)].second; }

  std::string archive_path;
  int archive_handle = -1;
  int64_t volume_size = 0, volume_pos = 0, earlier_volumes_size = 0;
  int64_t start_offset = 0, data_start = 0;
  std::vector<std::pair<std::string, std::unique_ptr<TFileItem>>> entries;
  std::string default_dest_dir;
  int current_entry = -1;
  int output_handle = -1;
  int64_t bytes_remaining = 0, entry_bytes_read = 0;
  int64_t total_bytes = 0, done_bytes = 0;
  uint32_t crc = 0;  // running CRC-32 (its tables are shared by every reader)
  bool error = false;  // a volume refused or missing, a short read, malformed data
  InflateStatus inflate_status = InflateStatus::ok;  // how the last deflated entry ended
  std::function<void(int percent)> on_progress;
  std::function<void(int number, std::string& path)> on_next_volume;

 private:
  struct EntryIo;

  bool open_volume(const std::string& path);
  bool change_volume(bool close_first);
  bool read_local_header();
  bool read_exact(uint8_t* buffer, size_t length);
  long read_data(uint8_t* buffer);  // the next piece of the entry's data, across volumes; -1 on failure
  bool stored_copy();
  bool inflate_entry();
  bool write_output(const uint8_t* data, size_t length);
  void update_crc(const uint8_t* data, size_t length);
  void report_progress();
  void set_file_times_and_mode(const TFileItem& item);
  const std::string& output_folder(const std::string& dest_dir);

  std::vector<uint8_t> read_buffer;
  std::unique_ptr<Inflater> inflater;
  bool write_failed = false;
  int64_t output_limit = 0, output_written = 0;
  std::string last_dest_dir, last_native_dir;  // the entry's declared size and what was written of it
  uint8_t first_bytes[4] = {};
  size_t first_count = 0;
};

// The standard ZIP CRC-32 (reflected polynomial 0xEDB88320) of data, for packers and tests.
uint32_t crc32_of(const uint8_t* data, size_t length, uint32_t crc = 0);
// The local time of a DOS date (high 16 bits) and time (low 16 bits); -1 when it is no date.
time_t dos_datetime_to_time(uint32_t dos);
