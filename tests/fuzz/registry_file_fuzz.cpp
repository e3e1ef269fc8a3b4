// The registry file: read as the installer finds it, then a key and values written, saved and
// read back from the saved file.
#include <cstdlib>

#include "fuzz_sandbox.h"
#include "registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Two files in turn, so that the store reads each input afresh.
  static int turn = 0;
  const std::string path = fuzz_folder() + "/registry" + std::to_string(turn++ % 2) + ".reg";
  const std::string copy = fuzz_folder() + "/saved.reg";
  write_input(path, data, size);
  setenv("TESSETUP_REGISTRY", path.c_str(), 1);
  {
    TRegistry reg(RootKey::current_user);
    if (reg.open_key("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", false))
      for (const std::string& name : reg.value_names()) (void)reg.read_string(name), (void)reg.read_dword(name);
    FUZZ_CHECK(reg.open_key("Software\\Fuzz\\Key", true));
    reg.write_string("", "default \"quoted\"\\ and\nnewline");
    reg.write_dword("Count", 0xDEADBEEF);
  }
  // The saved file holds what was written, whatever else it read.
  std::rename(path.c_str(), copy.c_str());
  setenv("TESSETUP_REGISTRY", copy.c_str(), 1);
  TRegistry again(RootKey::current_user);
  FUZZ_CHECK(again.open_key("Software\\Fuzz\\Key", false));
  FUZZ_CHECK(again.read_string("") == std::optional<std::string>("default \"quoted\"\\ and\nnewline"));
  FUZZ_CHECK(again.read_dword("Count") == std::optional<uint32_t>(0xDEADBEEF));
  std::remove(copy.c_str());
  return 0;
}
