/*
 * Decompresses a DEFLATE stream, pulling input through one callback and handing output to another.
 * The main loop reads each block's header and runs its decoder; bits pass through a 64-bit buffer,
 * lowest first, and output collects in a sliding window that is written out half by half. Huffman
 * blocks look symbols up in prebuilt tables, switching between a fast loop and a bytewise path
 * near the buffer ends. Both paths share the bit buffer and positions, so each must leave them
 * exact when it hands over.
 */
#include "inflate.h"

#include <cassert>
#include <cstring>

namespace {

// A decoding table entry: bits 0-7 the bits to consume at this level, bits 8-11 the extra bits
// of a length or distance (or the index bits of a subtable), bits 12-15 the kind, bits 16-31 the
// value (literal byte, length or distance base, subtable offset).
constexpr uint32_t kLiteral = 0x8000, kSubtable = 0x4000, kEndOfBlock = 0x2000, kInvalid = 0x1000;

// Codes of up to 11 bits are resolved by one lookup, longer ones by a second in a subtable.
constexpr unsigned litlen_bits = 11;  // primary lookup width
constexpr unsigned dist_bits = 8;
constexpr unsigned max_code_len = 15;
// Every long code group gets a subtable of at most 2^(15 - primary bits) entries.
constexpr size_t litlen_table_size = (1u << litlen_bits) + 288 * (1u << (max_code_len - litlen_bits));
// 256 + 32 * 128 = 4352 entries.
constexpr size_t dist_table_size = (1u << dist_bits) + 32 * (1u << (max_code_len - dist_bits));
constexpr size_t codelen_table_size = 1u << 7;

// Length symbol 265 (base 11, one extra bit) with a 7-bit code becomes 11 << 16 | 1 << 8 | 7 =
// 0x000B0107.
constexpr uint32_t entry(uint32_t value, uint32_t kind, uint32_t extra, uint32_t len) {
  return value << 16 | kind | extra << 8 | len;
}

// Indexed by symbol - 257. Symbol 270 is index 13: base 23 with 2 extra bits, so lengths 23 to 26.
constexpr uint16_t length_base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t length_extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t dist_base[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t dist_extra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which a dynamic block sends the lengths of its code length code; those it leaves
// out at the end stay 0.
constexpr uint8_t codelen_order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

struct SymbolEntries {
  uint32_t litlen[288];
  uint32_t dist[32];
  uint32_t codelen[19];
};

// The bits to consume are left at 0 here, because build_table ORs in each code's length.
constexpr SymbolEntries make_symbol_entries() {
  SymbolEntries s{};
  for (uint32_t i = 0; i < 256; ++i) s.litlen[i] = entry(i, kLiteral, 0, 0);
  s.litlen[256] = entry(0, kEndOfBlock, 0, 0);
  for (uint32_t i = 0; i < 29; ++i) s.litlen[257 + i] = entry(length_base[i], 0, length_extra[i], 0);
  // These symbols have codes in the fixed tables but no meaning in the data, so meeting one is an
  // error.
  s.litlen[286] = s.litlen[287] = entry(0, kInvalid, 0, 0);
  for (uint32_t i = 0; i < 30; ++i) s.dist[i] = entry(dist_base[i], 0, dist_extra[i], 0);
  s.dist[30] = s.dist[31] = entry(0, kInvalid, 0, 0);
  for (uint32_t i = 0; i < 19; ++i) s.codelen[i] = entry(i, kLiteral, 0, 0);
  return s;
}
constexpr SymbolEntries symbol_entries = make_symbol_entries();

enum class Completeness { complete, distance };  // distance codes may hold one 1-bit code, or none

// Builds a decoding table for code lengths lens[0..n); false when no prefix code fits them.
bool build_table(const uint8_t* lens, unsigned n, const uint32_t* symbols, uint32_t* table, unsigned table_bits,
                 size_t table_size, Completeness rule) {
  unsigned count[max_code_len + 1] = {};
  for (unsigned s = 0; s < n; ++s) ++count[lens[s]];
  const unsigned used = n - count[0];
  count[0] = 0;
  unsigned max_len = 0;
  // left is the number of codes still free at each length: it doubles with every bit and loses the
  // codes used there. Lengths 1, 2, 2 give 1, then 0, a complete code; three codes of length 1
  // give -1.
  int left = 1;
  for (unsigned len = 1; len <= max_code_len; ++len) {
    left = (left << 1) - int(count[len]);
    if (left < 0) return false;  // over-subscribed
    if (count[len]) max_len = len;
  }
  const size_t primary = size_t(1) << table_bits;
  if (left > 0) {
    const bool allowed = rule == Completeness::distance && (used == 0 || (used == 1 && max_len == 1));
    if (!allowed) return false;
    // With a lone 1-bit code half of the table stays unassigned; these entries make the other bit
    // value an error instead of leaving an old table's contents.
    for (size_t i = 0; i < primary; ++i) table[i] = entry(0, kInvalid, 0, 1);
    if (used == 0) return true;
  }

  // Symbols sorted by length, then by value: the order of their canonical codes.
  unsigned offset[max_code_len + 2] = {};
  for (unsigned len = 1; len <= max_code_len; ++len) offset[len + 1] = offset[len] + count[len];
  uint16_t sorted[288];
  for (unsigned s = 0; s < n; ++s)
    if (lens[s]) sorted[offset[lens[s]]++] = uint16_t(s);
  // Each offset has moved on to the end of its length's run by now, so the last one is the number
  // of used symbols.
  const unsigned total = offset[max_code_len];

  unsigned code = 0;  // canonical code of the current symbol, most significant bit first
  // sorted[0] exists: with no symbol used, left would still be positive and the function would
  // have returned above.
  unsigned len = lens[sorted[0]];
  unsigned prev_len = len;
  size_t next_sub = primary;
  unsigned cur_prefix = ~0u, sub_bits = 0;
  size_t sub_start = 0;
  unsigned remaining[max_code_len + 1];
  std::memcpy(remaining, count, sizeof remaining);
  for (unsigned i = 0; i < total; ++i) {
    const unsigned sym = sorted[i];
    len = lens[sym];
    // Going to a longer length appends zero bits. Lengths 1, 2, 2 produce the codes 0, 10, 11.
    code <<= len - prev_len;
    prev_len = len;
    unsigned rev = 0;
    // Codes arrive with their most significant bit first, while the bit buffer holds the first bit
    // at position 0, so the index is the code reversed: 110 becomes 011.
    for (unsigned b = 0; b < len; ++b) rev |= ((code >> b) & 1u) << (len - 1 - b);
    const uint32_t base = symbols[sym];
    if (len <= table_bits) {
      // The bits above a short code belong to whatever follows, so each index that ends in rev
      // gets the entry: a 2-bit code with rev 1 fills 1, 5, 9 and so on.
      for (size_t at = rev; at < primary; at += size_t(1) << len) table[at] = base | len;
    } else {
      const unsigned prefix = rev & ((1u << table_bits) - 1);
      // Canonical order keeps codes with the same first table_bits bits next to each other, so one
      // open subtable at a time is enough.
      if (prefix != cur_prefix) {
        cur_prefix = prefix;
        sub_bits = len - table_bits;
        int room = 1 << sub_bits;
        // Widens the subtable until the codes still to come fill it. With 11 primary bits, one
        // 12-bit code and two 13-bit codes left, room goes 2, 1, then 2 at the next width, and the
        // subtable gets 2 bits, or 4 entries.
        while (sub_bits + table_bits < max_len) {
          room -= int(remaining[sub_bits + table_bits]);
          if (room <= 0) break;
          ++sub_bits;
          room <<= 1;
        }
        sub_start = next_sub;
        next_sub += size_t(1) << sub_bits;
        assert(next_sub <= table_size);
        // This entry consumes the primary bits; the subtable's entries consume only the remaining
        // bits of the code.
        table[prefix] = entry(uint32_t(sub_start), kSubtable, sub_bits, table_bits);
      }
      const unsigned low = rev >> table_bits, low_len = len - table_bits;
      for (size_t at = low; at < (size_t(1) << sub_bits); at += size_t(1) << low_len)
        table[sub_start + at] = base | low_len;
    }
    // Lowered only after the subtable was sized, because that count must include the current
    // symbol.
    --remaining[len];
    ++code;
  }
  (void)table_size;
  return true;
}

struct FixedTables {
  uint32_t litlen[litlen_table_size];
  uint32_t dist[dist_table_size];
  FixedTables() {
    uint8_t lens[288];
    // The format's fixed lengths. Symbols 286 and 287 are included because the code is complete
    // only with them, and build_table refuses an incomplete one.
    for (unsigned i = 0; i < 288; ++i) lens[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
    build_table(lens, 288, symbol_entries.litlen, litlen, litlen_bits, litlen_table_size, Completeness::complete);
    uint8_t dlens[32];
    std::memset(dlens, 5, sizeof dlens);
    build_table(dlens, 32, symbol_entries.dist, dist, dist_bits, dist_table_size, Completeness::complete);
  }
};

const FixedTables& fixed_tables() {
  // Built once, when the first fixed block is met, and shared by all inflaters.
  static const FixedTables tables;
  return tables;
}

inline uint64_t load64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, 8);
  return v;  // little-endian host
}
inline void store64(uint8_t* p, uint64_t v) { std::memcpy(p, &v, 8); }

// n must stay below 64, as a shift by the full width is undefined.
inline uint64_t low_bits(uint64_t v, unsigned n) { return v & ((uint64_t(1) << n) - 1); }

// Bytes of padding (1 bits) after the end of the data beyond which the stream counts as truncated.
constexpr unsigned max_padding = 16;

}  // namespace

