// The installer's settings file: every section and key read with its defaults, the three lists
// read as the run reads them, and a written key read back.
#include "fuzz_sandbox.h"
#include "install_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz_folder() + "/install.dat";
  write_input(path, data, size);
  TInsFile settings(path);
  const ApplicationSettings app = read_application_settings(settings);
  (void)app;
  for (const char* key : {"Information", "Error", "NextDisk", "Unknown"}) (void)title_text(settings, key);
  for (const char* key : {"SizeError", "CopyError", "Unknown"}) (void)install_message(settings, key);
  for (const char* section : {"Files", "Icons", "Registry", "Uninstall Messages"}) {
    std::vector<std::string> keys;
    settings.read_section_keys(section, keys);
    const std::vector<ListLine> list = read_list(settings, section);
    FUZZ_CHECK(list.size() == keys.size());
    for (size_t i = 0; i < keys.size(); ++i) FUZZ_CHECK(list[i].key == keys[i]);
  }
  // A key written into the file (in memory only) reads back as written; the rest is unchanged.
  const size_t lines = settings.line_count();
  settings.write_string("Application", "Fuzz", "value=with;fields");
  FUZZ_CHECK(settings.read_string("Application", "Fuzz", "") == "value=with;fields");
  FUZZ_CHECK(settings.line_count() >= lines && settings.line_count() <= lines + 3);
  settings.modified = false;
  return 0;
}
