#pragma once
// Modal message boxes, as the core asks for them. The shell shows QMessageBox;
// tests record the boxes and may run events while one is "open".
#include <QString>

class Prompter {
 public:
  virtual ~Prompter() = default;
  // A warning box with one OK button ("busy from RTX", "Error data", ...).
  virtual void warning(const QString& caption, const QString& text) = 0;
  // An error box with an error icon and one OK button.
  virtual void error(const QString& caption, const QString& text) = 0;
  // A yes/no question; true for yes ("Delete record?").
  virtual bool confirm(const QString& caption, const QString& text) = 0;
};
