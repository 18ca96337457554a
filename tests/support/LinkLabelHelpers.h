#pragma once
// Helpers for the link label tests: hover events as the window system sends
// them, and a stand-in for the desktop's URL handler.
#include <QApplication>
#include <QEnterEvent>
#include <QStringList>

#include "widgets/LinkLabel.h"

inline void sendEnter(QWidget& w) {
  QEnterEvent e(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  QApplication::sendEvent(&w, &e);
}

inline void sendLeave(QWidget& w) {
  QEvent e(QEvent::Leave);
  QApplication::sendEvent(&w, &e);
}

// While alive, link clicks open nothing: each request is recorded with the
// cursor shown while it ran.
class UrlRecorder {
 public:
  UrlRecorder() : saved_(LinkLabel::urlOpener()) {
    LinkLabel::urlOpener() = [this](const QUrl& url) {
      opened << url.toString();
      const QCursor* c = QApplication::overrideCursor();
      cursors << (c ? c->shape() : Qt::ArrowCursor);
      return false;  // a failed request must show nothing either
    };
  }
  ~UrlRecorder() { LinkLabel::urlOpener() = saved_; }
  UrlRecorder(const UrlRecorder&) = delete;
  UrlRecorder& operator=(const UrlRecorder&) = delete;

  QStringList opened;
  QList<Qt::CursorShape> cursors;

 private:
  std::function<bool(const QUrl&)> saved_;
};
