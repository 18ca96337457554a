#include "app/Station.h"

#include <QFileInfo>

#include "net/RigctlServer.h"

Station::Station(ComPort& port, Prompter& prompter, SleepFn sleep)
    : boundary_(prompter, [this] { return panel_.state().applicationTitle(); }),
      link_(port, boundary_, prompter, std::move(sleep)),
      radio_(link_, boundary_, prompter),
      panel_(radio_, boundary_, prompter) {
  QObject::connect(&activity_, &ActivityRecorder::recorded, &activity_,
                   [this](const ActivityRecord& r) { panel_.state().activity.add(r); });
}

Station::~Station() = default;

bool Station::startRigctld(const IpAddress& address, quint16 port, QString* error) {
  auto server = std::make_unique<RigctlServer>(radio_, boundary_);
  if (!server->listen(address, port, error)) return false;
  rigctld_ = std::move(server);
  return true;
}

quint16 Station::rigctldPort() const { return rigctld_ ? rigctld_->port() : 0; }

void Station::setPortNames(const QStringList& names) {
  panel_.state().portEntries.set(portEntriesNamed(names));
}

void Station::setPortLister(OperatorActions::PortLister lister) {
  panel_.state().portEntries.set(lister());
  panel_.actions().setPortLister(std::move(lister));
}

void Station::setApplicationTitle(const QString& title) {
  panel_.state().programName = title;
  panel_.state().applicationTitle.set(title);
}

void Station::openChannelTable(const QString& directory) {
  QString path = directory;
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  openChannelTableFile(path + QLatin1String(ChannelTable::FileName));
}

void Station::openChannelTableFile(const QString& filePath) {
  activity_.setLogPath(ActivityLog::pathBeside(filePath));
  // Today's records so far, so that a restart keeps the picture.
  ActivityHistory& history = panel_.state().activity;
  history.clear();
  history.add(ActivityLog::read(activity_.logPath(), QDateTime(QDate::currentDate(), QTime(0, 0))));
  boundary_.enter([this, &filePath] { radio_.openChannelTable(filePath); });
}

QString initialApplicationTitle(const QString& programPath) {
  QString name = QFileInfo(programPath).fileName();
  const int dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0) name.truncate(dot);
  if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
  return name;
}
