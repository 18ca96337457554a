#include "panel/PanelState.h"

PanelState::PanelState() {
  const auto compose = [this] {
    const bool entry = !entryText().isEmpty();
    shownText.set(entry ? entryText() : displayText());
    shownColor.set(entry ? entryColor() : displayColor());
  };
  displayText.onChange([compose](const QString&) { compose(); });
  displayColor.onChange([compose](Rgb) { compose(); });
  entryText.onChange([compose](const QString&) { compose(); });
  entryColor.onChange([compose](Rgb) { compose(); });
}
