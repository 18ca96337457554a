#include "core/Form1Actions.h"

#include "core/Rig.h"

const std::array<QString, 5>& Form1Actions::bannerTexts() {
  static const std::array<QString, 5> texts = {
      QStringLiteral(" Z            "), QStringLiteral(" ZE           "),
      QStringLiteral(" ZEB          "), QStringLiteral(" ZEBL    "), QStringLiteral(" ZEBLO  ")};
  return texts;
}

void Form1Actions::ToolButton1Click() { r.panel.TermVisible.set(!r.panel.TermVisible()); }

void Form1Actions::Timer3Timer() {
  // The banner goes on only while the display still shows one of its texts:
  // anything else written there freezes it.
  const auto& texts = bannerTexts();
  const QString caption = r.panel.DisplayCaption();
  for (int k = 0; k < 4; ++k) {
    if (caption == texts[k]) {
      r.panel.DisplayCaption.set(texts[k + 1]);
      if (k == 3) r.Timer3.setEnabled(false);
      return;
    }
  }
}

void Form1Actions::ToolButton6Click() {
  r.panel.Form1Enabled.set(false);
  r.panel.Form2Visible.set(true);
}

void Form1Actions::BitBtn1Click() {
  r.panel.Form2Visible.set(false);
  r.panel.Form1Enabled.set(true);
  r.panel.FocusLamp1();
}

void Form1Actions::Form2Closed() {
  r.panel.Form2Visible.set(false);
  r.panel.Form1Enabled.set(true);
}
