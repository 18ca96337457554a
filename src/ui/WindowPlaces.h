#pragma once
// Where the windows were: each window kept here goes back to its place of the
// last run (when that place is still on a screen), and the places are stored
// again when the program ends.
#include <QPointer>
#include <QSettings>
#include <QString>
#include <QWidget>
#include <vector>

class WindowPlaces {
 public:
  explicit WindowPlaces(QSettings& settings) : settings_(settings) {}
  // Restores the window's place now, before it is first shown; false when
  // none was stored or it lies off every screen.
  bool keep(QWidget* window, const QString& key);
  void store();

 private:
  QSettings& settings_;
  std::vector<std::pair<QPointer<QWidget>, QString>> windows_;
};
