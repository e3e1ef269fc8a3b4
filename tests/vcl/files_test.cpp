/*
 * Exercises path resolution, folder changes, pattern search and line-based text files against real
 * files on disk. The fixture builds a small tree under the temporary folder and makes it the
 * current folder, so the relative names used in the tests resolve inside it. The current folder
 * belongs to the whole process, so it is restored after each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "files.h"

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's tree.
    root = fs::temp_directory_path() / ("files_test_" + std::to_string(::getpid()));
    fs::create_directories(root / "Images1");
    fs::create_directories(root / "Parametres");
    std::ofstream(root / "Images1" / "1pba.BMP") << "x";
    std::ofstream(root / "Parametres" / "defaut.par") << "y";
    // Must be read before the switch below, since TearDown returns to it.
    old = fs::current_path();
    fs::current_path(root);
  }
  void TearDown() override {
    // Step out first, so that the process is not left standing in a deleted folder.
    fs::current_path(old);
    fs::remove_all(root);
  }
  fs::path root, old;
};

TEST_F(FilesTest, NamesResolveWithEitherSeparatorAndAnyCase) {
  struct Case {
    const char* written;
    const char* found;
  } cases[] = {
      {"Images1\\1pba.BMP", "Images1/1pba.BMP"},
      {"images1/1PBA.bmp", "Images1/1pba.BMP"},
      {"\\parametres\\DEFAUT.PAR", "/parametres/DEFAUT.PAR"},  // absolute: kept as written
      {"PARAMETRES\\defaut.par", "Parametres/defaut.par"},
      {"Images1\\new.bmp", "Images1/new.bmp"},                 // a file about to be created
  };
  for (const auto& c : cases) EXPECT_EQ(resolve_path(c.written), c.found) << c.written;
  EXPECT_TRUE(file_exists("IMAGES1\\1pba.bmp"));
  EXPECT_FALSE(file_exists("Images1\\1pna.bmp"));
}

TEST_F(FilesTest, DriveFormOfTheCurrentFolderLeadsBackToIt) {
  std::string dir = current_dir_with_drive();
  ASSERT_EQ(dir.substr(0, 3), "C:\\");
  EXPECT_EQ(dir.find('/'), std::string::npos);
  // The folder on disk is "Parametres", so this also needs the case-blind lookup.
  ASSERT_TRUE(change_dir(dir + "\\PARAMETRES"));
  EXPECT_TRUE(file_exists("defaut.par"));
  ASSERT_TRUE(change_dir(dir));
  EXPECT_EQ(fs::current_path(), root);
  EXPECT_EQ(to_linux_path("C:\\"), "/");
}

TEST_F(FilesTest, FindFilesMatchesPatternsWithoutRegardToCase) {
  for (const char* n : {"b.dam", "a.DAM", "a.damt", "c.txt"}) std::ofstream(root / n) << "z";
  // "b.dam" was created first, so the expected order is a sorted one; "a.damt" stays out because
  // the pattern must cover the whole name.
  EXPECT_EQ(find_files(".", "*.dam"), (std::vector<std::string>{"a.DAM", "b.dam"}));
  EXPECT_TRUE(wildcard_match("*.dam*", "a.damt"));
  EXPECT_FALSE(wildcard_match("?.dam", "ab.dam"));
}

TEST_F(FilesTest, TextLinesReadLfAndCrLfAndWriteCrLf) {
  std::ofstream(root / "t.txt", std::ios::binary) << "one\r\ntwo\nthree";
  std::vector<std::string> lines;
  ASSERT_TRUE(read_text_lines("T.TXT", lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));
  ASSERT_TRUE(write_text_lines("out.txt", {"a", ""}));
  std::ifstream in(root / "out.txt", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), {});
  // The empty second line still writes its own ending: "a" CR LF, then CR LF alone.
  EXPECT_EQ(all, "a\r\n\r\n");
  EXPECT_FALSE(read_text_lines("missing.txt", lines));
}
