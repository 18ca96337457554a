#include "panel/StartupBanner.h"

#include "link/EventGate.h"
#include "panel/PanelState.h"

namespace {
// The display's start text is the first.
const std::array<QString, 5> kTexts = {
    QStringLiteral(" Z            "), QStringLiteral(" ZE           "),
    QStringLiteral(" ZEB          "), QStringLiteral(" ZEBL    "), QStringLiteral(" ZEBLO  ")};
}  // namespace

StartupBanner::StartupBanner(PanelState& state, EventGate& gate) : state_(state) {
  timer_.onTick([this, &gate] { gate.enter([this] { tick(); }); });
}

void StartupBanner::tick() {
  const QString& shown = state_.displayText();
  for (std::size_t k = 0; k + 1 < kTexts.size(); ++k) {
    if (shown == kTexts[k]) {
      state_.displayText.set(kTexts[k + 1]);
      if (k + 2 == kTexts.size()) timer_.setRunning(false);
      return;
    }
  }
}
