// Archives for the reader tests: sample files zipped by Info-ZIP at test time, their central
// directory (read independently of the reader), a carrier prefix, volumes and hand-made records.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "deflate_streams.h"
#include "temp_folder.h"
#include "zip_reader.h"

constexpr size_t carrier_prefix = 65536;

inline Bytes read_bytes(const std::string& path) {
  const std::string t = read_text(path);
  return Bytes(t.begin(), t.end());
}

inline void write_bytes(const std::string& path, const Bytes& b) {
  write_text(path, std::string(b.begin(), b.end()));
}

// One entry as the central directory describes it.
struct CentralEntry {
  std::string name;
  uint16_t method = 0;
  uint32_t dos_datetime = 0, crc = 0, compressed_size = 0, size = 0, header_offset = 0;
};

// Builds the value from the highest byte down, so 50 4B 01 02 gives 0x02014B50. The result holds
// at most four bytes, and the caller keeps at + n within b.
inline uint32_t get_le(const Bytes& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n; i-- > 0;) v = v << 8 | b[at + size_t(i)];
  return v;
}

inline std::vector<CentralEntry> central_directory(const Bytes& zip) {
  // The end record is 22 bytes long when it has no comment, so the search starts at the last place
  // it can begin and steps back. The archive must contain one, as nothing else ends the loop.
  size_t eocd = zip.size() - 22;
  while (get_le(zip, eocd, 4) != 0x06054B50) --eocd;
  const uint32_t count = get_le(zip, eocd + 10, 2);
  size_t at = get_le(zip, eocd + 16, 4);
  std::vector<CentralEntry> entries;
  for (uint32_t i = 0; i < count; ++i) {
    EXPECT_EQ(get_le(zip, at, 4), 0x02014B50u);
    CentralEntry e;
    e.method = uint16_t(get_le(zip, at + 10, 2));
    e.dos_datetime = get_le(zip, at + 12, 4);
    e.crc = get_le(zip, at + 16, 4);
    e.compressed_size = get_le(zip, at + 20, 4);
    e.size = get_le(zip, at + 24, 4);
    // Name, extra field and comment follow the 46 fixed bytes. All three lengths are needed to
    // reach the next record, though the name alone is kept.
    const uint32_t n = get_le(zip, at + 28, 2), x = get_le(zip, at + 30, 2), c = get_le(zip, at + 32, 2);
    e.header_offset = get_le(zip, at + 42, 4);
    e.name.assign(zip.begin() + long(at + 46), zip.begin() + long(at + 46 + n));
    entries.push_back(e);
    at += 46 + n + x + c;
  }
  return entries;
}

// The sample files and the archive Info-ZIP makes of them, at several levels.
struct SampleArchive {
  TempFolder dir;
  std::vector<std::pair<std::string, Bytes>> files;  // archive name, contents
  Bytes zip;
  std::vector<CentralEntry> entries;

