// The archive reader on archives made by Info-ZIP, on volumes cut from them, and on hand-made records.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>

#include "folders.h"
#include "setup_ui.h"
#include "win_path.h"
#include "zip_fixture.h"

namespace {

class ZipSample : public ::testing::Test {
 protected:
  // Built once for the suite, since compressing several megabytes for each test would be slow. The
  // tests share it and must leave it unchanged.
  static SampleArchive* sample;
  static void SetUpTestSuite() { sample = new SampleArchive; }
  static void TearDownTestSuite() {
    delete sample;
    sample = nullptr;
  }

  // Bytes from an entry's local header to its data.
  static uint32_t header_length(const CentralEntry& e) {
    // The lengths come from the local header itself, because its extra field may differ in length
    // from the one in the central directory.
    return 30 + get_le(sample->zip, e.header_offset + 26, 2) + get_le(sample->zip, e.header_offset + 28, 2);
  }

  // List mode, as the installer fills it from its [Files] lines.
  static void add_list_entries(TZipFile& zip, const std::string& dest, int64_t offset, bool with_lengths) {
    for (size_t i = 0; i < sample->entries.size(); ++i) {
      const CentralEntry& e = sample->entries[i];
      TFileItem item;
      item.name = safe_file_name(e.name);
      item.dest_dir = dest;
      item.compressed_size = int32_t(e.compressed_size);
      item.size = int32_t(e.size);
      item.method = e.method;
      item.crc = e.crc;
      item.dos_datetime = e.dos_datetime;
      item.header_offset = int32_t(e.header_offset + offset);
      // Odd entries alone carry their header length, so one archive covers both ways to reach the
      // data; 0 makes the reader work it out from the header.
      item.header_length = with_lengths && i % 2 ? int32_t(header_length(e)) : 0;
      zip.add_entry(item.name, item);
      // A scan adds this up itself, while list mode leaves it to the caller. The progress values
      // are percentages, so they need the total.
      zip.total_bytes += e.compressed_size;
    }
  }

