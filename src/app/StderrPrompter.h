#pragma once
// The program's message boxes without a display: each one is a line on
// standard error ("ribscan: warning: busy from RTX"). A question is answered
// no: nothing that runs without a window asks one.
#include "link/Prompter.h"

class StderrPrompter : public Prompter {
 public:
  void information(const QString& caption, const QString& text) override;
  void warning(const QString& caption, const QString& text) override;
  void error(const QString& caption, const QString& text) override;
  bool confirm(const QString& caption, const QString& text) override;
};
