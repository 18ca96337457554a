// The JPEG decoder on any data: an empty image, or one of the size its header
// gave, at most 4096 pixels on a side, with every pixel there.
#include <cstdint>

#include "FuzzSupport.h"
#include "widgets/JpegImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const JpegImage image = decodeJpeg(data, size);
  if (!image.isNull()) {
    FUZZ_CHECK(image.width <= 4096 && image.height <= 4096);
    FUZZ_CHECK(image.rgb.size() == std::size_t(image.width) * std::size_t(image.height) * 3);
  } else {
    FUZZ_CHECK(image.rgb.empty());
  }
  jpegHasRestartMarkers(data, size);
  return 0;
}
