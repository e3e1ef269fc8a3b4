// The inflater against zlib on the same raw deflate data: both decode them alike or both refuse.
#include <zlib.h>

#include <algorithm>

#include "fuzz_sandbox.h"
#include "inflate.h"

namespace {

constexpr size_t limit = 1u << 20;  // output beyond this is not compared

struct Io : InflateIo {
  const uint8_t* data;
  size_t size, pos = 0;
  std::vector<uint8_t> out;
  Io(const uint8_t* d, size_t s) : data(d), size(s) {}
  long refill(uint8_t* buffer, size_t capacity) override {
    const size_t n = std::min(capacity, size - pos);
    std::copy(data + pos, data + pos + n, buffer);
    pos += n;
    return long(n);
  }
  bool write(const uint8_t* d, size_t length) override {
    if (out.size() + length > limit) return false;
    out.insert(out.end(), d, d + length);
    return true;
  }
};

// zlib's verdict: 1 a whole stream, 0 malformed data, -1 cut short or past the limit (where the
// inflater's reading of 1 bits past the end may still finish a stream).
int zlib_verdict(const uint8_t* data, size_t size, std::vector<uint8_t>& out) {
  z_stream z{};
  inflateInit2(&z, -15);
  out.assign(limit, 0);
  z.next_in = const_cast<Bytef*>(data);
  z.avail_in = uInt(size);
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  const int r = inflate(&z, Z_FINISH);
  out.resize(z.total_out);
  inflateEnd(&z);
  if (r == Z_STREAM_END) return 1;
  return r == Z_DATA_ERROR ? 0 : -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Inflater inflater;  // one for every input, as the reader keeps one per archive
  Io io(data, size);
  const InflateStatus ours = inflater.inflate(io);
  std::vector<uint8_t> reference;
  const int zlib = zlib_verdict(data, size, reference);
  if (zlib < 0 || ours == InflateStatus::write_failed) return 0;  // beyond what is compared
  if (zlib == 1) {
    FUZZ_CHECK(ours == InflateStatus::ok);
    FUZZ_CHECK(io.out == reference);
  } else {
    FUZZ_CHECK(ours != InflateStatus::ok);
  }
  return 0;
}
