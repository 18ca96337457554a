// Build-time tool: writes a PNG's pixels as a C++ source file, so that the
// program has a picture it shows at every start as plain RGB bytes and need
// not decode it then.
//
//   pixels_from_png INPUT.png OUTPUT.cpp NAME
//
// OUTPUT.cpp defines `const BuiltInPixels NAME` (widgets/BuiltInPixels.h).
#include <png.h>

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s INPUT.png OUTPUT.cpp NAME\n", argv[0]);
    return 2;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, argv[1])) {
    std::fprintf(stderr, "%s: %s\n", argv[1], image.message);
    return 1;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], image.message);
    return 1;
  }
  std::FILE* out = std::fopen(argv[2], "w");
  if (!out) {
    std::perror(argv[2]);
    return 1;
  }
  std::fprintf(out,
               "// Made from %s by pixels_from_png at build time.\n"
               "#include \"widgets/BuiltInPixels.h\"\n\n"
               "namespace {\nconst unsigned char kRgb[] = {",
               argv[1]);
  for (std::size_t i = 0; i < rgb.size(); ++i)
    std::fprintf(out, "%s%u,", i % 24 ? "" : "\n", rgb[i]);
  std::fprintf(out, "\n};\n}  // namespace\n\nconst BuiltInPixels %s{%u, %u, kRgb};\n", argv[3],
               image.width, image.height);
  if (std::fclose(out) != 0) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}
