// The about window's portrait goes through our own libjpeg decoder; damaged
// data must give an empty picture, never end the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

// clang-format off
#include <jpeglib.h>
// clang-format on

#include "widgets/JpegImage.h"

namespace {

std::vector<std::uint8_t> readPortrait() {
  std::ifstream in(RIBSCAN_SOURCE_DIR "/assets/about/portrait.jpg", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Offset of the first byte after the start-of-scan header.
std::size_t scanStart(const std::vector<std::uint8_t>& jpeg) {
  for (std::size_t i = 0; i + 3 < jpeg.size(); ++i)
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) return i + 2 + ((jpeg[i + 2] << 8) | jpeg[i + 3]);
  return 0;
}

// Whether libjpeg reads the picture's header as progressive. Only for a
// picture known to decode: libjpeg's default error handler ends the process.
bool isProgressive(const std::vector<std::uint8_t>& jpeg) {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&cinfo, TRUE);
  const bool progressive = cinfo.progressive_mode;
  jpeg_destroy_decompress(&cinfo);
  return progressive;
}

// A mid-grey baseline picture of the given size, made by libjpeg itself.
std::vector<std::uint8_t> encodedGrey(int width, int height) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  jpeg_mem_dest(&cinfo, &out, &outSize);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<std::uint8_t> row(std::size_t(width) * 3, 0x80);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&cinfo, &r, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::vector<std::uint8_t> bytes(out, out + outSize);
  std::free(out);
  return bytes;
}

// The same picture with its frame header (SOF0) claiming another size.
std::vector<std::uint8_t> claimingSize(std::vector<std::uint8_t> jpeg, int width, int height) {
  for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
    if (jpeg[i] != 0xFF || jpeg[i + 1] != 0xC0) continue;
    // Length (2), precision (1), then height and width, big-endian.
    jpeg[i + 5] = std::uint8_t(height >> 8);
    jpeg[i + 6] = std::uint8_t(height);
    jpeg[i + 7] = std::uint8_t(width >> 8);
    jpeg[i + 8] = std::uint8_t(width);
    return jpeg;
  }
  ADD_FAILURE() << "no frame header";
  return jpeg;
}

}  // namespace

TEST(JpegDecode, ShippedPortraitIsBaselineWithRestartMarkers) {
  const auto jpeg = readPortrait();
  ASSERT_FALSE(jpeg.empty());
  EXPECT_TRUE(jpegHasRestartMarkers(jpeg.data(), jpeg.size()));

  const JpegImage image = decodeJpeg(jpeg.data(), jpeg.size());
  ASSERT_FALSE(image.isNull());
  EXPECT_FALSE(isProgressive(jpeg));
  EXPECT_EQ(image.width, 119);
  EXPECT_EQ(image.height, 167);
  ASSERT_EQ(image.rgb.size(), 119u * 167u * 3u);
  // Top left is the light sky of the background, not a grey fill.
  const std::uint8_t* p = image.rgb.data();
  EXPECT_GT(p[2], p[0] + 40);  // blue well above red
}

TEST(JpegDecode, DamagedDataGivesEmptyImage) {
  const auto good = readPortrait();
  ASSERT_FALSE(good.empty());
  const std::size_t scan = scanStart(good);
  ASSERT_GT(scan, 0u);

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"first half only", {good.begin(), good.begin() + long(good.size() / 2)}});
  cases.push_back({"headers only", {good.begin(), good.begin() + long(scan)}});
  auto noSoi = good;
  noSoi[1] = 0x00;
  cases.push_back({"no start-of-image marker", noSoi});
  auto garbledScan = good;
  for (std::size_t i = scan + 40; i < garbledScan.size() - 2; i += 7) garbledScan[i] = 0xFF;
  cases.push_back({"garbled scan data", garbledScan});
  auto wrongMarkers = good;
  for (std::size_t i = scan; i + 1 < wrongMarkers.size() - 2; ++i)
    if (wrongMarkers[i] == 0xFF && wrongMarkers[i + 1] >= 0xD0 && wrongMarkers[i + 1] <= 0xD7)
      wrongMarkers[i + 1] = 0xD0 + ((wrongMarkers[i + 1] - 0xD0 + 3) & 7);
  cases.push_back({"restart markers out of sequence", wrongMarkers});
  cases.push_back({"empty", {}});
  cases.push_back({"not a picture", {'h', 'e', 'l', 'l', 'o'}});

  for (const auto& c : cases) {
    const JpegImage image = decodeJpeg(c.bytes.data(), c.bytes.size());
    EXPECT_TRUE(image.isNull()) << c.what;
    EXPECT_TRUE(image.rgb.empty()) << c.what;
  }
}

