// The BMP reader: a refused file leaves the picture as it was; a taken one has the size it gives.
#include "bmp.h"
#include "fuzz_sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  RgbImage image(3, 2);
  image.at(2, 1)[0] = 77;
  std::string why;
  if (!decode_bmp(bytes, image, &why)) {
    FUZZ_CHECK(image.width == 3 && image.height == 2 && image.at(2, 1)[0] == 77);
    FUZZ_CHECK(!why.empty());
    return 0;
  }
  FUZZ_CHECK(image.width > 0 && image.height > 0);
  FUZZ_CHECK(image.pixels.size() == size_t(image.width) * size_t(image.height) * 3);
  // What was read writes back and reads again as the same picture.
  RgbImage again;
  FUZZ_CHECK(decode_bmp(encode_bmp(image), again) && again.pixels == image.pixels);
  return 0;
}
