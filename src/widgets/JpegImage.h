#pragma once
// A decoded JPEG picture as 8-bit RGB triplets, row by row, and the decoder
// that makes one. The about window's portrait is the program's only JPEG.
#include <cstddef>
#include <cstdint>
#include <vector>

struct JpegImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, top row first

  bool isNull() const { return width <= 0 || height <= 0 || rgb.empty(); }
};

// Decodes a baseline (or progressive) JPEG held in memory. Corrupt or
// truncated data, a picture over 4096 pixels on a side and a lack of memory
// give an empty image; nothing is printed, nothing is thrown.
JpegImage decodeJpeg(const std::uint8_t* data, std::size_t size);

// True when the data declares a non-zero restart interval (DRI) or carries
// restart markers (RST0 to RST7) in its entropy-coded data.
bool jpegHasRestartMarkers(const std::uint8_t* data, std::size_t size);
