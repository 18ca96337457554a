#pragma once
// The channel table as a grid sees it: columns CH, RXFREQ, TXFREQ and TITLE,
// and SKIP, a check box for the memory scan to pass the channel over (kept
// beside the table, not in it); one row per live record and one more for a
// record being added. Rows are read from the table only when asked for. A
// large table opens at once with the rows a grid shows first; the rest are
// found as soon as the event loop is free (or as the grid scrolls down to
// them, fetchMore), so that its scroll bar and Ctrl+End then cover them all.
// CH and TITLE can be edited in place (written to the file at once); the two
// frequencies are read-only and coloured blue and teal. The panel has no
// colour type of Qt's: Qt::ForegroundRole holds an Rgb number (0xAARRGGBB),
// which the window turns into its own colour.
#include <QAbstractTableModel>
#include <functional>

#include "radio/ChannelTable.h"

class ChannelTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ChannelTableModel(ChannelTable& table, QObject* parent = nullptr);
  ~ChannelTableModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  ChannelTable& table() { return table_; }
  // The check box column after the table's four fields.
  static constexpr int SkipColumn = 4;

  // How an edit reaches the table: the window routes it through the
  // operator actions' gate. By default the edit is made directly.
  std::function<void(const std::function<void()>&)> runEdit;

 signals:
  // The table's current record moved (-1: none).
  void currentRowChanged(int row);

 private:
  void refresh();
  // The rows to show: every row the table has found, and at least `atLeast`
  // and the first few hundred as far as there are. The current record has
  // been found, so it is among them.
  int rowsToShow(int atLeast) const;
  // Finds the rows not yet found once the event loop is free.
  void findTheRestSoon();
  // Rows found since the view was last told, added after the ones it has.
  void showRowsUpTo(int rows);

  ChannelTable& table_;
  std::function<void()> previousOnChanged_;
  int rows_ = 0;
  bool restScheduled_ = false;
};
