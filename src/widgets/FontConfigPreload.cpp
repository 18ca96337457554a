#include "widgets/FontConfigPreload.h"

#include <fontconfig/fontconfig.h>

FontConfigPreload::FontConfigPreload() : thread_([] { FcInit(); }) {}

FontConfigPreload::~FontConfigPreload() { finish(); }

void FontConfigPreload::finish() {
  if (thread_.joinable()) thread_.join();
}
