// Helpers for the inflater tests: zlib as the reference coder, memory input and output, and a
// bit writer for hand-made streams.
#pragma once
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "inflate.h"

using Bytes = std::vector<uint8_t>;

// Raw deflate data of input, as zlib writes them at this level and strategy.
inline Bytes zlib_deflate(const Bytes& input, int level, int strategy = Z_DEFAULT_STRATEGY, int mem_level = 8) {
  z_stream z{};
  deflateInit2(&z, level, Z_DEFLATED, -15, mem_level, strategy);
  Bytes out(deflateBound(&z, uLong(input.size())) + 64);
  z.next_in = const_cast<Bytef*>(input.data());
  z.avail_in = uInt(input.size());
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// zlib's raw inflate of data; false when zlib rejects them.
inline bool zlib_inflate(const Bytes& data, Bytes& out, size_t limit) {
  z_stream z{};
  inflateInit2(&z, -15);
  out.assign(limit, 0);
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = uInt(data.size());
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  const int r = inflate(&z, Z_FINISH);
  out.resize(z.total_out);
  inflateEnd(&z);
  return r == Z_STREAM_END;
}

// Input in refills of at most 32768 bytes, output collected; counts the calls.
struct MemoryIo : InflateIo {
  const Bytes& input;
  size_t pos = 0;
  Bytes output;
  size_t refills = 0, writes = 0;
  size_t output_limit = SIZE_MAX;
  explicit MemoryIo(const Bytes& in) : input(in) {}
  long refill(uint8_t* buffer, size_t capacity) override {
    ++refills;
    const size_t n = std::min(capacity, input.size() - pos);
    std::copy(input.begin() + long(pos), input.begin() + long(pos + n), buffer);
    pos += n;
    return long(n);
  }
  bool write(const uint8_t* data, size_t length) override {
    ++writes;
    if (output.size() + length > output_limit) return false;
    output.insert(output.end(), data, data + length);
    return true;
  }
};

inline InflateStatus our_inflate(const Bytes& data, Bytes& out) {
  Inflater inflater;
  MemoryIo io(data);
  const InflateStatus s = inflater.inflate(io);
  out = std::move(io.output);
  return s;
}

// Writes bits least significant first, as deflate packs them.
struct BitWriter {
  Bytes bytes;
  unsigned used = 0;  // bits used in the last byte
  void bits(uint32_t value, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
      if (used == 0) bytes.push_back(0);
      bytes.back() |= uint8_t(((value >> i) & 1) << used);
      used = (used + 1) & 7;
    }
  }
  // A Huffman code, most significant bit first.
  void code(uint32_t value, unsigned length) {
    for (unsigned i = length; i-- > 0;) bits((value >> i) & 1, 1);
  }
  void align() { used = 0; }
  void fill_ones() {
    while (used) bits(1, 1);
  }
};

// Text-like data: words from a small vocabulary, with numbers and line breaks.
inline Bytes text_data(size_t size, uint32_t seed) {
  static const char* words[] = {"draughts", "king", "man", "capture", "the", "of", "board", "square",
                                "white", "black", "move", "promotion", "majority", "rule", "and", "game"};
  std::mt19937 rng(seed);
  std::string s;
  while (s.size() < size) {
    s += words[rng() % 16];
    s += rng() % 9 == 0 ? "\r\n" : " ";
    if (rng() % 13 == 0) s += std::to_string(rng() % 1000);
  }
  s.resize(size);
  return Bytes(s.begin(), s.end());
}

inline Bytes random_data(size_t size, uint32_t seed, unsigned alphabet = 256) {
  std::mt19937 rng(seed);
  Bytes b(size);
  for (auto& c : b) c = uint8_t(rng() % alphabet);
  return b;
}
