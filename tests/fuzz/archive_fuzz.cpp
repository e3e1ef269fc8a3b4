// The archive reader on a carrier of any bytes: every entry extracted into the sandbox's folder.
// Nothing appears outside it, a file already there changes only when an entry of its name
// extracts whole, and an entry taken as whole has the size and the CRC it declares.
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>

#include "ascii_text.h"
#include "folders.h"
#include "fuzz_sandbox.h"
#include "setup_ui.h"
#include "win_path.h"
#include "zip_reader.h"

namespace {

const std::string kept_text = "installed before";

// An entry with data and a CRC checks against it; a size past 2 GB reads as negative and as none.
void check_whole(const TFileItem& item) {
  // The entry's name found without regard to case, as the reader finds the file it writes.
  const std::string file = read_all(native_path(item.dest_dir + safe_file_name(item.name)));
  FUZZ_CHECK(int64_t(file.size()) == std::max<int64_t>(item.size, 0));
  if (item.crc != 0 && item.compressed_size > 0)
    FUZZ_CHECK(crc32(0, reinterpret_cast<const Bytef*>(file.data()), uInt(file.size())) == item.crc);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setup_ui().message_box = [](const std::string&, const std::string&, BoxButtons, BoxIcon, bool) {
    return BoxResult::ok;
  };
  const std::string root = fuzz_folder(), archive = root + "/setup.pak", box = root + "/box";
  const std::string dest = box + "/a/b/";
  write_input(archive, data, size);
  remove_tree(box);
  force_directories(dest);
  write_input(dest + "kept.txt", reinterpret_cast<const uint8_t*>(kept_text.data()), kept_text.size());

  bool kept_replaced = false;
  {
    TZipFile zip(archive);
    zip.default_dest_dir = dest;
    zip.scan_local_headers();
    for (size_t i = 0; i < zip.entries.size() && i < 64; ++i) {
      // Entries may land in folders of their own below the sandbox's.
      if (i % 3 == 1) zip.set_entry_dest_dir(int(i), dest + "sub\\");
      const bool ok = zip.extract_entry(int(i));
      const TFileItem& item = zip.entry(int(i));
      if (ok && item.dest_dir == dest && iequals(safe_file_name(item.name), "kept.txt")) kept_replaced = true;
      if (ok && !item.skip) check_whole(item);
    }
  }
  FUZZ_CHECK(names_in(root) == (std::set<std::string>{"box", "setup.pak"}));
  FUZZ_CHECK(names_in(box) == std::set<std::string>{"a"});
  FUZZ_CHECK(names_in(box + "/a") == std::set<std::string>{"b"});
  for (const std::string& n : names_in(dest)) {
    struct stat st;
    FUZZ_CHECK(lstat((dest + n).c_str(), &st) == 0 && !S_ISLNK(st.st_mode));
    FUZZ_CHECK(n.find(".~part") == std::string::npos);  // no partial file stays
    if (n == "sub") FUZZ_CHECK(S_ISDIR(st.st_mode));
  }
  if (!kept_replaced) FUZZ_CHECK(read_all(dest + "kept.txt") == kept_text);
  return 0;
}