TEST(JpegDecode, RestartMarkerDetection) {
  // Smallest headers that say yes or no: a DRI segment with interval 4 and
  // with interval 0, and a bare RST3 marker.
  const std::uint8_t dri4[] = {0xFF, 0xD8, 0xFF, 0xDD, 0x00, 0x04, 0x00, 0x04};
  const std::uint8_t dri0[] = {0xFF, 0xD8, 0xFF, 0xDD, 0x00, 0x04, 0x00, 0x00};
  const std::uint8_t rst[] = {0x12, 0xFF, 0xD3, 0x34};
  const std::uint8_t stuffed[] = {0x12, 0xFF, 0x00, 0xD3};
  EXPECT_TRUE(jpegHasRestartMarkers(dri4, sizeof dri4));
  EXPECT_FALSE(jpegHasRestartMarkers(dri0, sizeof dri0));
  EXPECT_TRUE(jpegHasRestartMarkers(rst, sizeof rst));
  EXPECT_FALSE(jpegHasRestartMarkers(stuffed, sizeof stuffed));
}

TEST(JpegDecode, PicturesUpTo4096OnASideDecodeAndLargerClaimsAreRefused) {
  // One row is enough to make a real picture at the limit cheaply.
  const JpegImage widest = [] {
    const auto jpeg = encodedGrey(4096, 1);
    return decodeJpeg(jpeg.data(), jpeg.size());
  }();
  ASSERT_FALSE(widest.isNull());
  EXPECT_EQ(widest.width, 4096);
  EXPECT_EQ(widest.height, 1);
  EXPECT_NEAR(widest.rgb[3 * 2000], 0x80, 2);

  const auto small = encodedGrey(16, 16);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {
      // Decoded, this would ask for 10 GB of pixels before the data runs out.
      {"a header claiming 60000 x 60000", claimingSize(small, 60000, 60000)},
      {"one pixel too wide", encodedGrey(4097, 1)},
      {"one pixel too tall", encodedGrey(1, 4097)},
      {"a header claiming 0 x 16", claimingSize(small, 0, 16)},
      {"a header claiming 65535 x 1", claimingSize(small, 65535, 1)},
  };
  for (const auto& c : cases) {
    const JpegImage image = decodeJpeg(c.bytes.data(), c.bytes.size());
    EXPECT_TRUE(image.isNull()) << c.what;
    EXPECT_EQ(image.rgb.capacity(), 0u) << c.what;
  }
  // The untouched small picture still decodes: the cases fail on their size.
  EXPECT_FALSE(decodeJpeg(small.data(), small.size()).isNull());
}

TEST(JpegDecode, ACutOffPictureOfAnAllowedSizeGivesAnEmptyImage) {
  // Claims 4096 x 4096 (48 MB of pixels) and holds the data of 16 x 16.
  const auto cut = claimingSize(encodedGrey(16, 16), 4096, 4096);
  const JpegImage image = decodeJpeg(cut.data(), cut.size());
  EXPECT_TRUE(image.isNull());
  EXPECT_TRUE(image.rgb.empty());
}
