// Pieces of the installation package: the archive's records, the pictures, the settings file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "bmp.h"

// One entry of a ZIP archive, from its central directory and its local header.
struct ZipRecord {
  std::string name;  // with "/" between folders
  uint16_t method = 0;
  uint32_t dos_datetime = 0, crc = 0, compressed_size = 0, size = 0, header_offset = 0, header_length = 0;
  uint32_t attributes = 0;  // DOS attributes
};

std::vector<uint8_t> read_file(const std::string& path);
bool write_file(const std::string& path, const std::vector<uint8_t>& data);
bool write_file(const std::string& path, const std::string& text);
// The records of an archive; false when it is not a well-formed ZIP archive.
bool read_zip_records(const std::vector<uint8_t>& zip, std::vector<ZipRecord>& records);

// The game's logo: a white draughts king on navy; alpha outside the piece for the icon.
RgbImage draw_logo(int size, std::vector<uint8_t>* alpha = nullptr);
std::vector<uint8_t> encode_png(const RgbImage& image, const std::vector<uint8_t>& alpha);

// The [Files] value of a record installed into dest (a folder with path tokens).
std::string files_value(const ZipRecord& r, const std::string& dest);
