#pragma once
// The memory window: the channel table in a grid under a toolbar with "Add"
// and "Del". It mirrors the core's Form3Visible and Form3Caption; the grid's
// cursor and the table's current record follow each other. A double-click in
// the grid recalls the current record; every action goes through the core.
// As a data grid does, Down on the last row (or in an empty grid) adds a new
// row to type into; leaving that row, or the grid, stores it when something
// was typed and drops it when not.
#include <QWidget>

class ChannelModel;
class QTableView;
class QToolBar;
class QToolButton;
class Rig;

class Tform3 : public QWidget {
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
  explicit Tform3(Rig& rig);
  ~Tform3() override;

  Rig& rig;

  QToolBar* ToolBar1 = nullptr;
  QToolButton* ToolButton1 = nullptr;  // "Add"
  QToolButton* ToolButton2 = nullptr;  // "Del"
  QTableView* DBGrid1 = nullptr;
  ChannelModel* model = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void followTable(int row);
  void gridRowChosen(int row);
  void deleteWithQuestion();
  void downFromLastRow();
  // Hands an open in-place editor's text to the table and closes the editor.
  void finishEditing();
  void gridFocusMoved(QWidget* from, QWidget* to);
  void leavePending();

  bool following_ = false;
  // The grid's cursor column, kept across the grid's resets when rows come
  // and go.
  int column_ = 0;
  bool frameFitted_ = false;
};