  SampleArchive() {
    Bytes big_text = text_data(5u << 20, 31);
    // The test program's own machine code serves as binary input. It differs between builds, so no
    // test may count on its compressed size.
    Bytes program = read_bytes("/proc/self/exe");
    while (program.size() < (3u << 20)) program.insert(program.end(), program.begin(), program.end());
    program.resize(3u << 20);
    const struct {
      const char* name;
      Bytes data;
      const char* level;
    } samples[] = {
        {"empty.txt", {}, "-6"},
        {"readme.txt", text_data(1000, 32), "-6"},
        {"noise.bin", random_data(70000, 33), "-0"},
        {"stored_text.txt", text_data(200000, 34), "-0"},
        {"sub/nested.txt", text_data(40000, 35), "-1"},
        {"big_text.txt", big_text, "-9"},
        {"program.bin", program, "-6"},
        {"skewed.bin", random_data(300000, 36, 11), "-3"},
        {"last.txt", text_data(100, 37), "-9"},
    };
    std::filesystem::create_directories(dir.path / "src" / "sub");
    for (const auto& s : samples) {
      write_bytes(dir / ("src/" + std::string(s.name)), s.data);
      files.push_back({s.name, s.data});
      // Each file gets its own zip call because the level applies to a whole call; zip appends, so
      // the entries keep the order of samples. -D leaves out folder entries and -X extra
      // attributes, and running inside src keeps names relative, as in sub/nested.txt.
      const std::string cmd = "cd '" + (dir.path / "src").string() + "' && zip -q -X -D " + s.level + " ../sample.zip '" +
                              s.name + "'";
      EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    zip = read_bytes(dir / "sample.zip");
    entries = central_directory(zip);
  }

  // The archive behind a 65536-byte carrier prefix.
  std::string carrier() const {
    // The central directory's offsets still count from the start of the zip, so callers add
    // carrier_prefix to them.
    Bytes c = random_data(carrier_prefix, 99);
    c.insert(c.end(), zip.begin(), zip.end());
    const std::string path = dir / "setup.bin";
    write_bytes(path, c);
    return path;
  }

  const Bytes& contents(const std::string& name) const {
    for (const auto& f : files)
      if (f.first == name) return f.second;
    // A static gives the failure path something to refer to after the call returns.
    static const Bytes none;
    ADD_FAILURE() << name;
    return none;
  }
};

// Cuts data into volumes "disk.d01", "disk.d02", ... at the given positions; returns their paths.
inline std::vector<std::string> cut_volumes(const Bytes& data, const std::vector<size_t>& cuts,
                                            const std::string& folder) {
  std::vector<std::string> paths;
  size_t from = 0;
  std::vector<size_t> ends = cuts;
  // Adding the total size closes the last volume, so n cuts give n + 1 volumes: 10 bytes cut at 4
  // and 7 become 4, 3 and 3. Cuts must ascend and stay within the data.
  ends.push_back(data.size());
  for (size_t i = 0; i < ends.size(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "disk.d%02zu", i + 1);
    paths.push_back(folder + "/" + name);
    write_bytes(paths.back(), Bytes(data.begin() + long(from), data.begin() + long(ends[i])));
    from = ends[i];
  }
  return paths;
}

// A hand-made local record.
struct RawEntry {
  std::string name;
  Bytes data;  // as stored (compressed when method is 8)
  uint16_t method = 0;
  uint32_t crc = 0;
  uint32_t size = 0;
  uint32_t signature = 0x04034B50;
  uint32_t dos_datetime = 0x5A2B6C10;
  std::string extra;
  // A value of 0 or more goes into the header unchanged, which lets a record claim more or less
  // data than it carries.
  int64_t compressed_size = -1;  // -1: the data's length
};

inline RawEntry raw_entry(const std::string& name, const Bytes& data, uint16_t method, uint32_t crc, uint32_t size) {
  RawEntry e;
  e.name = name;
  e.data = data;
  e.method = method;
  e.crc = crc;
  e.size = size;
  return e;
}

inline RawEntry stored_entry(const std::string& name, const Bytes& data) {
  return raw_entry(name, data, 0, crc32_of(data.data(), data.size()), uint32_t(data.size()));
}

inline void put_le(Bytes& b, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// The fixed header fields add up to 30 bytes, so the data of a record named s.txt start 35 bytes
// in. No sizes are checked here, and the result ends with a bare directory signature at which a
// scan stops.
inline Bytes raw_archive(const std::vector<RawEntry>& entries) {
  Bytes z;
  for (const RawEntry& e : entries) {
    put_le(z, e.signature, 4);
    put_le(z, 20, 2);
    put_le(z, 0, 2);
    put_le(z, e.method, 2);
    put_le(z, e.dos_datetime, 4);
    put_le(z, e.crc, 4);
    put_le(z, e.compressed_size < 0 ? uint32_t(e.data.size()) : uint32_t(e.compressed_size), 4);
    put_le(z, e.size, 4);
    put_le(z, uint32_t(e.name.size()), 2);
    put_le(z, uint32_t(e.extra.size()), 2);
    z.insert(z.end(), e.name.begin(), e.name.end());
    z.insert(z.end(), e.extra.begin(), e.extra.end());
    z.insert(z.end(), e.data.begin(), e.data.end());
  }
  put_le(z, 0x02014B50, 4);  // where a central directory would begin
  return z;
}