// The window holds 32768 bytes of history below 32768 bytes of output; when the output half is
// full it is written out and moved down to become the history. The slack lets matches be copied
// eight bytes at a time.
struct Inflater::State {
  static constexpr size_t window_end = 2 * block_size;
  // A match of 258 bytes copied in eights writes 264, so the last store can end 6 bytes past
  // window_end.
  static constexpr size_t slack = 320;

  uint8_t input_buffer[block_size + 8];
  size_t input_pos = 0, input_len = 0;
  bool input_ended = false;
  unsigned padding = 0;
  uint8_t window[window_end + slack];
  size_t window_pos = block_size;
  // Starts at the output half, so a distance reaching before the first byte of the stream is
  // refused; after the first flush the whole lower half is valid.
  size_t history_start = block_size;  // lowest window index holding written data
  uint64_t bit_buffer = 0;
  unsigned bit_count = 0;
  InflateIo* io = nullptr;
  InflateStatus status = InflateStatus::ok;
  uint32_t litlen[litlen_table_size];
  uint32_t dist[dist_table_size];
  uint32_t codelen[codelen_table_size];

  bool fail(InflateStatus s) {
    // The first error is kept, so a later failure cannot hide the cause. The result is false so
    // that callers can return it directly.
    if (status == InflateStatus::ok) status = s;
    return false;
  }

