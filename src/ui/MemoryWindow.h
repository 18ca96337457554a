#pragma once
// The memory window: the channel table in a grid under a toolbar with "Add"
// and "Del", and "Import…" and "Export…" for CHIRP CSV channel lists (a file
// dialog, and a progress dialog that can cancel a long import). It mirrors the panel's
// memoryWindowVisible and memoryWindowTitle; the grid's cursor and the table's current record
// follow each other. A double-click in the grid recalls the current record; every action goes
// through the operator actions.
// As a data grid does, Down on the last row (or in an empty grid) adds a new
// row to type into; leaving that row, or the grid, stores it when something
// was typed and drops it when not.
#include <QString>
#include <QWidget>
#include <functional>

class ChannelTableModel;
class OperatorActions;
class PanelState;
class QTableView;
class QToolBar;
class QToolButton;

class MemoryWindow : public QWidget {
  Q_OBJECT
 public:
  // Position and outer size at start, and the grid's place in the window.
  static constexpr int DesignLeft = 109;
  static constexpr int DesignTop = 385;
  static constexpr int DesignWidth = 387;
  static constexpr int DesignHeight = 171;
  static constexpr int GridTop = 24;
  static constexpr int GridWidth = 377;
  static constexpr int GridHeight = 120;

  // A top-level window: it is shown beside the main window, not inside it.
  // Made hidden; shown and hidden by memoryWindowVisible's changes from then
  // on.
  MemoryWindow(PanelState& state, OperatorActions& actions);
  ~MemoryWindow() override;

  // The controls, for tests to reach.
  QToolButton* addButton() const { return addButton_; }
  QToolButton* deleteButton() const { return deleteButton_; }
  QToolButton* importButton() const { return importButton_; }
  QToolButton* exportButton() const { return exportButton_; }

  // Asks for the file of a channel list: one to read, or (forWriting) one to
  // write; empty when the operator changed their mind. A file dialog unless
  // replaced (tests).
  std::function<QString(bool forWriting)> chooseListFile;
  QTableView* grid() const { return grid_; }
  ChannelTableModel* model() const { return model_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void importList();
  void exportList();
  void followTable(int row);
  // Hands an open in-place editor's text to the table and closes the editor.
  void finishEditing();
  void gridFocusMoved(QWidget* from, QWidget* to);

  PanelState& state_;
  OperatorActions& actions_;
  QToolBar* toolbar_ = nullptr;
  QToolButton* addButton_ = nullptr;     // "Add"
  QToolButton* deleteButton_ = nullptr;  // "Del"
  QToolButton* importButton_ = nullptr;  // "Import…"
  QToolButton* exportButton_ = nullptr;  // "Export…"
  QTableView* grid_ = nullptr;
  ChannelTableModel* model_ = nullptr;

  bool following_ = false;
  // The grid's cursor column, kept across the grid's resets when rows come
  // and go.
  int column_ = 0;
  bool frameFitted_ = false;
  // The client width of the designed outer size; the grid grows by what the
  // window is wider.
  int designClientWidth_ = 0;
};
