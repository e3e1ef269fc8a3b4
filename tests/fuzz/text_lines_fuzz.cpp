// The text-line reader: the lines joined again are the text with its CR LF ends made LF.
#include "files.h"
#include "fuzz_sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz_folder() + "/liste.txt";
  write_input(path, data, size);
  std::vector<std::string> lines = {"kept when refused"};
  FUZZ_CHECK(read_text_lines(path, lines));
  std::string joined;
  for (const std::string& l : lines) {
    FUZZ_CHECK(l.find('\n') == std::string::npos);
    joined += l + "\n";
  }
  std::string expected;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\r' && (i + 1 == size || data[i + 1] == '\n')) continue;  // a line's CR, before its LF or the end
    expected += char(data[i]);
  }
  if (size > 0 && data[size - 1] != '\n') expected += '\n';  // the last line, ended by the file
  FUZZ_CHECK(joined == expected);
  return 0;
}
