// The inflater against zlib, its output framing, and every format error on hand-made streams.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "deflate_streams.h"

namespace {

// Binary mode keeps every byte as stored; a file that cannot be opened yields an empty result.
Bytes read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Data sets with the shapes deflate meets: nothing, noise, skewed bytes, text, long runs, real files.
std::vector<std::pair<std::string, Bytes>> sample_data() {
  std::vector<std::pair<std::string, Bytes>> sets;
  sets.push_back({"empty", {}});
  sets.push_back({"one byte", {42}});
  sets.push_back({"random", random_data(70000, 1)});
  sets.push_back({"skewed", random_data(200000, 2, 7)});
  sets.push_back({"text", text_data(400000, 3)});
  Bytes runs;
  // Run lengths cycle from 1 to 300, past deflate's longest match of 258, so some runs need more
  // than one match.
  for (int i = 0; runs.size() < 150000; ++i) runs.insert(runs.end(), size_t(1 + i % 300), uint8_t(i * 7));
  sets.push_back({"runs", runs});
  // Long matches that fill the output half exactly at the end of a fast stretch.
  sets.push_back({"zeros 64 KiB", Bytes(65536, 0)});
  // Eight bytes short of 1 MiB, so the last 32768-byte window stays 8 bytes from full.
  sets.push_back({"zeros 1 MiB", Bytes(1048568, 0)});
  // The running test binary serves as real machine code; the cap below bounds the time spent on
  // it.
  Bytes program = read_file("/proc/self/exe");
  program.resize(std::min<size_t>(program.size(), 600000));
  sets.push_back({"program", program});
  return sets;
}

TEST(Inflate, MatchesZlibAtEveryLevelAndStrategy) {
  const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED};
  for (const auto& [name, data] : sample_data()) {
    for (int level = 0; level <= 9; ++level) {
      for (int strategy : strategies) {
        // Odd levels use zlib's largest memory level and even ones its smallest, whose small
        // symbol buffer cuts the data into many short blocks.
        const Bytes packed = zlib_deflate(data, level, strategy, level % 2 ? 9 : 1);
        Bytes out;
        ASSERT_EQ(our_inflate(packed, out), InflateStatus::ok) << name << " level " << level << " strategy " << strategy;
        ASSERT_TRUE(out == data) << name << " level " << level << " strategy " << strategy;
      }
    }
  }
}

TEST(Inflate, WritesWholeWindowsAndRefillsAtMost32K) {
  const Bytes data = text_data(300000, 9);
  const Bytes packed = zlib_deflate(data, 6);
  Inflater inflater;
  // Notes the size of each write before passing it on, so the framing can be checked as well as
  // the content.
  struct Checking : MemoryIo {
    using MemoryIo::MemoryIo;
    std::vector<size_t> sizes;
    bool write(const uint8_t* d, size_t n) override {
      sizes.push_back(n);
      return MemoryIo::write(d, n);
    }
  } io(packed);
  ASSERT_EQ(inflater.inflate(io), InflateStatus::ok);
  EXPECT_TRUE(io.output == data);
  // 300000 bytes make nine full windows and a tail of 5088, so ten writes are expected. The
  // remainder check below relies on the size not being a multiple of 32768.
  ASSERT_EQ(io.sizes.size(), (data.size() + 32767) / 32768);
  for (size_t i = 0; i + 1 < io.sizes.size(); ++i) EXPECT_EQ(io.sizes[i], 32768u);
  EXPECT_EQ(io.sizes.back(), data.size() % 32768);
  // The rounded-up quotient leaves no room for an extra refill once the input is used up.
  EXPECT_EQ(io.refills, (packed.size() + 32767) / 32768);
}

TEST(Inflate, FailingSinkStopsTheStream) {
  const Bytes data = random_data(100000, 5);
  const Bytes packed = zlib_deflate(data, 1);
  Inflater inflater;
  MemoryIo io(packed);
  // The first window of 32768 bytes fits; the second would bring the total to 65536 and is
  // refused.
  io.output_limit = 40000;
  EXPECT_EQ(inflater.inflate(io), InflateStatus::write_failed);
}

