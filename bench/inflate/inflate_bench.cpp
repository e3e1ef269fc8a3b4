// Our inflater beside zlib's inflate on the same ~50 MB of mixed data, in one run:
//   inflate_bench                          throughputs of both and the ratio of their times
//   inflate_bench ARCHIVE [OFFSET] FOLDER  extracts every entry of a ZIP archive (its data from
//                                          OFFSET on, 65536 for a carrier file) into FOLDER with our reader
//   inflate_bench many [FILES]             a flat archive of FILES small files (default 8663) made by
//                                          zip, extracted by unzip and by our reader side by side
//   inflate_bench list [LINES]             read_list over a [Files] section of LINES lines (default 100000)
//   inflate_bench log [FILES]              "uninstal.dat" for FILES installed files (default 100000) written
//                                          as an installation writes it, then updated by a second one
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench_support.h"
#include "deflate_streams.h"
#include "install_settings.h"
#include "zip_reader.h"

namespace fs = std::filesystem;

namespace {

// Regular files under root, in name order, until limit bytes are gathered.
void gather_files(const char* root, size_t limit, Bytes& out) {
  std::vector<fs::path> paths;
  std::error_code ec;
  // Errors land in ec instead of being thrown: a missing root yields no files, and a failing step
  // ends the walk with the paths found so far.
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (it->is_regular_file(ec) && !it->is_symlink(ec)) paths.push_back(it->path());
  }
  // Directory iteration has no fixed order; sorting makes the same files give the same data in
  // every run.
  std::sort(paths.begin(), paths.end());
  // The limit counts from what out already holds: with 20 MiB present and a limit of 20 MiB the
  // target is 40 MiB, and the last file is cut to end exactly there.
  const size_t target = out.size() + limit;
  for (const fs::path& p : paths) {
    // A file that cannot be opened reads as empty and adds nothing.
    std::ifstream in(p, std::ios::binary);
    Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    out.insert(out.end(), b.begin(), b.begin() + long(std::min(b.size(), target - out.size())));
    if (out.size() >= target) break;
  }
}

// The random parts are seeded, but the file parts depend on the machine, so throughputs compare
// only within one machine. The files give at most 40 MiB and the noise 3 MiB; the last loop fills
// the rest up to 50 MiB, and fills more when the folders hold less.
Bytes mixed_data() {
  Bytes data;
  gather_files("/usr/include", 20u << 20, data);          // source text
  gather_files("/usr/lib/x86_64-linux-gnu", 20u << 20, data);  // programs and libraries
  std::mt19937 rng(1);
  for (int i = 0; i < (3 << 20); ++i) data.push_back(uint8_t(rng()));       // noise
  // Each run is 1 to 40 equal bytes. Odd rounds draw the value from 0 to 4, even rounds from 0 to
  // 255. The last run may pass the 50 MiB mark by up to 39 bytes.
  for (int i = 0; data.size() < (50u << 20); ++i)                           // runs and skewed bytes
    data.insert(data.end(), size_t(1 + rng() % 40), uint8_t(rng() % (i % 2 ? 5 : 256)));
  return data;
}

// Serves the inflater from memory. refill hands out at most capacity bytes and returns 0 once the
// input is used up. The input is held by reference and out is not owned, so both must outlive this
// object, and out needs room for the whole output.
struct BufferIo : InflateIo {
  const Bytes& input;
  size_t pos = 0;
  uint8_t* out;
  size_t written = 0;
  BufferIo(const Bytes& in, uint8_t* o) : input(in), out(o) {}
  long refill(uint8_t* buffer, size_t capacity) override {
    const size_t n = std::min(capacity, input.size() - pos);
    std::memcpy(buffer, input.data() + pos, n);
    pos += n;
    return long(n);
  }
  bool write(const uint8_t* data, size_t length) override {
    std::memcpy(out + written, data, length);
    written += length;
    return true;
  }
};

