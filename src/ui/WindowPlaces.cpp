#include "ui/WindowPlaces.h"

#include <QGuiApplication>
#include <QScreen>

bool WindowPlaces::keep(QWidget* window, const QString& key) {
  windows_.emplace_back(window, key);
  const QVariant stored = settings_.value(key);
  if (!stored.canConvert<QPoint>()) return false;
  const QPoint place = stored.toPoint();
  // A screen unplugged since keeps no window out of reach.
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->availableGeometry().contains(place + QPoint(20, 20))) {
      window->move(place);
      return true;
    }
  }
  return false;
}

void WindowPlaces::store() {
  for (const auto& [window, key] : windows_)
    if (window) settings_.setValue(key, window->pos());
}
