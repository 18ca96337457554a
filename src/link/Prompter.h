#pragma once
// Modal message boxes, as the program asks for them. The desktop shows
// QMessageBox; tests record the boxes and may run events while one is "open".
// A box blocks its caller until it is answered; timer ticks and serial events
// go on meanwhile, as they do under a real modal box.
#include <QString>

class Prompter {
 public:
  virtual ~Prompter() = default;
  // An information box with one OK button (what an import did).
  virtual void information(const QString& caption, const QString& text) = 0;
  // A warning box with one OK button ("busy from RTX", "Error data", ...).
  virtual void warning(const QString& caption, const QString& text) = 0;
  // An error box with an error icon and one OK button.
  virtual void error(const QString& caption, const QString& text) = 0;
  // A yes/no question; true for yes ("Delete record?").
  virtual bool confirm(const QString& caption, const QString& text) = 0;
};
