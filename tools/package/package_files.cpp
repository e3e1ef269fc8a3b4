/*
 * Provides the raw material of an installation package: whole-file reading and writing, the entry
 * records of a ZIP archive, a logo drawn from ellipses with its PNG encoding, and the settings
 * value for one entry. Control starts with bytes in memory: read_zip_records finds the end record,
 * walks the central directory and checks each entry's local header, and the resulting ZipRecord is
 * what files_value formats. draw_logo fills the colours and alpha that encode_png interleaves. The
 * functions share no state, and failures of ZIP reading and file writing are reported through a
 * bool.
 */
#include "package_files.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "zip_reader.h"

namespace {

// Reads n bytes as a little-endian number, highest byte first: bytes 34 12 with n = 2 give 0x1234.
// There is no bounds check, so the caller must know that at + n lies within the buffer.
uint32_t le(const std::vector<uint8_t>& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n; i-- > 0;) v = v << 8 | b[at + size_t(i)];
  return v;
}

void put_be32(std::vector<uint8_t>& b, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(uint8_t(v >> s));
}

void png_chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
  put_be32(png, uint32_t(data.size()));
  // The CRC covers the type and the data but not the length, so those two are joined before it is
  // computed.
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  put_be32(png, crc32_of(body.data(), body.size()));
}

}  // namespace

// A file that cannot be opened gives an empty vector, the same result as an empty file.
std::vector<uint8_t> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool write_file(const std::string& path, const std::vector<uint8_t>& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  // Flushing before the test brings errors from buffered bytes into the result.
  return bool(out.flush());
}

bool write_file(const std::string& path, const std::string& text) {
  return write_file(path, std::vector<uint8_t>(text.begin(), text.end()));
}

bool read_zip_records(const std::vector<uint8_t>& zip, std::vector<ZipRecord>& records) {
  if (zip.size() < 22) return false;
  // The end record is 22 bytes plus a comment of up to 65535, so the search runs backwards from
  // the last place it could start. With a 10-byte comment it matches after ten steps.
  size_t eocd = zip.size() - 22;
  while (le(zip, eocd, 4) != 0x06054B50) {
    if (eocd == 0 || zip.size() - eocd > 22 + 65535) return false;
    --eocd;
  }
  const uint32_t count = le(zip, eocd + 10, 2);
  size_t at = le(zip, eocd + 16, 4);
  records.clear();
  for (uint32_t i = 0; i < count; ++i) {
    // The fixed 46 bytes are checked before any field is read. A failure here or below returns
    // with the earlier entries still in records.
    if (at + 46 > zip.size() || le(zip, at, 4) != 0x02014B50) return false;
    ZipRecord r;
    r.method = uint16_t(le(zip, at + 10, 2));
    // Date goes in the high half and time in the low half, though the time comes first in the
    // header.
    r.dos_datetime = le(zip, at + 14, 2) << 16 | le(zip, at + 12, 2);
    r.crc = le(zip, at + 16, 4);
    r.compressed_size = le(zip, at + 20, 4);
    r.size = le(zip, at + 24, 4);
    const uint32_t n = le(zip, at + 28, 2), x = le(zip, at + 30, 2), c = le(zip, at + 32, 2);
    r.attributes = le(zip, at + 38, 4) & 0xFF;
    r.header_offset = le(zip, at + 42, 4);
    if (at + 46 + n > zip.size()) return false;
    r.name.assign(zip.begin() + long(at + 46), zip.begin() + long(at + 46 + n));
    const size_t h = r.header_offset;
    if (h + 30 > zip.size() || le(zip, h, 4) != 0x04034B50) return false;
    // The local header has its own name and extra lengths, which may differ from the central ones.
    // An 8-byte name without extra data gives 38, the distance from the header to the entry's
    // data.
    r.header_length = 30 + le(zip, h + 26, 2) + le(zip, h + 28, 2);
    records.push_back(r);
    at += 46 + n + x + c;
  }
  return true;
}

