// Printing: jobs go to whatever `lp` the PATH finds; these tests put a recording one there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "printing.h"

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Printing : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("printing_test_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "bin");
    old_path = std::getenv("PATH");
    setenv("PATH", (dir / "bin").c_str(), 1);  // only the stand-ins, or nothing
  }
  void TearDown() override {
    setenv("PATH", old_path.c_str(), 1);
    fs::remove_all(dir);
  }
  void add_tool(const std::string& name, const std::string& body) {
    std::ofstream(dir / "bin" / name) << "#!/bin/sh\nPATH=/usr/bin:/bin\n" << body << "\n";
    fs::permissions(dir / "bin" / name, fs::perms::owner_all);
  }
  // Records its arguments and its input, then exits with the given code.
  void add_recording_lp(int exit_code) {
    add_tool("lp", "printf '[%s]' \"$@\" > '" + (dir / "args").string() + "'\ncat > '" +
                       (dir / "job").string() + "'\nexit " + std::to_string(exit_code));
  }
  fs::path dir;
  std::string old_path;
};

TEST_F(Printing, TheTextReachesTheJobUnchanged) {
  add_recording_lp(0);
  const std::string text = "Anne%s%d x `rm -rf` $(HOME) 'q\"\n 1.c3-d4 f6-e5 \n";
  EXPECT_EQ(print_text(text), PrintStatus::Printed);
  EXPECT_EQ(read_file(dir / "job"), text);
  EXPECT_EQ(read_file(dir / "args"), "[]");  // the default printer

  EXPECT_EQ(print_text("x\n", "Office; rm -rf /"), PrintStatus::Printed);
  EXPECT_EQ(read_file(dir / "args"), "[-d][Office; rm -rf /]");
}

TEST_F(Printing, NoSpoolerOrARefusedJobIsReported) {
  EXPECT_EQ(print_text("x\n"), PrintStatus::NoPrintingSystem);
  add_recording_lp(1);
  EXPECT_EQ(print_text("x\n"), PrintStatus::Refused);
  // A spooler that leaves without reading a long job neither hangs nor ends the program.
  add_tool("lp", "exit 0");
  EXPECT_EQ(print_text(std::string(1 << 20, 'x')), PrintStatus::Refused);
}

TEST_F(Printing, TheDefaultPrinterComesFromLpstat) {
  EXPECT_EQ(default_printer(), "");
  struct Case {
    const char* answer;
    int code;
    const char* printer;
  } cases[] = {
      {"system default destination: Office_Laser", 0, "Office_Laser"},
      {"no system default destination", 0, ""},
      {"lpstat: No destinations added.", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    add_tool("lpstat", std::string("[ \"$LC_ALL\" = C ] || exit 2\necho '") + c.answer + "'\nexit " +
                           std::to_string(c.code));
    EXPECT_EQ(default_printer(), c.printer);
  }
}

}  // namespace