int compare_with_zlib() {
  const Bytes data = mixed_data();
  for (int level : {1, 6, 9}) {
    const Bytes packed = zlib_deflate(data, level);
    Bytes out(data.size());
    double best_zlib = 1e9, best_ours = 1e9;
    // The best of five rounds counts, so a disturbance in one round does not spoil the figure, and
    // the two inflaters take turns so that slow drifts touch both.
    for (int round = 0; round < 5; ++round) {
      auto start = std::chrono::steady_clock::now();
      z_stream z{};
      // Negative window bits select raw deflate data, without the zlib header and checksum, with a
      // 32 KiB window.
      inflateInit2(&z, -15);
      z.next_in = const_cast<Bytef*>(packed.data());
      z.avail_in = uInt(packed.size());
      z.next_out = out.data();
      z.avail_out = uInt(out.size());
      // All the input and all the output room are given at once, so this single call has to reach
      // Z_STREAM_END.
      const int r = inflate(&z, Z_FINISH);
      inflateEnd(&z);
      best_zlib = std::min(best_zlib, seconds_since(start));
      // The comparison with the original comes after the clock is read, so it is not part of the
      // time.
      if (r != Z_STREAM_END || out != data) return std::fprintf(stderr, "zlib failed\n"), 1;

      // Wipes zlib's result, which would otherwise let the check below pass even if our inflater
      // wrote nothing.
      std::fill(out.begin(), out.end(), 0);
      start = std::chrono::steady_clock::now();
      // Constructed inside the timing, as inflateInit2 is for zlib.
      Inflater inflater;
      BufferIo io(packed, out.data());
      const InflateStatus s = inflater.inflate(io);
      best_ours = std::min(best_ours, seconds_since(start));
      if (s != InflateStatus::ok || io.written != data.size() || out != data)
        return std::fprintf(stderr, "our inflater failed: %s\n", inflate_status_text(s)), 1;
    }
    // Megabytes of 10^6 bytes here: 50 MiB of data shows as 52.4 MB.
    const double mb = double(data.size()) / 1e6;
    std::printf("level %d: %.1f MB -> %.1f MB   zlib %7.1f MB/s   ours %7.1f MB/s   time ratio ours/zlib %.3f\n",
                level, mb, double(packed.size()) / 1e6, mb / best_zlib, mb / best_ours, best_ours / best_zlib);
  }
  return 0;
}

}  // namespace

// The offset is set before the headers are scanned. A failed entry is reported and the loop goes
// on, so one run lists all the failures; the result is 1 if an entry failed or the archive had
// none.
int extract_archive(const char* archive, long offset, const char* folder) {
  TZipFile zip(archive);
  zip.start_offset = offset;
  zip.default_dest_dir = std::string(folder) + "/";
  zip.scan_local_headers();
  int failed = 0;
  int64_t bytes = 0;
  const auto start = std::chrono::steady_clock::now();
  for (size_t i = 0; i < zip.entries.size(); ++i) {
    const TFileItem& item = zip.entry(int(i));
    const std::string& name = zip.entries[i].first;
    if (name.back() == '/' || name.back() == '\\') continue;  // folder entries; the reader keeps last components only
    const bool ok = zip.extract_entry(int(i));
    if (ok) {
      bytes += item.size;
      continue;
    }
    ++failed;
    // Method 8 is deflate, so the inflater's status gives the reason; an error with another method
    // is shown as a short read, and without zip.error no reason is printed.
    std::printf("FAILED %s (method %u%s%s)\n", zip.entries[i].first.c_str(), item.method, zip.error ? ", " : "",
                zip.error ? (item.method == 8 ? inflate_status_text(zip.inflate_status) : "short read") : "");
  }
  const double t = seconds_since(start);
  // The entry total includes the folder entries skipped above, while the megabytes count only what
  // was extracted successfully.
  std::printf("%zu entries, %d failed, %.1f MB in %.3f s (%.1f MB/s, CRC checked)\n", zip.entries.size(), failed,
              double(bytes) / 1e6, t, double(bytes) / 1e6 / t);
  return failed || zip.entries.empty() ? 1 : 0;
}

