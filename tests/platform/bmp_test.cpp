/*
 * Checks the BMP coder on small generated images, in memory and through a temporary file. The
 * encoder's output serves twice: it is decoded straight back, and it is the sound base from which
 * the top-down and damaged variants are made by patching bytes at fixed header offsets. A failed
 * decode has to give a reason and leave the caller's image as it was.
 */
#include "bmp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

// The three channels follow different formulas, so swapped rows, columns or channels show up in a
// comparison. Pixel (1, 2) holds 39, 113 and 3.
RgbImage pattern(int w, int h) {
  RgbImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = img.at(x, y);
      p[0] = uint8_t(x * 37 + y);
      p[1] = uint8_t(y * 53 + 7);
      p[2] = uint8_t(x ^ y);
    }
  return img;
}

// Least significant byte first, as BMP headers store numbers: -3 becomes FD FF FF FF.
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

TEST(Bmp, RoundTripKeepsEveryPixelWhateverTheRowPadding) {
  // Widths 1 to 4 need 1, 2, 3 and 0 padding bytes a row. For width 5 the 15 bytes round up to 16,
  // so the file has 54 + 16 * 7 = 166.
  for (int w : {1, 2, 3, 4, 5, 60, 137}) {
    const RgbImage img = pattern(w, 7);
    const std::vector<uint8_t> bytes = encode_bmp(img);
    EXPECT_EQ(bytes.size(), 54 + ((w * 3 + 3) & ~3) * 7u) << w;
    RgbImage back;
    ASSERT_TRUE(decode_bmp(bytes, back)) << w;
    EXPECT_EQ(back.width, w);
    EXPECT_EQ(back.height, 7);
    EXPECT_EQ(back.pixels, img.pixels) << w;
  }
}

TEST(Bmp, WritesAndReadsAFile) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "ardenix_bmp_test.bmp";
  const RgbImage img = pattern(60, 60);
  ASSERT_TRUE(write_bmp(path.string(), img));
  RgbImage back;
  ASSERT_TRUE(read_bmp(path.string(), back));
  EXPECT_EQ(back.pixels, img.pixels);
  std::filesystem::remove(path);
  std::string error;
  EXPECT_FALSE(read_bmp(path.string(), back, &error));
  EXPECT_FALSE(error.empty());
}

TEST(Bmp, ReadsTopDownFiles) {
  const RgbImage img = pattern(5, 3);
  std::vector<uint8_t> bytes = encode_bmp(img);
  // flip the rows and mark the height negative
  const size_t stride = 16;
  std::vector<uint8_t> flipped(bytes.size());
  std::copy(bytes.begin(), bytes.begin() + 54, flipped.begin());
  // The encoder stores the bottom row first, so stored row 2 is the top one and moves to the
  // front.
  for (int row = 2; row >= 0; --row)
    std::copy(bytes.begin() + 54 + row * stride, bytes.begin() + 54 + (row + 1) * stride,
              flipped.begin() + 54 + (2 - row) * stride);
  put32(flipped, 22, uint32_t(-3));
  RgbImage back;
  ASSERT_TRUE(decode_bmp(flipped, back));
  EXPECT_EQ(back.height, 3);
  EXPECT_EQ(back.pixels, img.pixels);
}

TEST(Bmp, RejectsDamagedFilesWithAReasonAndKeepsTheImage) {
  const std::vector<uint8_t> good = encode_bmp(pattern(4, 4));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"header only", std::vector<uint8_t>(good.begin(), good.begin() + 54)});
  cases.push_back({"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1)});
  // Patches a copy, low byte first, so that a case differs from the good file in one header field.
  auto changed = [&](size_t at, uint32_t v, int bytes) {
    std::vector<uint8_t> b = good;
    for (int i = 0; i < bytes; ++i) b[at + i] = uint8_t(v >> (8 * i));
    return b;
  };
  cases.push_back({"not BM", changed(0, 'X', 1)});
  cases.push_back({"8 bits a pixel", changed(28, 8, 2)});
  cases.push_back({"compressed", changed(30, 1, 4)});
  cases.push_back({"zero width", changed(18, 0, 4)});
  // A row takes 12 bytes, and 12 * 2^30 is a multiple of 2^32: a size computed in 32 bits would
  // come out as 0.
  cases.push_back({"huge height", changed(22, 1u << 30, 4)});
  cases.push_back({"data offset past the end", changed(10, 1u << 20, 4)});
  cases.push_back({"small header", changed(14, 12, 4)});
  for (const Case& c : cases) {
    // A size other than the 4 by 4 source, so even a changed width would be noticed.
    RgbImage img = pattern(2, 2);
    const std::vector<uint8_t> before = img.pixels;
    std::string error;
    EXPECT_FALSE(decode_bmp(c.bytes, img, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(img.width, 2) << c.what;
    EXPECT_EQ(img.pixels, before) << c.what;
  }
}

}  // namespace
