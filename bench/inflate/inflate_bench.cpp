// Our inflater beside zlib's inflate on the same ~50 MB of mixed data, in one run:
//   inflate_bench                          throughputs of both and the ratio of their times
//   inflate_bench ARCHIVE [OFFSET] FOLDER  extracts every entry of a ZIP archive (its data from
//                                          OFFSET on, 65536 for a carrier file) into FOLDER with our reader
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

#include "bench_support.h"
#include "deflate_streams.h"
#include "zip_reader.h"

namespace fs = std::filesystem;

namespace {

// Regular files under root, in name order, until limit bytes are gathered.
void gather_files(const char* root, size_t limit, Bytes& out) {
  std::vector<fs::path> paths;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    if (it->is_regular_file(ec) && !it->is_symlink(ec)) paths.push_back(it->path());
  }
  std::sort(paths.begin(), paths.end());
  const size_t target = out.size() + limit;
  for (const fs::path& p : paths) {
    std::ifstream in(p, std::ios::binary);
    Bytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    out.insert(out.end(), b.begin(), b.begin() + long(std::min(b.size(), target - out.size())));
    if (out.size() >= target) break;
  }
}

Bytes mixed_data() {
  Bytes data;
  gather_files("/usr/include", 20u << 20, data);          // source text
  gather_files("/usr/lib/x86_64-linux-gnu", 20u << 20, data);  // programs and libraries
  std::mt19937 rng(1);
  for (int i = 0; i < (3 << 20); ++i) data.push_back(uint8_t(rng()));       // noise
  for (int i = 0; data.size() < (50u << 20); ++i)                           // runs and skewed bytes
    data.insert(data.end(), size_t(1 + rng() % 40), uint8_t(rng() % (i % 2 ? 5 : 256)));
  return data;
}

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
    for (int round = 0; round < 5; ++round) {
      auto start = std::chrono::steady_clock::now();
      z_stream z{};
      inflateInit2(&z, -15);
      z.next_in = const_cast<Bytef*>(packed.data());
      z.avail_in = uInt(packed.size());
      z.next_out = out.data();
      z.avail_out = uInt(out.size());
      const int r = inflate(&z, Z_FINISH);
      inflateEnd(&z);
      best_zlib = std::min(best_zlib, seconds_since(start));
      if (r != Z_STREAM_END || out != data) return std::fprintf(stderr, "zlib failed\n"), 1;

      std::fill(out.begin(), out.end(), 0);
      start = std::chrono::steady_clock::now();
      Inflater inflater;
      BufferIo io(packed, out.data());
      const InflateStatus s = inflater.inflate(io);
      best_ours = std::min(best_ours, seconds_since(start));
      if (s != InflateStatus::ok || io.written != data.size() || out != data)
        return std::fprintf(stderr, "our inflater failed: %s\n", inflate_status_text(s)), 1;
    }
    const double mb = double(data.size()) / 1e6;
    std::printf("level %d: %.1f MB -> %.1f MB   zlib %7.1f MB/s   ours %7.1f MB/s   time ratio ours/zlib %.3f\n",
                level, mb, double(packed.size()) / 1e6, mb / best_zlib, mb / best_ours, best_ours / best_zlib);
  }
  return 0;
}

}  // namespace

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
    std::printf("FAILED %s (method %u%s%s)\n", zip.entries[i].first.c_str(), item.method, zip.error ? ", " : "",
                zip.error ? (item.method == 8 ? inflate_status_text(zip.inflate_status) : "short read") : "");
  }
  const double t = seconds_since(start);
  std::printf("%zu entries, %d failed, %.1f MB in %.3f s (%.1f MB/s, CRC checked)\n", zip.entries.size(), failed,
              double(bytes) / 1e6, t, double(bytes) / 1e6 / t);
  return failed || zip.entries.empty() ? 1 : 0;
}

int main(int argc, char** argv) {
  if (argc == 1) return compare_with_zlib();
  if (argc == 3) return extract_archive(argv[1], 0, argv[2]);
  if (argc == 4) return extract_archive(argv[1], std::strtol(argv[2], nullptr, 10), argv[3]);
  std::fprintf(stderr, "usage: %s [ARCHIVE [OFFSET] FOLDER]\n", argv[0]);
  return 2;
}