namespace {

// Runs the command through the shell; callers that need success compare the result with 0.
int run(const std::string& command) { return std::system(command.c_str()); }

// Extracts every entry of an archive into folder with our reader; false when one fails.
bool extract_all(const std::string& archive, const std::string& folder) {
  TZipFile zip(archive);
  zip.default_dest_dir = folder + "/";
  zip.scan_local_headers();
  for (size_t i = 0; i < zip.entries.size(); ++i)
    if (!zip.extract_entry(int(i))) return false;
  return !zip.entries.empty();
}

int compare_with_unzip(int count) {
  // The process id in the name keeps runs at the same time apart.
  const fs::path work = fs::temp_directory_path() / ("inflate_bench_" + std::to_string(getpid()));
  fs::create_directories(work / "src");
  std::mt19937 rng(7);
  for (int i = 0; i < count; ++i) {
    // Sizes run from 200 to 12199 bytes and repeat from run to run, as the generator has a fixed
    // seed.
    Bytes data = text_data(200 + rng() % 12000, uint32_t(i));
    std::ofstream(work / "src" / ("file" + std::to_string(i) + ".txt"), std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  }
  // -D leaves out folder entries, which extract_all, unlike extract_archive, does not skip.
  if (run("cd '" + (work / "src").string() + "' && zip -q -X -D -6 ../many.zip . -r") != 0) return 1;
  const std::string archive = (work / "many.zip").string();
  double best_unzip = 1e9, best_ours = 1e9;
  for (int round = 0; round < 3; ++round) {
    // Both targets are removed so that each round creates its files anew, and sync writes out
    // pending data before the clock starts.
    fs::remove_all(work / "a");
    fs::remove_all(work / "b");
    run("sync");
    auto start = std::chrono::steady_clock::now();
    // This time includes starting a shell and the unzip process, while our reader runs inside this
    // one.
    if (run("unzip -q -o '" + archive + "' -d '" + (work / "a").string() + "'") != 0) return 1;
    best_unzip = std::min(best_unzip, seconds_since(start));
    start = std::chrono::steady_clock::now();
    if (!extract_all(archive, (work / "b").string())) return std::fprintf(stderr, "our reader failed\n"), 1;
    best_ours = std::min(best_ours, seconds_since(start));
  }
  std::printf("%d files, archive %.1f MB: unzip %.3f s, ours %.3f s, time ratio ours/unzip %.2f\n", count,
              double(fs::file_size(archive)) / 1e6, best_unzip, best_ours, best_ours / best_unzip);
  fs::remove_all(work);
  return 0;
}

int time_read_list(int count) {
  const fs::path file = fs::temp_directory_path() / ("inflate_bench_list_" + std::to_string(getpid()) + ".dat");
  {
    // The block closes the stream, so the whole text is in the file before TInsFile opens it.
    std::ofstream out(file, std::ios::binary);
    out << "[Application]\r\nName=Bench\r\n[Files]\r\n";
    for (int i = 0; i < count; ++i)
      out << i << "=Dossier\\fichier" << i << ".dat;;<\\>\\<Application>\\Dossier;1000;5A2B6C10;0;0;200;"
          << std::hex << i * 300 << std::dec << ";20;0;0;8\r\n";
    out << "[Icons]\r\n";
  }
  // Constructed before the clock starts, so only read_list is timed.
  const TInsFile settings(file.string());
  const auto start = std::chrono::steady_clock::now();
  const std::vector<ListLine> list = read_list(settings, "Files");
  const double t = seconds_since(start);
  std::printf("read_list: %zu lines in %.3f s\n", list.size(), t);
  fs::remove(file);
  return list.size() == size_t(count) ? 0 : 1;
}

// The uninstall log's [Files] and [Folders] (a folder per hundred files) and the sections after them.
void write_install_log(TInsFile& log, int count) {
  for (int i = 0; i < count; ++i)
    log.write_string("Files", std::to_string(i), "C:\\opt\\Bench\\d" + std::to_string(i / 100) + "\\f" + std::to_string(i));
  // Rounds up so that a partly filled folder is listed too: 250 files give (250 + 99) / 100 = 3
  // folders, d0 to d2, and file 249 lies in d2.
  for (int i = 0; i < (count + 99) / 100; ++i)
    log.write_string("Folders", std::to_string(i), "C:\\opt\\Bench\\d" + std::to_string(i) + "\\");
  log.write_string("Icons", "Bench", "C:\\home\\bench.desktop");
}

int time_uninstall_log(int count) {
  const fs::path file = fs::temp_directory_path() / ("inflate_bench_log_" + std::to_string(getpid()) + ".dat");
  double first = 0, second = 0;
  for (double* t : {&first, &second}) {  // the second run updates the file the first one saved
    const auto start = std::chrono::steady_clock::now();
    {
      // The inner block destroys the log before the clock is read, so the work of its destructor
      // is timed as well.
      TInsFile log(file.string());
      log.write_string("Application", "Name", "Bench");
      write_install_log(log, count);
    }
    *t = seconds_since(start);
  }
  const TInsFile log(file.string());
  std::vector<std::string> files;
  log.read_section_lines("Files", files);
  std::printf("uninstal.dat for %d files: written in %.3f s, updated in %.3f s\n", count, first, second);
  fs::remove(file);
  // Both passes write the same keys, so the section must still hold count lines; an update that
  // appended instead of replacing would double them and give 1.
  return files.size() == size_t(count) ? 0 : 1;
}

}  // namespace

// The mode words are tested before the archive forms, so an archive named "many" has to be given
// as "./many". A count that is not a number becomes 0 through atoi.
int main(int argc, char** argv) {
  if (argc == 1) return compare_with_zlib();
  if (argc >= 2 && std::string(argv[1]) == "many") return compare_with_unzip(argc > 2 ? std::atoi(argv[2]) : 8663);
  if (argc >= 2 && std::string(argv[1]) == "list") return time_read_list(argc > 2 ? std::atoi(argv[2]) : 100000);
  if (argc >= 2 && std::string(argv[1]) == "log") return time_uninstall_log(argc > 2 ? std::atoi(argv[2]) : 100000);
  if (argc == 3) return extract_archive(argv[1], 0, argv[2]);
  if (argc == 4) return extract_archive(argv[1], std::strtol(argv[2], nullptr, 10), argv[3]);
  std::fprintf(stderr, "usage: %s [ARCHIVE [OFFSET] FOLDER]\n", argv[0]);
  return 2;
}
