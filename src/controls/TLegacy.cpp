#include "controls/TLegacy.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QMouseEvent>

TLegacy::TLegacy(QWidget* parent) : QLabel(parent) { setCursor(Qt::PointingHandCursor); }

QColor TLegacy::textColor() const { return palette().color(QPalette::WindowText); }

void TLegacy::setTextColor(const QColor& c) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, c);
  setPalette(p);
}

QUrl TLegacy::target() const {
  if (FAdressType == atWWW && !FAdress.isEmpty()) return QUrl(FAdress);
  return QUrl(QStringLiteral("mailto:") + FAdress);
}

std::function<bool(const QUrl&)>& TLegacy::urlOpener() {
  static std::function<bool(const QUrl&)> opener = [](const QUrl& url) {
    return QDesktopServices::openUrl(url);
  };
  return opener;
}

void TLegacy::enterEvent(QEnterEvent* event) {
  FSavedColor = textColor();
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
  setCursor(Qt::PointingHandCursor);
  setTextColor(FActiveColor);
  QLabel::enterEvent(event);
}

void TLegacy::leaveEvent(QEvent* event) {
  setCursor(Qt::ArrowCursor);
  QFont f = font();
  f.setUnderline(false);
  setFont(f);
  if (FSavedColor.isValid()) setTextColor(FSavedColor);
  QLabel::leaveEvent(event);
}

void TLegacy::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
    QLabel::mouseReleaseEvent(event);
    return;
  }
  // The desktop may take a moment to start the mail program or browser.
  QApplication::setOverrideCursor(Qt::BusyCursor);
  if (const auto& open = urlOpener()) open(target());
  QApplication::restoreOverrideCursor();
  setCursor(Qt::PointingHandCursor);
  event->accept();
}