// Canonical Huffman codes for a set of lengths (RFC 1951, 3.2.2).
std::vector<uint32_t> canonical_codes(const std::vector<unsigned>& lens) {
  unsigned count[16] = {}, next[16] = {};
  for (unsigned l : lens) ++count[l];
  // Length 0 marks an unused symbol and must not push the first code upwards.
  count[0] = 0;
  // The first code of a length is the end of the previous length's codes, doubled. Lengths 1, 2, 2
  // give next[1] = 0 and next[2] = (0 + 1) * 2 = 2, hence the codes 0, 10 and 11.
  for (unsigned bits = 1, code = 0; bits < 16; ++bits) next[bits] = code = (code + count[bits - 1]) << 1;
  std::vector<uint32_t> codes(lens.size());
  for (size_t s = 0; s < lens.size(); ++s)
    if (lens[s]) codes[s] = next[lens[s]]++;
  return codes;
}

std::vector<unsigned> fixed_litlen_lengths() {
  std::vector<unsigned> l(288);
  // Symbols 286 and 287 stand for nothing in the data but take part in the code; without them the
  // codes would not fill the space, and the test for 286 could not write it.
  for (unsigned i = 0; i < 288; ++i) l[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
  return l;
}

// Starts a final block with the fixed codes. The members are initialised in the order they are
// declared, so lens has to stay above codes.
struct FixedBlock {
  BitWriter w;
  std::vector<unsigned> lens = fixed_litlen_lengths();
  std::vector<uint32_t> codes = canonical_codes(lens);
  FixedBlock() {
    w.bits(1, 1);
    w.bits(1, 2);
  }
  void symbol(unsigned s) { w.code(codes[s], lens[s]); }
  // Fixed distance codes are plain five-bit numbers, sent most significant bit first like other
  // Huffman codes.
  void distance_code(unsigned d) { w.code(d, 5); }
};

// A dynamic block header: the code-length code given by its 19 lengths, then the symbols that
// spell the literal/length and distance lengths (each a code-length symbol with its extra bits).
struct DynamicHeader {
  BitWriter w;
  // Must stay declared before cl_codes, which is computed from it once the constructor argument
  // has been moved in.
  std::vector<unsigned> cl_lens;
  std::vector<uint32_t> cl_codes;
  DynamicHeader(unsigned hlit, unsigned hdist, std::vector<unsigned> codelen_lengths, bool final = true)
      : cl_lens(std::move(codelen_lengths)), cl_codes(canonical_codes(cl_lens)) {
    // The format sends the code-length lengths in this order, while cl_lens is indexed by symbol.
    static const unsigned order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    w.bits(final, 1);
    w.bits(2, 2);
    w.bits(hlit - 257, 5);
    w.bits(hdist - 1, 5);
    w.bits(15, 4);  // all 19 code-length lengths follow
    for (unsigned i = 0; i < 19; ++i) w.bits(cl_lens[order[i]], 3);
  }
  // The symbol goes out as a Huffman code, its extra bits least significant first; a count of 0
  // writes none.
  void length(unsigned sym, unsigned extra = 0, unsigned extra_bits = 0) {
    w.code(cl_codes[sym], cl_lens[sym]);
    w.bits(extra, extra_bits);
  }
  void lengths(const std::vector<unsigned>& lens) {
    for (unsigned l : lens) length(l);
  }
};

// Code-length lengths 0..13 as 4-bit codes, 16, 17 and 18 as 5-bit codes (14/16 + 3/32 + 1/32 with 15).
std::vector<unsigned> runs_code() {
  std::vector<unsigned> l(19, 0);
  for (unsigned i = 0; i < 14; ++i) l[i] = 4;
  // Symbol 15 has a code just to fill the space. Symbol 14 has none, so a length of 14 cannot be
  // spelled with this set.
  l[15] = l[16] = l[17] = l[18] = 5;
  return l;
}

// Literal/length lengths with a handful of codes, everything else 0.
std::vector<unsigned> sparse(unsigned hlit, std::initializer_list<std::pair<unsigned, unsigned>> codes) {
  std::vector<unsigned> l(hlit, 0);
  for (auto [sym, len] : codes) l[sym] = len;
  return l;
}

// Hands over the output even after an error, so callers have to look at the status first.
InflateStatus run(const Bytes& stream, Bytes* out = nullptr) {
  Bytes o;
  const InflateStatus s = our_inflate(stream, o);
  if (out) *out = o;
  return s;
}

TEST(Inflate, DetectsEveryFormatError) {
  struct Case {
    const char* what;
    Bytes stream;
    InflateStatus expected;
  };
  std::vector<Case> cases;
  {
    BitWriter w;
    w.bits(1, 1);
    w.bits(3, 2);
    cases.push_back({"block type 3", w.bytes, InflateStatus::bad_block_type});
  }
  {
    BitWriter w;
    w.bits(1, 1);
    w.bits(0, 2);
    w.align();
    w.bits(5, 16);
    // The second field must be the complement of the first; this one is the complement of 6, not
    // of 5.
    w.bits(0xFFFF ^ 6, 16);
    cases.push_back({"stored NLEN", w.bytes, InflateStatus::bad_stored_length});
  }
  {
    // Nineteen one-bit codes where the space holds two.
    DynamicHeader h(257, 1, std::vector<unsigned>(19, 1));
    cases.push_back({"over-subscribed code-length code", h.w.bytes, InflateStatus::bad_code_lengths});
  }
  {
    std::vector<unsigned> cl(19, 0);
    // A single one-bit code uses half the space, which is an error for the code-length code.
    cl[1] = 1;
    DynamicHeader h(257, 1, cl);
    cases.push_back({"incomplete code-length code", h.w.bytes, InflateStatus::bad_code_lengths});
  }
  {
    DynamicHeader h(257, 1, runs_code());
    h.lengths(std::vector<unsigned>(257, 1));
    h.length(1);
    cases.push_back({"over-subscribed literal code", h.w.bytes, InflateStatus::bad_code_lengths});
  }
  {
    DynamicHeader h(257, 1, runs_code());
    // 1/4 + 1/2 leaves a quarter of the code space unused.
    h.lengths(sparse(257, {{65, 2}, {256, 1}}));
    h.length(1);
    cases.push_back({"incomplete literal code", h.w.bytes, InflateStatus::bad_code_lengths});
  }
  {
    DynamicHeader h(258, 2, runs_code());
    // 1/2 + 1/4 + 1/4 is complete, so the literal code passes and the distance code alone is at
    // fault.
    h.lengths(sparse(258, {{65, 1}, {256, 2}, {257, 2}}));
    h.lengths({2, 2});
    h.length(1);  // two 2-bit distance codes: half the code space unused
    cases.push_back({"incomplete distance code", h.w.bytes, InflateStatus::bad_code_lengths});
  }
  {
    DynamicHeader h(257, 1, runs_code());
    // Both one-bit codes are taken, so the code is complete, but symbol 256 is left with length 0.
    h.lengths(sparse(257, {{65, 1}, {66, 1}}));
    h.length(0);
    cases.push_back({"no end-of-block code", h.w.bytes, InflateStatus::bad_code_lengths});
  }
  {
    DynamicHeader h(257, 1, runs_code());
    // Symbol 16 repeats the previous length, and here it is the first.
    h.length(16, 0, 2);
    cases.push_back({"repeat with nothing before", h.w.bytes, InflateStatus::bad_length_run});
  }
  {
    DynamicHeader h(257, 1, runs_code());
    // Symbol 18 stands for 11 zeros plus its extra value: 11 + 127 = 138. The limit is the 257
    // literal and 1 distance lengths together, as a run may pass from one set into the other.
    h.length(18, 127, 7);  // 138 zeros
    h.length(18, 127, 7);  // 276 > 258
    cases.push_back({"zero run past the lengths", h.w.bytes, InflateStatus::bad_length_run});
  }
  {
    DynamicHeader h(257, 1, runs_code());
    h.lengths(std::vector<unsigned>(255, 8));
    h.length(16, 3, 2);  // six more: 261 > 258
    cases.push_back({"repeat run past the lengths", h.w.bytes, InflateStatus::bad_length_run});
  }
  {
    FixedBlock b;
    b.symbol('x');
    b.symbol(286);
    cases.push_back({"literal/length code 286", b.w.bytes, InflateStatus::bad_literal_code});
  }
  {
    FixedBlock b;
    b.symbol('x');
    b.symbol(257);
    // Five bits can express 30 and 31, but distances are defined for codes 0 to 29.
    b.distance_code(30);
    cases.push_back({"distance code 30", b.w.bytes, InflateStatus::bad_distance_code});
  }
  {
    FixedBlock b;
    b.symbol('x');
    b.symbol(257);
    b.distance_code(1);  // distance 2 after one byte
    b.symbol(256);
    cases.push_back({"distance before the start", b.w.bytes, InflateStatus::distance_too_far});
  }
  {
    FixedBlock b;
    b.symbol('x');
    // Header and 'x' take 11 bits, so five ones fill the second byte. No fixed code is that short,
    // and the input ends inside a symbol.
    b.w.fill_ones();
    cases.push_back({"no end of block", b.w.bytes, InflateStatus::truncated});
  }
  {
    const Bytes full = zlib_deflate(text_data(5000, 4), 9);
    cases.push_back({"cut dynamic stream", Bytes(full.begin(), full.begin() + 20), InflateStatus::truncated});
  }
  for (const Case& c : cases) EXPECT_EQ(run(c.stream), c.expected) << c.what;
}

TEST(Inflate, AcceptsTheSingleAndTheEmptyDistanceCode) {
  {
    DynamicHeader h(258, 1, runs_code());
    // The canonical codes are 0 for 'A', 10 for end of block and 11 for length 3. One literal and
    // a match of three at distance 1 make "AAAA". The lone distance code leaves half its space
    // unused, which is allowed here, unlike for the two codes in the error test.
    h.lengths(sparse(258, {{65, 1}, {256, 2}, {257, 2}}));
    h.length(1);  // one distance code of one bit
    h.w.code(0, 1);                            // 'A'
    h.w.code(canonical_codes(sparse(258, {{65, 1}, {256, 2}, {257, 2}}))[257], 2);  // length 3
    h.w.code(0, 1);                            // distance 1
    h.w.code(canonical_codes(sparse(258, {{65, 1}, {256, 2}, {257, 2}}))[256], 2);
    Bytes out;
    ASSERT_EQ(run(h.w.bytes, &out), InflateStatus::ok);
    EXPECT_EQ(std::string(out.begin(), out.end()), "AAAA");
  }
  {
    DynamicHeader h(257, 1, runs_code());
    h.lengths(sparse(257, {{65, 1}, {256, 1}}));
    h.length(0);  // no distance codes at all
    h.w.code(0, 1);
    h.w.code(0, 1);
    // 'A' has code 0 and end of block code 1. With no match in the block, the absent distance code
    // is never needed.
    h.w.code(1, 1);
    Bytes out;
    ASSERT_EQ(run(h.w.bytes, &out), InflateStatus::ok);
    EXPECT_EQ(std::string(out.begin(), out.end()), "AA");
  }
}

// A stored block of 32768 bytes, then matches of the farthest distance across many window turns.
TEST(Inflate, FarthestDistanceAcrossWindowFlushes) {
  const Bytes seed = random_data(32768, 11);
  BitWriter w;
  w.bits(0, 1);
  w.bits(0, 2);
  // A stored block's length fields start on a byte boundary. They take 32 bits, so the raw bytes
  // can be appended directly and the next block begins in a fresh byte.
  w.align();
  w.bits(32768, 16);
  w.bits(0xFFFF ^ 32768, 16);
  w.bytes.insert(w.bytes.end(), seed.begin(), seed.end());
  FixedBlock b;
  // Replaces the header the constructor wrote, since the stored block has to come first; the two
  // calls below write it again.
  b.w = w;
  b.w.bits(1, 1);
  b.w.bits(1, 2);
  for (int i = 0; i < 1000; ++i) {
    b.symbol(285);  // length 258
    b.distance_code(29);
    // Code 29 starts at 24577, and 24577 + 8191 = 32768, the whole window.
    b.w.bits(8191, 13);  // distance 32768
    // The literal makes each round 259 bytes, an odd number, so matches meet the window's end at
    // changing offsets.
    b.symbol(uint8_t(i));
  }
  b.symbol(256);
  Bytes expected = seed;
  for (int i = 0; i < 1000; ++i) {
    // Built byte by byte from the vector as it grows, independent of any window handling.
    for (int k = 0; k < 258; ++k) expected.push_back(expected[expected.size() - 32768]);
    expected.push_back(uint8_t(i));
  }
  Bytes out;
  ASSERT_EQ(run(b.w.bytes, &out), InflateStatus::ok);
  EXPECT_TRUE(out == expected);
}

TEST(Inflate, CorruptedStreamsNeverCrash) {
  const Bytes data = text_data(120000, 21);
  std::mt19937 rng(77);
  size_t agreed = 0, rejected = 0;
  for (int level : {1, 6, 9}) {
    for (int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED}) {
      const Bytes packed = zlib_deflate(data, level, strategy);
      for (int trial = 0; trial < 150; ++trial) {
        Bytes bad = packed;
        // Three kinds of damage in turn: one flipped bit, eight overwritten bytes among the first
        // 200, where the block header lies, and a cut at a random length that may be 0.
        const int kind = trial % 3;
        if (kind == 0) {
          bad[rng() % bad.size()] ^= uint8_t(1u << (rng() % 8));
        } else if (kind == 1) {
          for (int k = 0; k < 8; ++k) bad[rng() % std::min<size_t>(bad.size(), 200)] = uint8_t(rng());
        } else {
          bad.resize(rng() % bad.size());
        }
        Bytes ours, theirs;
        const bool ok = run(bad, &ours) == InflateStatus::ok;
        // The limit leaves room for four times the original, as damage can make the output longer.
        const bool zok = zlib_inflate(bad, theirs, data.size() * 4);
        if (!ok) ++rejected;
        if (ok && zok) {
          EXPECT_TRUE(ours == theirs);
          ++agreed;
        }
        // Both decoders must give the same verdict, not merely the same bytes when both accept.
        EXPECT_EQ(ok, zok) << "level " << level << " trial " << trial;
      }
    }
  }
  EXPECT_GT(rejected, 0u);
}

TEST(Inflate, RandomBytesNeverCrash) {
  std::mt19937 rng(5);
  size_t accepted = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    Bytes bad = random_data(1 + rng() % 3000, uint32_t(trial));
    // Bits 1 and 2 hold the block type: 2 sets type 1, fixed, on odd trials and 4 sets type 2,
    // dynamic, on even ones. The final-block bit stays random.
    bad[0] = uint8_t((bad[0] & ~6u) | (trial % 2 ? 2u : 4u));  // a fixed or a dynamic block first
    Bytes ours, theirs;
    if (run(bad, &ours) != InflateStatus::ok) continue;
    ++accepted;
    // One byte of room beyond our output lets a longer result from zlib show as a difference.
    if (zlib_inflate(bad, theirs, ours.size() + 1)) {
      EXPECT_TRUE(ours == theirs) << trial;
    }
  }
  // At least one stream must be rejected, or the trials would not have reached the error paths.
  EXPECT_LT(accepted, 3000u);
}

}  // namespace
