#include "widgets/FontPreload.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QStringList>

void readFontConfiguration() { FcInit(); }

void fillFontDatabase() {
  // Asking for the families is what makes Qt list the installed fonts; the
  // answer itself is not needed here.
  static_cast<void>(QFontDatabase::families());
}