  static int index_of(const std::string& name) {
    for (size_t i = 0; i < sample->entries.size(); ++i)
      if (sample->entries[i].name == name) return int(i);
    return -1;
  }
};
SampleArchive* ZipSample::sample = nullptr;

TEST_F(ZipSample, ScanListsEveryEntry) {
  TZipFile zip(sample->carrier());
  // The scan starts here, and the offsets it records count from the start of the file, so each is
  // the central directory's offset plus 65536.
  zip.start_offset = carrier_prefix;
  zip.scan_local_headers();
  ASSERT_EQ(zip.entries.size(), sample->entries.size());
  int64_t total = 0;
  for (size_t i = 0; i < zip.entries.size(); ++i) {
    const CentralEntry& e = sample->entries[i];
    const TFileItem& item = zip.entry(int(i));
    EXPECT_EQ(zip.entries[i].first, e.name);
    EXPECT_EQ(item.method, e.method) << e.name;
    EXPECT_EQ(item.crc, e.crc) << e.name;
    EXPECT_EQ(uint32_t(item.compressed_size), e.compressed_size) << e.name;
    EXPECT_EQ(uint32_t(item.size), e.size) << e.name;
    EXPECT_EQ(item.dos_datetime, e.dos_datetime) << e.name;
    EXPECT_EQ(uint32_t(item.header_offset), e.header_offset + carrier_prefix) << e.name;
    EXPECT_EQ(item.header_length, 0);
    EXPECT_EQ(item.attributes, 0x20);
    total += e.compressed_size;
  }
  EXPECT_EQ(zip.total_bytes, total);
  EXPECT_EQ(zip.index_of("SUB/NESTED.TXT"), index_of("sub/nested.txt"));
  // Both methods and every level are there.
  EXPECT_EQ(sample->entries[size_t(index_of("noise.bin"))].method, 0);
  EXPECT_EQ(sample->entries[size_t(index_of("big_text.txt"))].method, 8);
}

TEST_F(ZipSample, ListModeExtractsEveryEntryByteIdentical) {
  TempFolder out;
  TZipFile zip(sample->carrier());
  zip.start_offset = carrier_prefix;
  add_list_entries(zip, windows_path(out.path.string()) + "\\", carrier_prefix, true);
  std::vector<int> progress;
  zip.on_progress = [&](int p) { progress.push_back(p); };
  for (size_t i = 0; i < sample->entries.size(); ++i) {
    const std::string name = safe_file_name(sample->entries[i].name);
    ASSERT_TRUE(zip.extract_entry(int(i))) << name;
    EXPECT_FALSE(zip.error);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing megabytes of bytes.
    EXPECT_TRUE(read_bytes(out / name) == sample->contents(sample->entries[i].name)) << name;
    // The DOS time keeps the source file's time to two seconds; an entry without data gets
    // no date (it is only created).
    if (sample->entries[i].compressed_size == 0) continue;
    struct stat got, source;
    ASSERT_EQ(stat((out / name).c_str(), &got), 0);
    ASSERT_EQ(stat((sample->dir / ("src/" + sample->entries[i].name)).c_str(), &source), 0);
    EXPECT_LE(std::abs(double(got.st_mtime - source.st_mtime)), 2.0) << name;
  }
  ASSERT_FALSE(progress.empty());
  // Values may repeat but must never fall, across entries as well as within one.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_EQ(progress.back(), 100);
}

TEST_F(ZipSample, ScanModeExtractsIntoTheDefaultFolder) {
  TempFolder out;
  TZipFile zip(sample->carrier());
  zip.start_offset = carrier_prefix;
  // None of these folders exist yet, so extraction has to create them. The sub part of
  // sub/nested.txt is dropped, and the file lands directly in still.
  zip.default_dest_dir = out.path.string() + "/deeper/still/";
  zip.scan_local_headers();
  for (size_t i = 0; i < zip.entries.size(); ++i) ASSERT_TRUE(zip.extract_entry(int(i))) << zip.entries[i].first;
  EXPECT_TRUE(read_bytes(out / "deeper/still/nested.txt") == sample->contents("sub/nested.txt"));
  EXPECT_TRUE(std::filesystem::is_empty(out / "deeper/still/readme.txt") == false);
  EXPECT_EQ(zip.entry(0).dest_dir, zip.default_dest_dir);
  EXPECT_FALSE(std::filesystem::exists(out / "deeper/still/sub"));
}

// Reads an entry of c compressed bytes makes when its first p bytes lie in one volume.
size_t reads_across(size_t c, size_t p) { return p / 32768 + 1 + (c - p + 32767) / 32768; }

TEST_F(ZipSample, EntriesSpanningVolumesExtractWhole) {
  const CentralEntry& stored = sample->entries[size_t(index_of("stored_text.txt"))];
  const CentralEntry& deflated = sample->entries[size_t(index_of("big_text.txt"))];
  const size_t stored_start = stored.header_offset + header_length(stored);
  const size_t deflated_start = deflated.header_offset + header_length(deflated);
  // Two full reads of 32768 bytes plus 1234 more, so the cut falls inside what would be one read,
  // and the last read from this volume is a short one.
  const size_t in_first = 65536 + 1234;  // of the stored entry, in disk.d01
  const size_t in_second = deflated.compressed_size / 2;
  TempFolder vols, out;
  const auto paths = cut_volumes(sample->zip, {stored_start + in_first, deflated_start + in_second}, vols.path.string());

  TZipFile zip(paths[0]);
  add_list_entries(zip, out.path.string() + "/", 0, false);
  std::vector<int> asked;
  // The callback receives the number of the volume wanted and the path of the one just used, and
  // replaces that path. The first call has number 2 and paths[0] and sets paths[1].
  zip.on_next_volume = [&](int number, std::string& path) {
    asked.push_back(number);
    EXPECT_EQ(path, paths[asked.size() - 1]);
    path = paths[size_t(number) - 1];
  };
  size_t calls = 0;
  zip.on_progress = [&](int) { ++calls; };
  for (size_t i = 0; i < sample->entries.size(); ++i) {
    const CentralEntry& e = sample->entries[i];
    calls = 0;
    ASSERT_TRUE(zip.extract_entry(int(i))) << e.name;
    EXPECT_TRUE(read_bytes(out / safe_file_name(e.name)) == sample->contents(e.name)) << e.name;
    // Progress is called once per read, and a cut can add a short one. The stored entry has 200000
    // bytes with 66770 in the first volume: 66770 / 32768 + 1 is 3 reads, the other 133230 bytes
    // take 5, so 8 calls against 7 without a cut.
    const size_t expected = &e == &stored     ? reads_across(e.compressed_size, in_first)
                            : &e == &deflated ? reads_across(e.compressed_size, in_second)
                                              : (e.compressed_size + 32767) / 32768;
    EXPECT_EQ(calls, expected) << e.name;
  }
  EXPECT_EQ(asked, (std::vector<int>{2, 3}));
  // The sum of the volumes already left behind equals the position of the second cut.
  EXPECT_EQ(zip.earlier_volumes_size, int64_t(deflated_start + in_second));
}

TEST_F(ZipSample, RefusedVolumeFailsTheEntryAndDeletesIt) {
  for (const char* name : {"stored_text.txt", "big_text.txt"}) {
    const CentralEntry& e = sample->entries[size_t(index_of(name))];
    TempFolder vols, out;
    // The cut falls one third into the entry's data, so the entries before it lie whole in the
    // first volume and extract normally.
    const auto paths =
        cut_volumes(sample->zip, {e.header_offset + header_length(e) + e.compressed_size / 3}, vols.path.string());
    TZipFile zip(paths[0]);
    add_list_entries(zip, out.path.string() + "/", 0, false);
    // An emptied path is how the owner refuses a volume.
    zip.on_next_volume = [](int, std::string& path) { path.clear(); };
    zip.entry(index_of(name)).crc = 0;  // no check to rely on: the short data alone fail it
    for (int i = 0; i < index_of(name); ++i) ASSERT_TRUE(zip.extract_entry(i));
    EXPECT_FALSE(zip.extract_entry(index_of(name))) << name;
    EXPECT_TRUE(zip.error) << name;
    EXPECT_FALSE(std::filesystem::exists(out / name)) << name;
  }
}

// A volume that ends inside a local header, in its fixed part or in its name, whether the
// header is read (no length given) or skipped by its given length.
TEST_F(ZipSample, VolumeCutInsideAHeader) {
  const CentralEntry& e = sample->entries[size_t(index_of("big_text.txt"))];
  for (const bool with_lengths : {false, true})
    for (const size_t into : {size_t(10), size_t(32)})
      for (const bool refused : {false, true}) {
        SCOPED_TRACE(testing::Message() << "lengths " << with_lengths << ", cut " << into << ", refused " << refused);
        TempFolder vols, out;
        // The fixed part is 30 bytes, so a cut at 10 splits it and a cut at 32 leaves two letters
        // of the name in the first volume.
        const auto paths = cut_volumes(sample->zip, {e.header_offset + into}, vols.path.string());
        TZipFile zip(paths[0]);
        add_list_entries(zip, out.path.string() + "/", 0, with_lengths);
        // Set by hand because add_list_entries gives lengths to odd entries alone, and this test
        // must not depend on the entry's position.
        zip.entry(index_of(e.name)).header_length = with_lengths ? int32_t(header_length(e)) : 0;
        zip.on_next_volume = [&](int number, std::string& path) {
          path = refused ? std::string() : paths[size_t(number) - 1];
        };
        for (int i = 0; i < index_of(e.name); ++i) ASSERT_TRUE(zip.extract_entry(i));
        EXPECT_EQ(zip.extract_entry(index_of(e.name)), !refused);
        EXPECT_EQ(zip.error, refused) << "a refused volume is said once, by its owner";
        if (refused) EXPECT_FALSE(std::filesystem::exists(out / e.name));
        else EXPECT_TRUE(read_bytes(out / e.name) == sample->contents(e.name));
      }
}

// Writes hand-made bytes to a file and names a target folder that does not exist yet. out lies one
// level below dir and ends in a slash, so a file name can be appended to it directly.
struct Archive {
  TempFolder dir;
  std::string path;
  std::string out;
  Archive(const std::vector<RawEntry>& entries, size_t prefix = 0) {
    Bytes b = random_data(prefix, 5);
    const Bytes z = raw_archive(entries);
    b.insert(b.end(), z.begin(), z.end());
    path = dir / "archive.zip";
    write_bytes(path, b);
    out = dir / "out/";
  }
  Archive(const Bytes& bytes) {
    path = dir / "archive.zip";
    write_bytes(path, bytes);
    out = dir / "out/";
  }
};

Bytes deflated(const Bytes& data) { return zlib_deflate(data, 6); }

std::vector<std::string> files_in(const std::string& folder) {
  std::vector<std::string> r;
  // Extraction may fail before it creates the folder, and iterating a missing folder would throw.
  if (!std::filesystem::exists(folder)) return r;
  for (const auto& e : std::filesystem::directory_iterator(folder)) r.push_back(e.path().filename().string());
  return r;
}

TEST(ZipRecords, ChecksMethodsAndSizes) {
  const Bytes text = text_data(50000, 1);
  // One final-block bit followed by the two-bit type 3, which deflate reserves, so decoding fails
  // at the first block.
  const Bytes type3 = [] {
    BitWriter w;
    w.bits(1, 1);
    w.bits(3, 2);
    return w.bytes;
  }();
  RawEntry zero_crc = stored_entry("zero_crc.txt", text);
  // A CRC of 0 in the header means that no check is made.
  zero_crc.crc = 0;
  RawEntry bad_crc = stored_entry("bad_crc.txt", text);
  bad_crc.crc ^= 1;
  // With no data there is nothing to check, so the made-up CRC does not matter and an empty file
  // is created.
  RawEntry empty = raw_entry("empty.dat", {}, 8, 0x12345678, 0);
  RawEntry block3 = raw_entry("type3.bin", type3, 8, 0, 10);
  RawEntry method12 = stored_entry("method12.bin", text);
  method12.method = 12;
  RawEntry packed = raw_entry("deflated.txt", deflated(text), 8, crc32_of(text.data(), text.size()), uint32_t(text.size()));
  RawEntry packed_bad = packed;
  packed_bad.name = "deflated_bad.txt";
  packed_bad.crc ^= 0x80000000;

  const struct Case {
    RawEntry entry;
    // ok is the return value and error the reader's flag, and the two are separate: a wrong CRC or
    // an unknown method fails with the flag clear, while a broken stream sets it.
    bool ok, exists, error;
    size_t size;
  } cases[] = {{stored_entry("good.txt", text), true, true, false, text.size()},
               {zero_crc, true, true, false, text.size()},
               {bad_crc, false, false, false, 0},
               {empty, true, true, false, 0},
               {block3, false, false, true, 0},
               {method12, false, false, false, 0},
               {packed, true, true, false, text.size()},
               {packed_bad, false, false, false, 0}};
  std::vector<RawEntry> entries;
  for (const Case& c : cases) entries.push_back(c.entry);
  Archive a(entries);
  TZipFile zip(a.path);
  zip.default_dest_dir = a.out;
  zip.scan_local_headers();
  ASSERT_EQ(zip.entries.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const std::string file = a.out + c.entry.name;
    EXPECT_EQ(zip.extract_entry(int(i)), c.ok) << c.entry.name;
    // The flag belongs to the latest entry: type3.bin sets it, and method12.bin right after must
    // find it clear.
    EXPECT_EQ(zip.error, c.error) << c.entry.name;
    EXPECT_EQ(std::filesystem::exists(file), c.exists) << c.entry.name;
    if (c.exists) {
      EXPECT_EQ(std::filesystem::file_size(file), c.size) << c.entry.name;
    }
  }
  EXPECT_EQ(zip.inflate_status, InflateStatus::ok);  // the last deflated entry decoded; only its CRC was wrong
  EXPECT_FALSE(zip.extract_entry(-1));
  EXPECT_FALSE(zip.extract_entry(int(std::size(cases))));
}

// A failed entry, whatever the cause, leaves the file that was at its target as it was, and
// writes nothing past the size it declares.
TEST(ZipRecords, FailedEntryKeepsTheFileAtItsTarget) {
  const Bytes text = text_data(40000, 11);
  RawEntry bad_crc = stored_entry("bad_crc.txt", text);
  bad_crc.crc ^= 1;
  // The CRC fits the first 100 bytes, so a reader that cut the output there would pass the check;
  // the surplus itself has to fail the entry.
  RawEntry longer = raw_entry("longer.txt", deflated(text), 8, crc32_of(text.data(), 100), 100);  // declares 100 bytes
  RawEntry stored_longer = stored_entry("stored_longer.txt", text);
  stored_longer.size = 10;
  RawEntry truncated = raw_entry("truncated.txt", deflated(text), 8, crc32_of(text.data(), text.size()),
                                 uint32_t(text.size()));
  truncated.data.resize(truncated.data.size() / 2);
  // The header states the shortened length, so the scan still finds the next record, and what
  // fails is a stream that ends early.
  truncated.compressed_size = int64_t(truncated.data.size());
  RawEntry stored_shorter = stored_entry("stored_shorter.txt", text);
  stored_shorter.size += 10;
  stored_shorter.crc = 0;  // no check: only the size tells
  const RawEntry no_data = raw_entry("no_data.bmp", {}, 0, 0, 1009854);  // a size without data
  const RawEntry cases[] = {bad_crc, longer, stored_longer, truncated, stored_shorter, no_data};
  Archive a(std::vector<RawEntry>(std::begin(cases), std::end(cases)));
  std::filesystem::create_directories(a.out);
  // A file already stands at every target, so a reader that wrote straight to the target would
  // show up.
  for (const RawEntry& e : cases) write_text(a.out + e.name, "the installed copy");
  TZipFile zip(a.path);
  zip.default_dest_dir = a.out;
  zip.scan_local_headers();
  ASSERT_EQ(zip.entries.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_FALSE(zip.extract_entry(int(i))) << cases[i].name;
    EXPECT_EQ(read_text(a.out + cases[i].name), "the installed copy") << cases[i].name;
  }
  EXPECT_EQ(files_in(a.out).size(), std::size(cases)) << "no partial file stays";
}

// A stream that inflates far beyond its declared size stops where the size ends.
TEST(ZipRecords, OverlongStreamStopsAtTheDeclaredSize) {
  const Bytes zeros(64u << 20, 0);  // 64 MiB that pack into some 64 KiB
  RawEntry bomb = raw_entry("bomb.bin", deflated(zeros), 8, 0, 4096);
  Archive a({bomb});
  TZipFile zip(a.path);
  zip.default_dest_dir = a.out;
  size_t largest = 0;
  // Progress runs while the entry is being written, so measuring here catches an oversized partial
  // file that would be gone afterwards.
  zip.on_progress = [&](int) {
    for (const std::string& f : files_in(a.out)) largest = std::max<size_t>(largest, std::filesystem::file_size(a.out + f));
  };
  zip.scan_local_headers();
  EXPECT_FALSE(zip.extract_entry(0));
  EXPECT_LE(largest, 4096u);
  EXPECT_TRUE(files_in(a.out).empty());
}

// Names are found without regard to case from one listing of each folder, which the reader's own
// files keep current.
TEST(ZipRecords, FlatFolderIsListedOnceForAllItsFiles) {
  std::vector<RawEntry> entries;
  for (int i = 0; i < 300; ++i) entries.push_back(stored_entry("file" + std::to_string(i) + ".txt", text_data(50, i)));
  entries.push_back(stored_entry("FILE7.TXT", text_data(60, 1000)));  // the same file as file7.txt
  Archive a(entries);
  TZipFile zip(a.path);
  zip.default_dest_dir = a.out;
  zip.scan_local_headers();
  // The counter may already stand above zero from other tests, so the difference is what counts.
  // 301 entries may cost at most three listings, where one per file would make hundreds.
  const size_t before = folder_listings_read();
  for (size_t i = 0; i < entries.size(); ++i) ASSERT_TRUE(zip.extract_entry(int(i))) << i;
  EXPECT_LE(folder_listings_read() - before, 3u);
  // 301 entries give 300 files, because the last one replaces file7.txt under its existing
  // spelling.
  EXPECT_EQ(files_in(a.out).size(), 300u);
  EXPECT_TRUE(read_bytes(a.out + "file7.txt") == text_data(60, 1000));
  // A name another program made later is still found (the folder's time has moved on).
  usleep(50000);
  write_text(a.out + "Other.TXT", "x");
  EXPECT_EQ(native_path(windows_path(a.out + "other.txt")), a.out + "Other.TXT");
}

TEST(ZipRecords, ScanStopsWithoutError) {
  const Bytes data = text_data(300, 2);
  RawEntry blank = stored_entry("blank.txt", data);
  // This value also passes as a local record, so the scan goes on past it.
  blank.signature = 0x50000000;
  RawEntry foreign = stored_entry("foreign.txt", data);
  // A signature the scan does not accept ends it without an error, so b.txt behind it is not
  // listed.
  foreign.signature = 0x08074B50;
  // An empty name ends the scan as well, leaving the one entry before it.
  RawEntry nameless = stored_entry("", data);
  {
    Archive a({stored_entry("a.txt", data), blank, foreign, stored_entry("b.txt", data)});
    TZipFile zip(a.path);
    zip.scan_local_headers();
    ASSERT_EQ(zip.entries.size(), 2u);
    EXPECT_EQ(zip.entry(1).signature, 0x50000000u);
    EXPECT_EQ(zip.bytes_remaining, 0);
  }
  {
    Archive a({stored_entry("a.txt", data), nameless, stored_entry("b.txt", data)});
    TZipFile zip(a.path);
    zip.scan_local_headers();
    EXPECT_EQ(zip.entries.size(), 1u);
  }
  {
    // A carrier whose data begin with the blank signature.
    Archive a({blank, stored_entry("b.txt", data)}, carrier_prefix);
    TZipFile zip(a.path);
    zip.start_offset = carrier_prefix;
    zip.default_dest_dir = a.out;
    zip.scan_local_headers();
    ASSERT_EQ(zip.entries.size(), 2u);
    EXPECT_EQ(zip.data_start, int64_t(carrier_prefix));
    ASSERT_TRUE(zip.extract_entry(0));
    EXPECT_TRUE(read_bytes(a.out + "blank.txt") == data);
  }
}

TEST(ZipRecords, TruncatedArchivesFailCleanly) {
  const Bytes text = text_data(90000, 3);
  const RawEntry packed = raw_entry("d.txt", deflated(text), 8, crc32_of(text.data(), text.size()), uint32_t(text.size()));
  const Bytes whole = raw_archive({stored_entry("s.txt", text), packed});
  for (size_t cut = 0; cut < whole.size(); cut += 1009) {
    Archive a(Bytes(whole.begin(), whole.begin() + long(cut)));
    TZipFile zip(a.path);
    zip.default_dest_dir = a.out;
    zip.scan_local_headers();
    for (size_t i = 0; i < zip.entries.size(); ++i) {
      const std::string file = a.out + zip.entries[i].first;
      // 35 is the 30-byte header plus the five letters of s.txt or d.txt. The data of s.txt end at
      // 35 + 90000 = 90035, so the cut at 89801 leaves a part and must fail, while the next one at
      // 90810 has all of it.
      const int64_t data_end = zip.entry(int(i)).header_offset + 35 + zip.entry(int(i)).compressed_size;
      const bool whole_entry = data_end <= int64_t(cut);
      EXPECT_EQ(zip.extract_entry(int(i)), whole_entry) << cut;
      EXPECT_EQ(std::filesystem::exists(file), whole_entry) << cut;
      if (!whole_entry) {
        EXPECT_TRUE(zip.error) << cut;
      }
    }
  }
  // Lengths beyond the file.
  RawEntry huge = stored_entry("huge.txt", text);
  // The data start at 38, so start plus length is 2147483670, above the largest signed 32-bit
  // value, and the entry must still be refused.
  huge.compressed_size = 0x7FFFFFF0;
  Archive a({huge});
  TZipFile zip(a.path);
  zip.default_dest_dir = a.out;
  zip.scan_local_headers();
  ASSERT_EQ(zip.entries.size(), 1u);
  EXPECT_FALSE(zip.extract_entry(0));
  EXPECT_FALSE(std::filesystem::exists(a.out + "huge.txt"));
  TFileItem beyond = zip.entry(0);
  // A copy with an impossible header length, added as index 1, tries the same on the path that
  // skips the header.
  beyond.header_length = 0x7FFFFFFF;
  zip.add_entry("beyond", beyond);
  EXPECT_FALSE(zip.extract_entry(1));
}

TEST(ZipRecords, LongAndOddNames) {
  const Bytes data = text_data(500, 4);
  // The explicit length of 12 keeps the NUL and the tail in the stored name; the reader ends the
  // name at the NUL.
  RawEntry nul = stored_entry(std::string("cut.txt\0tail", 12), data);
  Archive a({stored_entry(std::string(300, 'n'), data), nul, stored_entry("after.txt", data)});
  TZipFile zip(a.path);
  zip.default_dest_dir = a.out;
  zip.scan_local_headers();
  ASSERT_EQ(zip.entries.size(), 3u);
  // The listed name stops at 260 characters, but the scan still steps over all 300, or the next
  // two records would be missed.
  EXPECT_EQ(zip.entries[0].first, std::string(260, 'n'));
  EXPECT_EQ(zip.entries[1].first, "cut.txt");
  EXPECT_EQ(zip.entries[2].first, "after.txt");
  EXPECT_FALSE(zip.extract_entry(0));  // longer than a Linux file name may be
  EXPECT_TRUE(zip.extract_entry(1));
  EXPECT_TRUE(zip.extract_entry(2));
  EXPECT_TRUE(read_bytes(a.out + "after.txt") == data);
}

TEST(ZipRecords, NamesNeverLeaveTheDestination) {
  const Bytes data = text_data(200, 5);
  // The process number keeps a leftover in /tmp from another run from being taken for an escaped
  // file.
  const std::string tag = std::to_string(getpid());
  Archive a({stored_entry("../../evil1" + tag, data), stored_entry("/tmp/evil2" + tag, data),
             stored_entry("x\\..\\..\\evil3" + tag, data), stored_entry("..", data), stored_entry("folder/", data),
             stored_entry("C:evil4" + tag, data)});
  TZipFile zip(a.path);
  zip.default_dest_dir = a.out;
  zip.scan_local_headers();
  ASSERT_EQ(zip.entries.size(), 6u);
  // Names are reduced to their last part: ../../evil1 would resolve to /tmp but lands in out. For
  // .. and folder/ nothing usable remains, so they fail.
  const bool expected[] = {true, true, true, false, false, true};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(zip.extract_entry(i), expected[i]) << zip.entries[size_t(i)].first;
  for (const char* n : {"evil1", "evil2", "evil3", "evil4"}) {
    EXPECT_TRUE(std::filesystem::exists(a.out + n + tag)) << n;
    EXPECT_FALSE(std::filesystem::exists(a.dir / (n + tag))) << n;
    EXPECT_FALSE(std::filesystem::exists("/tmp/" + std::string(n) + tag)) << n;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(a.out), {}), 4);
}