  bool next_byte(uint8_t& byte) {
    if (input_pos == input_len && !input_ended) {
      const long got = io->refill(input_buffer, block_size);
      if (got < 0) return fail(InflateStatus::read_failed);
      input_pos = 0;
      input_len = size_t(got);
      // A refill of 0 bytes is final: io is not asked again for this stream.
      input_ended = got == 0;
    }
    if (input_pos < input_len) {
      byte = input_buffer[input_pos++];
      return true;
    }
    // Lookups ask for 15 bits even when the last code is shorter, so a valid stream may need a few
    // bytes beyond its end. The limit stops a truncated one from decoding padding forever.
    if (++padding > max_padding) return fail(InflateStatus::truncated);
    byte = 0xFF;
    return true;
  }

  bool need(unsigned n) {
    while (bit_count < n) {
      uint8_t b;
      if (!next_byte(b)) return false;
      // Relies on the bits above bit_count being 0, since new bytes are ORed in. Whole bytes are
      // added, so up to 7 bits more than asked for may be held.
      bit_buffer |= uint64_t(b) << bit_count;
      bit_count += 8;
    }
    return true;
  }

  // The caller must have made n bits available with need; nothing is checked here, and bit_count
  // would wrap below 0.
  uint32_t take(unsigned n) {
    const uint32_t v = uint32_t(low_bits(bit_buffer, n));
    bit_buffer >>= n;
    bit_count -= n;
    return v;
  }

  bool flush_window() {
    if (!io->write(window + block_size, block_size)) return fail(InflateStatus::write_failed);
    std::memcpy(window, window + block_size, block_size);
    window_pos = block_size;
    history_start = 0;
    return true;
  }

  // The fast loop may leave the output half exactly full: the flush comes before the next byte.
  bool put(uint8_t byte) {
    if (window_pos == window_end && !flush_window()) return false;
    window[window_pos++] = byte;
    return true;
  }

