#pragma once
// A Prompter that records the boxes ("warning Warning: Error data") and can
// run something while a box is "open", as a modal box's event loop would.
#include <QStringList>
#include <functional>

#include "link/Prompter.h"

class RecordingPrompter : public Prompter {
 public:
  QStringList boxes;
  std::function<void()> whileOpen;
  bool answer = true;

  void information(const QString& caption, const QString& text) override {
    boxes << QStringLiteral("information %1: %2").arg(caption, text);
    runWhileOpen();
  }
  void warning(const QString& caption, const QString& text) override {
    boxes << QStringLiteral("warning %1: %2").arg(caption, text);
    runWhileOpen();
  }
  void error(const QString& caption, const QString& text) override {
    boxes << QStringLiteral("error %1: %2").arg(caption, text);
    runWhileOpen();
  }
  bool confirm(const QString& caption, const QString& text) override {
    boxes << QStringLiteral("confirm %1: %2").arg(caption, text);
    runWhileOpen();
    return answer;
  }

 private:
  void runWhileOpen() {
    if (whileOpen) {
      auto f = std::move(whileOpen);
      whileOpen = nullptr;
      f();
    }
  }
};