TEST(ZipRecords, LinkAtTheTargetIsReplacedNotFollowed) {
  const Bytes data = text_data(200, 6);
  Archive a({stored_entry("link.txt", data)});
  std::filesystem::create_directories(a.out);
  write_text(a.dir / "victim.txt", "keep");
  // Writing through the link would change victim.txt; the target has to become a regular file with
  // the link gone.
  std::filesystem::create_symlink(a.dir / "victim.txt", a.out + "link.txt");
  TZipFile zip(a.path);
  zip.default_dest_dir = a.out;
  zip.scan_local_headers();
  ASSERT_TRUE(zip.extract_entry(0));
  EXPECT_EQ(read_text(a.dir / "victim.txt"), "keep");
  EXPECT_FALSE(std::filesystem::is_symlink(a.out + "link.txt"));
  EXPECT_TRUE(read_bytes(a.out + "link.txt") == data);
}

TEST(ZipRecords, DateAttributesAndSkip) {
  // program differs from plain.txt in these leading ELF bytes, and it is the one expected to get
  // the execute bit.
  Bytes elf = {0x7F, 'E', 'L', 'F', 2, 1, 1};
  elf.resize(600, 0);
  const Bytes text = text_data(300, 7);
  Archive a({stored_entry("plain.txt", text), stored_entry("readonly.txt", text), stored_entry("program", elf),
             stored_entry("skipped.txt", text)});
  TZipFile zip(a.path);
  zip.default_dest_dir = a.out;
  zip.scan_local_headers();
  ASSERT_EQ(zip.entries.size(), 4u);
  // 0x20 as set by the scan plus the read-only bit 0x01, which removes every write permission bit.
  zip.entry(1).attributes = 0x21;
  zip.entry(3).skip = true;
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(zip.extract_entry(i));
  EXPECT_FALSE(std::filesystem::exists(a.out + "skipped.txt"));
  struct stat plain, readonly, program;
  ASSERT_EQ(stat((a.out + "plain.txt").c_str(), &plain), 0);
  ASSERT_EQ(stat((a.out + "readonly.txt").c_str(), &readonly), 0);
  ASSERT_EQ(stat((a.out + "program").c_str(), &program), 0);
  EXPECT_NE(plain.st_mode & 0200, 0u);
  EXPECT_EQ(plain.st_mode & 0111, 0u);
  EXPECT_EQ(readonly.st_mode & 0222, 0u);
  EXPECT_NE(program.st_mode & 0100, 0u);
  // 0x5A2B6C10: 2025-01-11 13:32:32 local time.
  std::tm tm{};
  // The tm fields count years from 1900 and months from 0. The DOS time keeps seconds halved: the
  // low five bits of 0x6C10 are 16, hence 32.
  tm.tm_year = 125;
  tm.tm_mon = 0;
  tm.tm_mday = 11;
  tm.tm_hour = 13;
  tm.tm_min = 32;
  tm.tm_sec = 32;
  tm.tm_isdst = -1;
  EXPECT_EQ(plain.st_mtime, std::mktime(&tm));
}