  // Looks up one symbol at a time, pulling input byte by byte (near buffer ends only).
  bool decode_slow(const uint32_t* table, unsigned table_bits, uint32_t& e) {
    // 15 bits cover the longest code, so the subtable step needs no second request.
    if (!need(max_code_len)) return false;
    e = table[low_bits(bit_buffer, table_bits)];
    if (e & kSubtable) {
      take(table_bits);
      e = table[(e >> 16) + low_bits(bit_buffer, (e >> 8) & 15)];
    }
    take(e & 0xFF);
    return true;
  }

  bool copy_match_slow(unsigned length, unsigned distance) {
    if (distance > window_pos - history_start) return fail(InflateStatus::distance_too_far);
    // Going byte by byte lets a match read what it has just written: after "ab", distance 2 and
    // length 5 add "ababa". A flush inside put moves window_pos and the data by the same amount,
    // so the distance stays right.
    while (length--)
      if (!put(window[window_pos - distance])) return false;
    return true;
  }

  bool stored_block();
  bool dynamic_tables();
  bool huffman_block(const uint32_t* lt, const uint32_t* dt);
  int fast_loop(const uint32_t* lt, const uint32_t* dt);
};

bool Inflater::State::stored_block() {
  // Stored data starts on a byte boundary. The buffer is filled in whole bytes, so bit_count & 7
  // is what is left of the current one.
  take(bit_count & 7);
  if (!need(32)) return false;
  // The two initializers run from left to right, so len gets the first 16 bits. A len of 0x0005
  // must be followed by 0xFFFA.
  const uint32_t len = take(16), nlen = take(16);
  if ((len ^ 0xFFFF) != nlen) return fail(InflateStatus::bad_stored_length);
  uint32_t left = len;
  // These bytes were read ahead and come before those in input_buffer, so they must go out first.
  while (left && bit_count) {  // whole bytes still in the bit buffer
    if (!put(uint8_t(take(8)))) return false;
    --left;
  }
  while (left) {
    if (input_pos == input_len) {
      uint8_t b;
      if (!next_byte(b) || !put(b)) return false;
      --left;
      continue;
    }
    size_t n = input_len - input_pos;
    if (n > left) n = left;
    // If the fast loop left the window exactly full, n becomes 0 here; the flush below makes room
    // and the next round copies.
    if (n > window_end - window_pos) n = window_end - window_pos;
    std::memcpy(window + window_pos, input_buffer + input_pos, n);
    input_pos += n;
    window_pos += n;
    left -= uint32_t(n);
    if (window_pos == window_end && !flush_window()) return false;
  }
  return true;
}

bool Inflater::State::dynamic_tables() {
  if (!need(14)) return false;
  // The largest values are 288 and 32, which together just fit lens.
  const unsigned hlit = take(5) + 257, hdist = take(5) + 1, hclen = take(4) + 4;
  uint8_t lens[288 + 32] = {};
  for (unsigned i = 0; i < hclen; ++i) {
    if (!need(3)) return false;
    lens[codelen_order[i]] = uint8_t(take(3));
  }
  if (!build_table(lens, 19, symbol_entries.codelen, codelen, 7, codelen_table_size, Completeness::complete))
    return fail(InflateStatus::bad_code_lengths);
  // The array is used again for the real code lengths, so the 19 lengths of the helper code are
  // cleared.
  std::memset(lens, 0, 19);
  const unsigned total = hlit + hdist;
  // Literal and distance lengths form one sequence, so a run may cross from the first set into the
  // second; they are split only when the tables are built.
  for (unsigned i = 0; i < total;) {
    uint32_t e;
    if (!decode_slow(codelen, 7, e)) return false;
    const unsigned sym = e >> 16;
    if (sym < 16) {
      lens[i++] = uint8_t(sym);
      continue;
    }
    unsigned repeat;
    uint8_t value = 0;
    if (sym == 16) {
      if (i == 0) return fail(InflateStatus::bad_length_run);  // nothing to repeat
      if (!need(2)) return false;
      repeat = 3 + take(2);
      value = lens[i - 1];
    } else if (sym == 17) {
      if (!need(3)) return false;
      repeat = 3 + take(3);
    } else {
      if (!need(7)) return false;
      repeat = 11 + take(7);
    }
    // Checked before the memset, which would otherwise write past the lengths this block announced
    // and could leave the array.
    if (i + repeat > total) return fail(InflateStatus::bad_length_run);
    std::memset(lens + i, value, repeat);
    i += repeat;
  }
  // Without a code for symbol 256 the block could never end.
  if (lens[256] == 0) return fail(InflateStatus::bad_code_lengths);  // no end-of-block code
  if (!build_table(lens, hlit, symbol_entries.litlen, litlen, litlen_bits, litlen_table_size,
                   Completeness::complete) ||
      !build_table(lens + hlit, hdist, symbol_entries.dist, dist, dist_bits, dist_table_size,
                   Completeness::distance))
    return fail(InflateStatus::bad_code_lengths);
  return true;
}

