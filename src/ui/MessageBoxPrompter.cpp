#include "ui/MessageBoxPrompter.h"

#include <QApplication>
#include <QMessageBox>

namespace {

// exec() runs a nested loop: timer ticks and serial events go on while the
// box is open, as the program expects.
int showBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
  QMessageBox box(icon, caption, text, buttons, QApplication::activeWindow());
  box.setDefaultButton(defaultButton);
  box.setWindowModality(Qt::ApplicationModal);
  return box.exec();
}

}  // namespace

void MessageBoxPrompter::information(const QString& caption, const QString& text) {
  showBox(QMessageBox::Information, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBoxPrompter::warning(const QString& caption, const QString& text) {
  showBox(QMessageBox::Warning, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

void MessageBoxPrompter::error(const QString& caption, const QString& text) {
  showBox(QMessageBox::Critical, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

bool MessageBoxPrompter::confirm(const QString& caption, const QString& text) {
  return showBox(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                 QMessageBox::Yes) == QMessageBox::Yes;
}
