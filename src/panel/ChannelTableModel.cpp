#include "panel/ChannelTableModel.h"

#include <QTimer>
#include <algorithm>

#include "link/PlatformError.h"
#include "panel/Colors.h"

namespace {
constexpr const char* kTitles[5] = {"CH", "RXFREQ", "TXFREQ", "TITLE", "SKIP"};
// Rows found at a time: what a grid shows many times over, read at once.
constexpr int kRowsPerFetch = 256;
}  // namespace

ChannelTableModel::ChannelTableModel(ChannelTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table) {
  // Whoever listened to the table before keeps being told.
  previousOnChanged_ = table_.onChanged;
  table_.onChanged = [this] {
    if (previousOnChanged_) previousOnChanged_();
    refresh();
  };
  rows_ = rowsToShow(0);
  findTheRestSoon();
}

ChannelTableModel::~ChannelTableModel() { table_.onChanged = previousOnChanged_; }

int ChannelTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int ChannelTableModel::rowsToShow(int atLeast) const {
  if (!table_.isOpen()) return 0;
  return table_.findRows(std::max(atLeast, kRowsPerFetch)) + (table_.hasPending() ? 1 : 0);
}

bool ChannelTableModel::canFetchMore(const QModelIndex& parent) const {
  if (parent.isValid() || !table_.isOpen() || table_.hasPending()) return false;
  return !table_.allRowsFound() || table_.findRows(0) > rows_;
}

void ChannelTableModel::findTheRestSoon() {
  if (restScheduled_ || !table_.isOpen() || table_.allRowsFound()) return;
  restScheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    restScheduled_ = false;
    if (table_.isOpen()) showRowsUpTo(table_.count() + (table_.hasPending() ? 1 : 0));
  });
}

void ChannelTableModel::fetchMore(const QModelIndex& parent) {
  if (canFetchMore(parent)) showRowsUpTo(table_.findRows(rows_ + kRowsPerFetch));
}

void ChannelTableModel::showRowsUpTo(int rows) {
  if (rows <= rows_) return;
  beginInsertRows(QModelIndex(), rows_, rows - 1);
  rows_ = rows;
  endInsertRows();
}

int ChannelTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 5;
}

QVariant ChannelTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_) return {};
  if (index.column() == SkipColumn) {
    if (role != Qt::CheckStateRole || index.row() >= table_.findRows(index.row() + 1)) return {};
    return table_.isSkipped(index.row()) ? Qt::Checked : Qt::Unchecked;
  }
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      // A painting view is no place for an error to travel through: a record
      // that cannot be read shows empty, and the next operation on the table
      // reports the trouble.
      try {
        return table_.fieldAt(index.row(), ChannelTable::Field(index.column()));
      } catch (const PlatformError&) {
        return QString();
      }
    case Qt::ForegroundRole:
      if (index.column() == ChannelTable::RXFREQ) return QVariant::fromValue<Rgb>(Colors::blue);
      if (index.column() == ChannelTable::TXFREQ) return QVariant::fromValue<Rgb>(Colors::teal);
      return {};
    default:
      return {};
  }
}

QVariant ChannelTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  if (orientation == Qt::Horizontal) {
    if (section >= 0 && section < 5) return QString::fromLatin1(kTitles[section]);
    return {};
  }
  // The record indicator: an arrow on the current record, a star on a record
  // being added.
  if (section != table_.current()) return QString();
  return table_.hasPending() ? QStringLiteral("*") : QStringLiteral("\u25B6");
}

Qt::ItemFlags ChannelTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // A record being added has no mark until it is stored.
  if (index.column() == SkipColumn)
    return index.row() < table_.findRows(index.row() + 1) ? f | Qt::ItemIsUserCheckable : f;
  if (index.column() == ChannelTable::CH || index.column() == ChannelTable::TITLE)
    f |= Qt::ItemIsEditable;
  return f;
}

bool ChannelTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid()) return false;
  const int row = index.row();
  bool done = false;
  std::function<void()> edit;
  if (index.column() == SkipColumn) {
    if (role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable)) return false;
    const bool skip = value.value<Qt::CheckState>() == Qt::Checked;
    edit = [&, skip] {
      table_.setSkipped(row, skip);
      done = true;
    };
  } else {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    const auto field = ChannelTable::Field(index.column());
    const QString text = value.toString();
    edit = [&, field, text] {
      table_.setFieldAt(row, field, text);
      done = true;
    };
  }
  if (runEdit)
    runEdit(edit);
  else
    edit();
  return done;
}

void ChannelTableModel::refresh() {
  const int rows = rowsToShow(rows_);
  if (rows != rows_) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
  } else if (rows > 0) {
    // Same shape: let the view re-read only what it shows.
    emit dataChanged(index(0, 0), index(rows - 1, SkipColumn));
    emit headerDataChanged(Qt::Vertical, 0, rows - 1);
  }
  findTheRestSoon();
  emit currentRowChanged(table_.current());
}