RgbImage draw_logo(int size, std::vector<uint8_t>* alpha) {
  RgbImage img(size, size);
  if (alpha) alpha->assign(size_t(size) * size, 0);
  // The shapes are laid out on a 64-unit grid around the middle of the picture. Size 64 gives c =
  // 31.5 and unit = 1; size 128 doubles unit.
  const double c = (size - 1) / 2.0, unit = size / 64.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double dx = (x - c) / unit, dy = (y - c) / unit;
      // The factor 1.6 flattens circles into ellipses: radius 30 reaches 30 units sideways but
      // 18.75 up or down. The top is centred 4 units above the middle and the side 4 below.
      const double top = std::hypot(dx, (dy + 4) * 1.6), side = std::hypot(dx, (dy - 4) * 1.6);
      uint8_t* p = img.at(x, y);
      uint8_t rgb[3] = {0, 0, 128}, a = 0;
      if (side < 30 && dy > -4) rgb[0] = 150, rgb[1] = 140, rgb[2] = 120, a = 255;  // the man's edge
      if (top < 30) {
        rgb[0] = 245, rgb[1] = 240, rgb[2] = 225, a = 255;
        if ((top > 21 && top < 24) || top < 8) rgb[0] = 200, rgb[1] = 160, rgb[2] = 40;  // crown rings
      }
      p[0] = rgb[0], p[1] = rgb[1], p[2] = rgb[2];
      if (alpha) (*alpha)[size_t(y) * size + x] = a;
    }
  return img;
}

// A PNG in stored deflate blocks: small pictures need no compression.
std::vector<uint8_t> encode_png(const RgbImage& image, const std::vector<uint8_t>& alpha) {
  std::vector<uint8_t> raw;
  for (int y = 0; y < image.height; ++y) {
    // Each row starts with a filter byte; 0 means the pixels are stored unfiltered.
    raw.push_back(0);
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.at(x, y);
      raw.insert(raw.end(), {p[0], p[1], p[2], alpha[size_t(y) * image.width + x]});
    }
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  // A stored block holds at most 65535 bytes. A 256 x 256 picture has 262400 raw bytes and needs
  // five blocks, while empty input still gets one final block through the at == 0 test.
  for (size_t at = 0; at < raw.size() || at == 0;) {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    const bool last = at + n == raw.size();
    z.insert(z.end(), {uint8_t(last), uint8_t(n), uint8_t(n >> 8), uint8_t(~n), uint8_t(~n >> 8)});
    z.insert(z.end(), raw.begin() + long(at), raw.begin() + long(at + n));
    at += n;
    if (last) break;
  }
  // Adler-32 of the uncompressed bytes, appended big-endian unlike the block lengths. b must add
  // the already updated a.
  uint32_t a = 1, b = 0;
  for (uint8_t v : raw) a = (a + v) % 65521, b = (b + a) % 65521;
  put_be32(z, b << 16 | a);

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<uint8_t> ihdr;
  put_be32(ihdr, uint32_t(image.width));
  put_be32(ihdr, uint32_t(image.height));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  png_chunk(png, "IHDR", ihdr);
  png_chunk(png, "IDAT", z);
  png_chunk(png, "IEND", {});
  return png;
}

// Keeps only the part after the last slash; without one, npos + 1 wraps to 0 and the whole name
// stays. The size is printed in decimal and the other record fields in hexadecimal, with
// attributes of 0 replaced by 0x20.
std::string files_value(const ZipRecord& r, const std::string& dest) {
  const std::string file = r.name.substr(r.name.find_last_of('/') + 1);
  char numbers[160];
  std::snprintf(numbers, sizeof numbers, "%u;%X;0;0;%X;%X;%X;%X;%X;%X", r.size, r.dos_datetime, r.compressed_size,
                r.header_offset, r.attributes ? r.attributes : 0x20, r.crc, r.header_length, r.method);
  return file + ";;" + dest + ";" + numbers;
}
