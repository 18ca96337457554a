#pragma once
// The program's modal message boxes as QMessageBox, over the active window.
#include "link/Prompter.h"

class MessageBoxPrompter : public Prompter {
 public:
  void information(const QString& caption, const QString& text) override;
  void warning(const QString& caption, const QString& text) override;
  void error(const QString& caption, const QString& text) override;
  bool confirm(const QString& caption, const QString& text) override;
};
