// Temporary folders, whole-file reads and writes, and a recorder of error boxes.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host.h"

namespace test_files {

namespace fs = std::filesystem;

inline std::vector<uint8_t> read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void write_bytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<std::string> boxes;  // "caption: text" of every error box shown

// A fresh folder per test, and the error boxes recorded instead of shown.
class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("ardenix_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    boxes.clear();
    engine_host.show_error_box = [](const char* text, const char* caption) {
      boxes.push_back(std::string(caption) + ": " + text);
    };
  }
  void TearDown() override {
    engine_host.show_error_box = nullptr;
    fs::remove_all(dir);
  }
  fs::path dir;
};

}  // namespace test_files
