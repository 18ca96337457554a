#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "widgets/FontPreload.h"

namespace {

// The font a configuration gives for a request, with everything it says of
// how to draw it (file, hinting, antialiasing, sub-pixel order and the rest).
std::string fontFor(FcConfig* config, const char* request) {
  std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
      FcNameParse(reinterpret_cast<const FcChar8*>(request)), FcPatternDestroy);
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
      FcFontMatch(config, pattern.get(), &result), FcPatternDestroy);
  if (!match) return "no match";
  FcChar8* text = FcNameUnparse(match.get());
  std::string described(reinterpret_cast<const char*>(text));
  FcStrFree(text);
  return described;
}

int configurationFiles(FcConfig* config) {
  FcConfigFileInfoIter files;
  FcConfigFileInfoIterInit(config, &files);
  int count = 0;
  do {
    FcChar8 *name = nullptr, *description = nullptr;
    FcBool enabled = FcFalse;
    if (FcConfigFileInfoIterGet(config, &files, &name, &description, &enabled)) ++count;
    FcStrFree(name);
    FcStrFree(description);
  } while (FcConfigFileInfoIterNext(config, &files));
  return count;
}

}  // namespace

TEST(FontConfiguration, IsTheSystemsAsFontconfigReadsItLessTheUnusedDescriptions) {
  // With fontconfig's debugging output asked for, the reading is FcInit()'s.
  unsetenv("FC_DEBUG");
  readFontConfiguration();
  FcConfig* read = FcConfigReference(nullptr);
  ASSERT_NE(read, nullptr);
  // fontconfig's own whole reading, as FcInit() makes it, to compare with.
  FcConfig* whole = FcInitLoadConfigAndFonts();
  ASSERT_NE(whole, nullptr);

  EXPECT_EQ(FcConfigGetFonts(read, FcSetSystem)->nfont,
            FcConfigGetFonts(whole, FcSetSystem)->nfont);
  for (const char* request :
       {"sans-serif", "serif", "monospace", "DejaVu Sans Condensed:pixelsize=11",
        "DejaVu Sans Mono:pixelsize=11", "sans-serif:lang=ja"})
    EXPECT_EQ(fontFor(read, request), fontFor(whole, request)) << request;
  // What it leaves out: the configurations available but not in use.
  EXPECT_LT(configurationFiles(read), configurationFiles(whole));

  FcConfigDestroy(whole);
  FcConfigDestroy(read);
}