// Decodes while at least 8 input bytes and room for a longest match remain. Returns 1 at the end
// of the block, 0 when the slow path must take over, -1 on an error.
int Inflater::State::fast_loop(const uint32_t* lt, const uint32_t* dt) {
  // The shared state is copied to locals for the loop and written back after it, so every exit has
  // to go through the end of the function, hence break instead of return.
  uint64_t bb = bit_buffer;
  unsigned bc = bit_count;
  const uint8_t* in = input_buffer + input_pos;
  // The caller guarantees at least 8 input bytes; with fewer this pointer would lie before the
  // buffer.
  const uint8_t* const in_end = input_buffer + input_len - 8;
  uint8_t* out = window + window_pos;
  uint8_t* const out_end = window + window_end - 258;
  const uint8_t* const history = window + history_start;
  int result = 0;
  constexpr uint64_t lmask = (1u << litlen_bits) - 1, dmask = (1u << dist_bits) - 1;

  while (in <= in_end && out <= out_end) {
    // At least 56 bits: a length with its extra bits and a distance with its extra bits need 48.
    bb |= load64(in) << bc;
    in += (63 - bc) >> 3;
    // The count rises by the whole bytes just added: with bc = 20, in moves on by 43 >> 3 = 5
    // bytes and 20 | 56 = 60. Bits of bb above bc may already hold part of the next byte, and the
    // next refill ORs the same values over them.
    bc |= 56;

    uint32_t e = lt[bb & lmask];
    if (e & kSubtable) {
      bb >>= litlen_bits;
      bc -= litlen_bits;
      e = lt[(e >> 16) + low_bits(bb, (e >> 8) & 15)];
    }
    bb >>= e & 0xFF;
    bc -= e & 0xFF;
    if (e & kLiteral) {
      *out++ = uint8_t(e >> 16);
      // Up to two more literals from the same refill (each takes at most 11 bits of the 41 left).
      e = lt[bb & lmask];
      // Nothing of this symbol has been consumed yet, so the next round looks it up again after a
      // refill.
      if (!(e & kLiteral)) continue;
      bb >>= e & 0xFF;
      bc -= e & 0xFF;
      *out++ = uint8_t(e >> 16);
      e = lt[bb & lmask];
      if (!(e & kLiteral)) continue;
      bb >>= e & 0xFF;
      bc -= e & 0xFF;
      *out++ = uint8_t(e >> 16);
      continue;
    }
    if (e & (kEndOfBlock | kInvalid)) {
      if (e & kInvalid) {
        fail(InflateStatus::bad_literal_code);
        result = -1;
      } else {
        result = 1;
      }
      break;
    }
    unsigned extra = (e >> 8) & 15;
    const unsigned length = (e >> 16) + unsigned(low_bits(bb, extra));
    bb >>= extra;
    bc -= extra;

    e = dt[bb & dmask];
    if (e & kSubtable) {
      bb >>= dist_bits;
      bc -= dist_bits;
      e = dt[(e >> 16) + low_bits(bb, (e >> 8) & 15)];
    }
    bb >>= e & 0xFF;
    bc -= e & 0xFF;
    if (e & kInvalid) {
      fail(InflateStatus::bad_distance_code);
      result = -1;
      break;
    }
    extra = (e >> 8) & 15;
    const unsigned distance = (e >> 16) + unsigned(low_bits(bb, extra));
    bb >>= extra;
    bc -= extra;
    // out - history is the number of bytes that can be referred to.
    if (distance > size_t(out - history)) {
      fail(InflateStatus::distance_too_far);
      result = -1;
      break;
    }

    const uint8_t* src = out - distance;
    uint8_t* const end = out + length;
    // With a distance of 8 or more, the eight source bytes are all written before they are loaded,
    // even when the match overlaps its own output.
    if (distance >= 8) {
      do {
        store64(out, load64(src));
        out += 8;
        src += 8;
      } while (out < end);
    } else if (distance == 1) {
      // The multiplication copies one byte into all eight: 0x41 becomes 0x4141414141414141.
      const uint64_t pattern = 0x0101010101010101ull * *src;
      do {
        store64(out, pattern);
        out += 8;
      } while (out < end);
    } else {
      // For distances 2 to 7 an eight-byte load would include bytes not yet written.
      do *out++ = *src++;
      while (out < end);
    }
    // The copy may have run past the match; out goes back to its true end and later output covers
    // the surplus.
    out = end;
  }
  // Clears the read-ahead bits above bc, since need ORs new bytes into that place. Those bytes are
  // not lost: in has not moved past them.
  bit_buffer = bb & ((uint64_t(1) << bc) - 1);
  bit_count = bc;
  input_pos = size_t(in - input_buffer);
  window_pos = size_t(out - window);
  return result;
}

