#pragma once
// The memory window: the channel table in a grid under a toolbar with "Add"
// and "Del". It mirrors the core's Form3Visible and Form3Caption; the grid's
// cursor and the table's current record follow each other. A double-click in
// the grid recalls the current record; every action goes through the core.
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
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void followTable(int row);
  void gridRowChosen(int row);
  void deleteWithQuestion();

  bool following_ = false;
  bool frameFitted_ = false;
};
