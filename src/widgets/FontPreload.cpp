#include "widgets/FontPreload.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QStringList>
#include <cstdlib>

namespace {

// Whether the configuration names a folder for fontconfig's caches.
bool namesCacheFolder(FcConfig* config) {
  FcStrList* folders = FcConfigGetCacheDirs(config);
  const bool named = folders && FcStrListNext(folders);
  if (folders) FcStrListDone(folders);
  return named;
}

}  // namespace

void readFontConfiguration() {
  // What FcInit() does, less one step: after the configuration it parses
  // every file in fontconfig's folder of available configurations (41 here),
  // only to list their descriptions for fc-conflist. That is over a third of
  // its work, and nothing here lists them. A configuration that does not
  // load, or names no cache folder, is left to FcInit(), which has a
  // fallback for each. So is all of it when fontconfig is asked for its
  // debugging output (FC_DEBUG), which only FcInit() turns on.
  FcConfig* config = std::getenv("FC_DEBUG") ? nullptr : FcConfigCreate();
  const bool made = config && FcConfigParseAndLoad(config, nullptr, FcTrue) &&
                    namesCacheFolder(config) && FcConfigBuildFonts(config) &&
                    FcConfigSetCurrent(config);
  // The current configuration holds a reference of its own.
  if (config) FcConfigDestroy(config);
  if (!made) FcInit();
}

void fillFontDatabase() {
  // Asking for the families is what makes Qt list the installed fonts; the
  // answer itself is not needed here.
  static_cast<void>(QFontDatabase::families());
}