TEST(ZipRecords, CouldntOpenBoxOnlyForAFileThatCannotBeOpened) {
  struct Box {
    std::string text, caption;
    BoxButtons buttons;
    BoxIcon icon;
    bool owned;
  };
  std::vector<Box> boxes;
  setup_ui().message_box = [&](const std::string& text, const std::string& caption, BoxButtons b, BoxIcon i, bool owned) {
    boxes.push_back({text, caption, b, i, owned});
    return BoxResult::ok;
  };
  TempFolder dir;
  std::filesystem::create_directories(dir / "folder.zip");
  write_text(dir / "empty.zip", "");
  // The folder exists but cannot be read as a file, and it alone brings up a box; the missing and
  // the empty file end with no entries and no message.
  for (const std::string& path : {dir / "folder.zip", dir / "missing.zip", dir / "empty.zip"}) {
    TZipFile zip(path);
    zip.scan_local_headers();
    EXPECT_TRUE(zip.entries.empty()) << path;
    EXPECT_FALSE(zip.extract_entry(0));
  }
  // The callback refers to the local boxes and setup_ui outlives the test, so it is removed before
  // the first ASSERT can return.
  setup_ui().message_box = nullptr;
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, dir / "folder.zip");
  EXPECT_EQ(boxes[0].caption, "Couldn't open...");
  EXPECT_EQ(boxes[0].buttons, BoxButtons::ok);
  EXPECT_EQ(boxes[0].icon, BoxIcon::none);
  EXPECT_FALSE(boxes[0].owned);
}

