#pragma once
// The core's modal message boxes as QMessageBox, over the active window.
#include "core/Prompter.h"

class QtPrompter : public Prompter {
 public:
  void warning(const QString& caption, const QString& text) override;
  void error(const QString& caption, const QString& text) override;
  bool confirm(const QString& caption, const QString& text) override;
};
