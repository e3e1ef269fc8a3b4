// 24-bit uncompressed BMP files, read and written without any window system.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // rows top to bottom, 3 bytes a pixel in R, G, B order

  RgbImage() = default;
  RgbImage(int w, int h) : width(w), height(h), pixels(size_t(w) * h * 3, 0) {}
  uint8_t* at(int x, int y) { return &pixels[(size_t(y) * width + x) * 3]; }
  const uint8_t* at(int x, int y) const { return &pixels[(size_t(y) * width + x) * 3]; }
};

// Reads a 24-bit BI_RGB file (bottom-up or top-down); false with a reason on anything else.
bool read_bmp(const std::string& path, RgbImage& image, std::string* error = nullptr);
bool decode_bmp(const std::vector<uint8_t>& bytes, RgbImage& image, std::string* error = nullptr);
// Writes a bottom-up 24-bit file.
bool write_bmp(const std::string& path, const RgbImage& image);
std::vector<uint8_t> encode_bmp(const RgbImage& image);
