#include "app/Station.h"

#include <QFileInfo>

Station::Station(ComPort& port, Prompter& prompter, SleepFn sleep)
    : boundary_(prompter, [this] { return panel_.state().applicationTitle(); }),
      link_(port, boundary_, prompter, std::move(sleep)),
      radio_(link_, boundary_, prompter),
      panel_(radio_, boundary_, prompter) {}

void Station::setPortNames(const QStringList& names) { panel_.state().portNames = names; }

void Station::setApplicationTitle(const QString& title) {
  panel_.state().programName = title;
  panel_.state().applicationTitle.set(title);
}

void Station::openChannelTable(const QString& directory) {
  boundary_.enter([this, &directory] { radio_.openChannelTable(directory); });
}

QString initialApplicationTitle(const QString& programPath) {
  QString name = QFileInfo(programPath).fileName();
  const int dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0) name.truncate(dot);
  if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
  return name;
}
