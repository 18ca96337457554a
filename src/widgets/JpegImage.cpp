#include "widgets/JpegImage.h"

#include <csetjmp>
#include <cstdio>
#include <new>
#include <stdexcept>

// jpeglib.h uses FILE and size_t without including their headers itself.
// clang-format off
#include <jerror.h>
#include <jpeglib.h>
// clang-format on

namespace {

// libjpeg reports fatal errors through error_exit, which must not return; we
// jump back to the decoder instead of letting it end the process.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
};

[[noreturn]] void errorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  std::longjmp(err->jump, 1);
}

// Warnings go to stderr by default; we keep quiet. A premature end of data and
// damaged entropy-coded data are only warnings to libjpeg (it pads or skips and
// goes on), but a cut-off or garbled picture is of no use to us, so they fail
// the decode like an error. Harmless warnings (an unknown JFIF revision, stray
// bytes before a marker) are let through.
void emitMessage(j_common_ptr cinfo, int msgLevel) {
  if (msgLevel >= 0) return;
  switch (cinfo->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
      errorExit(cinfo);
    default:
      break;
  }
}

void outputMessage(j_common_ptr) {}

// The about window's portrait is 119 x 167; nothing we show comes near this.
// A header that claims more is damaged or hostile, and is refused before
// anything is allocated for it.
constexpr JDIMENSION kMaxSide = 4096;
// What libjpeg may keep in its whole-picture buffers: a progressive picture
// holds all its coefficients at once (2 bytes each, up to four components at
// the largest size). Past it the decode fails instead of growing.
constexpr long kMaxLibraryMemory = 160L * 1024 * 1024;

// The output rows, or false when there is no memory for them. It catches
// here, so that no exception runs through the frame that holds the jump
// buffer.
bool allocatePixels(JpegImage& out, std::size_t bytes) noexcept {
  try {
    out.rgb.resize(bytes);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
}

// Decodes into out, which the caller owns so that no object with a destructor
// lives in this frame across setjmp. Returns false on any failure.
bool decodeInto(const std::uint8_t* data, std::size_t size, JpegImage& out) {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = errorExit;
  err.pub.emit_message = emitMessage;
  err.pub.output_message = outputMessage;

  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }

  jpeg_create_decompress(&cinfo);
  cinfo.mem->max_memory_to_use = kMaxLibraryMemory;
  jpeg_mem_src(&cinfo, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
  if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK || cinfo.image_width == 0 ||
      cinfo.image_height == 0 || cinfo.image_width > kMaxSide || cinfo.image_height > kMaxSide) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  cinfo.out_color_space = JCS_RGB;
  jpeg_start_decompress(&cinfo);

  const std::size_t stride = static_cast<std::size_t>(cinfo.output_width) * 3;
  if (cinfo.output_components != 3 || cinfo.output_width > kMaxSide ||
      cinfo.output_height > kMaxSide || !allocatePixels(out, stride * cinfo.output_height)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  out.width = static_cast<int>(cinfo.output_width);
  out.height = static_cast<int>(cinfo.output_height);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = out.rgb.data() + stride * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

}  // namespace

JpegImage decodeJpeg(const std::uint8_t* data, std::size_t size) {
  JpegImage image;
  if (data == nullptr || size == 0) return image;
  if (!decodeInto(data, size, image)) return JpegImage{};
  return image;
}

bool jpegHasRestartMarkers(const std::uint8_t* data, std::size_t size) {
  if (data == nullptr) return false;
  for (std::size_t i = 0; i + 1 < size; ++i) {
    if (data[i] != 0xFF) continue;
    const std::uint8_t marker = data[i + 1];
    if (marker == 0xDD && i + 5 < size) {
      // DRI: length (always 4), then the restart interval in MCUs.
      const unsigned interval = (unsigned(data[i + 4]) << 8) | data[i + 5];
      if (interval != 0) return true;
    } else if (marker >= 0xD0 && marker <= 0xD7) {
      // Inside entropy-coded data a literal 0xFF is stuffed as FF 00, so
      // FF D0..D7 can only be a restart marker.
      return true;
    }
  }
  return false;
}