bool Inflater::State::huffman_block(const uint32_t* lt, const uint32_t* dt) {
  for (;;) {
    // The slow path decodes one symbol and returns to this test, so the fast loop resumes once
    // next_byte has refilled the input or put has flushed the window.
    if (input_len - input_pos >= 8 && window_pos <= window_end - 258) {
      const int r = fast_loop(lt, dt);
      if (r != 0) return r > 0;
    }
    uint32_t e;
    if (!decode_slow(lt, litlen_bits, e)) return false;
    if (e & kLiteral) {
      if (!put(uint8_t(e >> 16))) return false;
      continue;
    }
    if (e & kEndOfBlock) return true;
    if (e & kInvalid) return fail(InflateStatus::bad_literal_code);
    unsigned extra = (e >> 8) & 15;
    // decode_slow secured only the bits of the code, so extra bits are asked for separately, for
    // the length here and for the distance below.
    if (!need(extra)) return false;
    const unsigned length = (e >> 16) + take(extra);
    if (!decode_slow(dt, dist_bits, e)) return false;
    if (e & kInvalid) return fail(InflateStatus::bad_distance_code);
    extra = (e >> 8) & 15;
    if (!need(extra)) return false;
    const unsigned distance = (e >> 16) + take(extra);
    if (!copy_match_slow(length, distance)) return false;
  }
}

Inflater::Inflater() : state(std::make_unique<State>()) {}
Inflater::~Inflater() = default;

InflateStatus Inflater::inflate(InflateIo& io) {
  State& s = *state;
  s.io = &io;
  // Everything but the tables is reset, so one Inflater can serve several streams in turn; a
  // dynamic block rebuilds its tables before it uses them.
  s.input_pos = s.input_len = 0;
  s.input_ended = false;
  s.padding = 0;
  s.window_pos = s.history_start = block_size;
  s.bit_buffer = 0;
  s.bit_count = 0;
  s.status = InflateStatus::ok;
  for (bool final = false; !final;) {
    if (!s.need(3)) return s.status;
    // Each block starts with a bit marking the last one, followed by two bits for the type.
    final = s.take(1);
    const uint32_t type = s.take(2);
    bool ok;
    if (type == 0) {
      ok = s.stored_block();
    } else if (type == 1) {
      const FixedTables& f = fixed_tables();
      ok = s.huffman_block(f.litlen, f.dist);
    } else if (type == 2) {
      ok = s.dynamic_tables() && s.huffman_block(s.litlen, s.dist);
    } else {
      ok = s.fail(InflateStatus::bad_block_type);
    }
    if (!ok) return s.status;
  }
  // The 1 bits after the end serve lookahead only: a stream that consumed them is cut short.
  if (s.padding * 8 > s.bit_count) return InflateStatus::truncated;
  // Writes what the last flush left, up to a completely full half. Empty output causes no write
  // call.
  if (s.window_pos > block_size && !io.write(s.window + block_size, s.window_pos - block_size))
    return InflateStatus::write_failed;
  return InflateStatus::ok;
}

const char* inflate_status_text(InflateStatus status) {
  switch (status) {
    case InflateStatus::ok: return "ok";
    case InflateStatus::bad_block_type: return "invalid block type";
    case InflateStatus::bad_stored_length: return "stored block length mismatch";
    case InflateStatus::bad_code_lengths: return "invalid code lengths";
    case InflateStatus::bad_length_run: return "repeated code lengths run past the end";
    case InflateStatus::bad_literal_code: return "invalid literal/length code";
    case InflateStatus::bad_distance_code: return "invalid distance code";
    case InflateStatus::distance_too_far: return "distance beyond the data written";
    case InflateStatus::truncated: return "data end too early";
    case InflateStatus::read_failed: return "read failed";
    case InflateStatus::write_failed: return "write failed";
  }
  return "?";
}
