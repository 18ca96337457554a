#include "widgets/LinkLabel.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QMouseEvent>

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) { setCursor(Qt::PointingHandCursor); }

QColor LinkLabel::textColor() const { return palette().color(QPalette::WindowText); }

void LinkLabel::setTextColor(const QColor& c) {
  QPalette p = palette();
  p.setColor(QPalette::WindowText, c);
  setPalette(p);
}

QUrl LinkLabel::target() const {
  if (kind_ == Web && !address_.isEmpty()) return QUrl(address_);
  return QUrl(QStringLiteral("mailto:") + address_);
}

std::function<bool(const QUrl&)>& LinkLabel::urlOpener() {
  static std::function<bool(const QUrl&)> opener = [](const QUrl& url) {
    return QDesktopServices::openUrl(url);
  };
  return opener;
}

void LinkLabel::enterEvent(QEnterEvent* event) {
  savedColor_ = textColor();
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
  setCursor(Qt::PointingHandCursor);
  setTextColor(hoverColor_);
  QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
  setCursor(Qt::ArrowCursor);
  QFont f = font();
  f.setUnderline(false);
  setFont(f);
  if (savedColor_.isValid()) setTextColor(savedColor_);
  QLabel::leaveEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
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
