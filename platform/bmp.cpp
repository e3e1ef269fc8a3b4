/*
 * Converts between BMP bytes and an RgbImage, with separate functions for the conversion in memory
 * and for file access. Reading loads the whole file and passes it to decode_bmp(), which checks
 * the headers before it touches a pixel; writing first builds the complete file in memory. Both
 * directions swap the colour order and allow for rows padded to four bytes.
 */
#include "bmp.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

// Assembles the little-endian value byte by byte, so the result does not depend on the processor
// or on alignment. The caller must make sure that at + 3 is inside the data.
uint32_t get32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t get16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
void put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
bool fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

}  // namespace

bool decode_bmp(const std::vector<uint8_t>& b, RgbImage& image, std::string* error) {
  // 54 bytes cover the 14-byte file header and the 40-byte info header, so the fixed-position
  // reads below stay inside the data.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return fail(error, "ce n'est pas une image BMP");
  const uint32_t offset = get32(b, 10);
  const uint32_t header = get32(b, 14);
  if (header < 40) return fail(error, "en-tête BMP non reconnu");
  const int32_t w = int32_t(get32(b, 18));
  const int32_t h_raw = int32_t(get32(b, 22));
  if (get16(b, 28) != 24) return fail(error, "ce n'est pas une image BMP en 24 bits");
  if (get32(b, 30) != 0) return fail(error, "image BMP compressée");
  const bool top_down = h_raw < 0;
  // Widened before negation, since the smallest 32-bit value has no positive counterpart in 32
  // bits.
  const int64_t h = top_down ? -int64_t(h_raw) : h_raw;
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return fail(error, "dimensions d'image incorrectes");
  // Rounds the row up to a multiple of 4: a width of 5 gives 15 bytes of pixels and a stride of
  // 16.
  const size_t stride = (size_t(w) * 3 + 3) & ~size_t(3);
  // The offset is compared first because the unsigned subtraction would wrap if it lay beyond the
  // end.
  if (offset > b.size() || b.size() - offset < stride * size_t(h)) return fail(error, "fichier BMP incomplet");
  RgbImage img(w, int(h));
  for (int y = 0; y < h; ++y) {
    const size_t row = offset + stride * size_t(top_down ? y : h - 1 - y);
    for (int x = 0; x < w; ++x) {
      uint8_t* p = img.at(x, y);
      p[0] = b[row + x * 3 + 2];
      p[1] = b[row + x * 3 + 1];
      p[2] = b[row + x * 3];
    }
  }
  // Assigned last, so the caller's image is unchanged after a failure.
  image = std::move(img);
  return true;
}

bool read_bmp(const std::string& path, RgbImage& image, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(error, "fichier introuvable");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return decode_bmp(bytes, image, error);
}

std::vector<uint8_t> encode_bmp(const RgbImage& image) {
  const size_t stride = (size_t(image.width) * 3 + 3) & ~size_t(3);
  const uint32_t data = uint32_t(stride * image.height);
  std::vector<uint8_t> b;
  b.reserve(54 + data);
  b.push_back('B');
  b.push_back('M');
  put32(b, 54 + data);
  put32(b, 0);
  put32(b, 54);
  put32(b, 40);
  put32(b, uint32_t(image.width));
  // A positive height marks the rows as bottom-up, which the loop below follows.
  put32(b, uint32_t(image.height));
  put16(b, 1);
  put16(b, 24);
  put32(b, 0);
  put32(b, data);
  put32(b, 2835);  // 72 dpi
  put32(b, 2835);
  put32(b, 0);
  put32(b, 0);
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.at(x, y);
      b.push_back(p[2]);
      b.push_back(p[1]);
      b.push_back(p[0]);
    }
    for (size_t pad = size_t(image.width) * 3; pad < stride; ++pad) b.push_back(0);
  }
  return b;
}

bool write_bmp(const std::string& path, const RgbImage& image) {
  const std::vector<uint8_t> bytes = encode_bmp(image);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The file is closed even after a short write, and a failed close counts as an error because
  // buffered data may reach the disk only then.
  return std::fclose(f) == 0 && ok;
}
