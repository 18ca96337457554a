#include "widgets/Fonts.h"

#include <QString>

namespace {

QFont pixelFont(const char* family, int pixels) {
  QFont font(QString::fromLatin1(family));
  font.setPixelSize(pixels);
  // Small text on this window reads best snapped to the pixel grid.
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

}  // namespace

QFont uiFont() {
  // The condensed cut is about as wide as the classic 8 pt dialog font, so
  // short scale labels such as "6.250" keep to under 30 px.
  return pixelFont("DejaVu Sans Condensed", 11);
}

QFont displayFont() {
  // At 11 px the condensed cut has a 13 px line (10 ascent, 3 descent), which
  // fills the 13 dot rows of the display exactly, and 6 px digits, so a
  // frequency such as "433.0250" takes 45 of its 48 columns. The display
  // draws it in black and white itself; as a font it is the window's own.
  return pixelFont("DejaVu Sans Condensed", 11);
}

QFont logFont() {
  QFont font = pixelFont("DejaVu Sans Mono", 11);
  font.setStyleHint(QFont::Monospace);
  return font;
}

QFont toolbarFont() {
  // Matches the proportions of the usual 11 px toolbar sans.
  return pixelFont("DejaVu Sans Condensed", 11);
}