TEST(Crc32, MatchesZlib) {
  const Bytes data = random_data(100000, 8);
  // Lengths around 8 and just below round numbers reach the leftover bytes of a routine that works
  // in blocks.
  for (size_t n : {0, 1, 7, 8, 9, 63, 1000, 99999, 100000}) {
    EXPECT_EQ(crc32_of(data.data(), n), uint32_t(crc32(0, data.data(), uInt(n)))) << n;
    // Passing the first half's CRC as the start value must give the CRC of the whole: 9 bytes are
    // taken as 4 and then 5.
    EXPECT_EQ(crc32_of(data.data() + n / 2, n - n / 2, crc32_of(data.data(), n / 2)), uint32_t(crc32(0, data.data(), uInt(n))));
  }
}

TEST(Folders, ForceDirectoriesMakesEveryMissingLevel) {
  TempFolder dir;
  const std::string deep = windows_path(dir.path.string()) + "\\One\\Two\\Three\\";
  EXPECT_FALSE(directory_exists(deep));
  EXPECT_TRUE(force_directories(deep));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "One/Two/Three"));
  EXPECT_TRUE(directory_exists(windows_path(dir.path.string()) + "\\one\\TWO"));  // without regard to case
  // A folder that already exists counts as success, while a plain file at the path does not.
  EXPECT_TRUE(force_directories(deep));
  write_text(dir / "file", "x");
  EXPECT_FALSE(force_directories(dir / "file"));
  EXPECT_FALSE(directory_exists(dir / "file"));
}

}  // namespace
