#include "ui/MemoryWindow.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QProgressDialog>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include "panel/ChannelTableModel.h"
#include "panel/OperatorActions.h"
#include "panel/PanelState.h"
#include "widgets/Fonts.h"

namespace {

// The panel hands colours over as numbers; the grid wants Qt's colour.
class GridModel : public ChannelTableModel {
 public:
  using ChannelTableModel::ChannelTableModel;
  QVariant data(const QModelIndex& index, int role) const override {
    QVariant v = ChannelTableModel::data(index, role);
    if (role == Qt::ForegroundRole && v.isValid()) return QColor::fromRgba(v.value<Rgb>());
    return v;
  }
};

// The window's client area when the window manager has not told us its frame
// yet: the outer size less a sizable border and a title bar.
constexpr int kGuessFrameWidth = 8;
constexpr int kGuessFrameHeight = 27;

}  // namespace

MemoryWindow::MemoryWindow(PanelState& state, OperatorActions& actions)
    : QWidget(nullptr, Qt::Window), state_(state), actions_(actions) {
  setObjectName(QStringLiteral("memoryWindow"));
  setFont(uiFont());
  createControls();

  move(DesignLeft, DesignTop);
  designClientWidth_ = DesignWidth - kGuessFrameWidth;
  resize(designClientWidth_, DesignHeight - kGuessFrameHeight);

  QPointer<MemoryWindow> self(this);
  setWindowTitle(state_.memoryWindowTitle());
  state_.memoryWindowTitle.onChange([self](const QString& title) {
    if (self) self->setWindowTitle(title);
  });
  // Made hidden, so that its maker can put it in its place first: the
  // program makes it as memoryWindowVisible turns true, and it hears that
  // change like every later one.
  state_.memoryWindowVisible.onChange([self](const bool& visible) {
    if (self) self->setVisible(visible);
  });
}

MemoryWindow::~MemoryWindow() {
  // Tearing the widgets down moves the focus; this window must not hear of it
  // half destroyed.
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void MemoryWindow::createControls() {
  toolbar_ = new QToolBar(this);
  toolbar_->setObjectName(QStringLiteral("memoryToolbar"));
  toolbar_->setMovable(false);
  toolbar_->setFloatable(false);
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  toolbar_->setContentsMargins(0, 0, 0, 0);
  const auto button = [this](const char* name, const char* caption, std::function<void()> action) {
    auto* b = new QToolButton(toolbar_);
    b->setObjectName(QLatin1String(name));
    b->setText(QString::fromUtf8(caption));
    b->setAutoRaise(true);  // flat
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFixedHeight(21);
    b->setMinimumWidth(26);
    connect(b, &QToolButton::clicked, this, [this, action] {
      // The button does not take the focus, so a half-typed cell is still
      // open: it belongs to the record as it stands.
      finishEditing();
      action();
    });
    toolbar_->addWidget(b);
    return b;
  };
  addButton_ = button("addButton", "Add", [this] { actions_.addChannel(); });
  deleteButton_ = button("deleteButton", "Del", [this] { actions_.deleteChannel(); });
  toolbar_->addSeparator();
  importButton_ = button("importButton", "Import\u2026", [this] { importList(); });
  exportButton_ = button("exportButton", "Export\u2026", [this] { exportList(); });
  chooseListFile = [this](bool forWriting) {
    const QString filter = QStringLiteral("CHIRP CSV channel lists (*.csv);;All files (*)");
    const QString tableDir = QFileInfo(actions_.channelTable().filePath()).absolutePath();
    return forWriting
               ? QFileDialog::getSaveFileName(this, QStringLiteral("Export channels"),
                                              tableDir + QStringLiteral("/channels.csv"), filter)
               : QFileDialog::getOpenFileName(this, QStringLiteral("Import channels"), tableDir,
                                              filter);
  };

  model_ = new GridModel(actions_.channelTable(), this);
  model_->runEdit = [this](const std::function<void()>& edit) { actions_.editChannel(edit); };

  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("channelGrid"));
  grid_->setModel(model_);
  grid_->setGeometry(0, GridTop, GridWidth, GridHeight);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
  // A double-click is the recall, so editing starts by typing, F2 or a click
  // on the chosen cell, as in a data grid.
  grid_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                         QAbstractItemView::SelectedClicked);
  grid_->setTabKeyNavigation(true);
  grid_->setShowGrid(true);
  grid_->setWordWrap(false);
  QPalette pal = grid_->palette();
  pal.setColor(QPalette::Base, QColor::fromRgba(Colors::silver));
  grid_->setPalette(pal);

  QHeaderView* titles = grid_->horizontalHeader();
  titles->setSectionResizeMode(QHeaderView::Interactive);
  titles->setStretchLastSection(false);
  titles->setHighlightSections(false);
  titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  const int rowHeight = grid_->fontMetrics().height() + 4;
  titles->setFixedHeight(rowHeight + 1);
  grid_->setColumnWidth(0, 27);
  grid_->setColumnWidth(1, 64);  // room for nine digits
  grid_->setColumnWidth(2, 65);
  grid_->setColumnWidth(3, 191);
  grid_->setColumnWidth(ChannelTableModel::SkipColumn, 34);

  // The record indicator column.
  QHeaderView* indicator = grid_->verticalHeader();
  indicator->setSectionResizeMode(QHeaderView::Fixed);
  indicator->setDefaultSectionSize(rowHeight);
  indicator->setDefaultAlignment(Qt::AlignCenter);
  indicator->setFixedWidth(12);
  indicator->setHighlightSections(false);

  connect(model_, &ChannelTableModel::currentRowChanged, this, &MemoryWindow::followTable);
  connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now) {
            if (now.isValid()) column_ = now.column();
          });
  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& now) {
            if (!following_ && now.isValid()) actions_.selectChannel(now.row());
          });
  // A double-click anywhere in the grid, titles and indicator included.
  grid_->viewport()->installEventFilter(this);
  titles->viewport()->installEventFilter(this);
  indicator->viewport()->installEventFilter(this);
  grid_->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, &MemoryWindow::gridFocusMoved);

  const ChannelTable& table = actions_.channelTable();
  followTable(table.isOpen() ? table.current() : -1);
}

void MemoryWindow::importList() {
  const QString path = chooseListFile(false);
  if (path.isEmpty()) return;
  // Shown only when the import takes a while; its Cancel adds nothing.
  QProgressDialog progress(QStringLiteral("Importing %1").arg(QFileInfo(path).fileName()),
                           QStringLiteral("Cancel"), 0, 1000, this);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(300);
  progress.setAutoClose(false);
  actions_.importChannels(path, [&progress](int permille) {
    progress.setValue(permille);
    return !progress.wasCanceled();
  });
}

void MemoryWindow::exportList() {
  const QString path = chooseListFile(true);
  if (!path.isEmpty()) actions_.exportChannels(path);
}

void MemoryWindow::followTable(int row) {
  following_ = true;
  if (row < 0 || row >= model_->rowCount()) {
    grid_->selectionModel()->clearCurrentIndex();
  } else if (grid_->currentIndex().row() != row) {
    const QModelIndex at = model_->index(row, column_);
    grid_->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    grid_->scrollTo(at);
  }
  following_ = false;
}

void MemoryWindow::finishEditing() {
  QWidget* editor = QApplication::focusWidget();
  if (!editor || !grid_->viewport()->isAncestorOf(editor)) return;
  while (editor->parentWidget() != grid_->viewport()) editor = editor->parentWidget();
  QAbstractItemDelegate* delegate = grid_->itemDelegate();
  emit delegate->commitData(editor);
  emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void MemoryWindow::gridFocusMoved(QWidget* from, QWidget* to) {
  const auto inGrid = [this](QWidget* w) { return w && (w == grid_ || grid_->isAncestorOf(w)); };
  if (!inGrid(from) || inGrid(to)) return;
  // An in-place editor hands its text over as it loses the focus, and the
  // view closes it only after this signal: settle once that is all done. By
  // then the focus may be back in the grid, and the row stays open.
  QMetaObject::invokeMethod(
      this,
      [this, inGrid] {
        if (!inGrid(QApplication::focusWidget())) actions_.leaveNewRow();
      },
      Qt::QueuedConnection);
}

bool MemoryWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    finishEditing();
    actions_.recallChannel();
    return true;
  }
  if (watched == grid_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier)) {
      actions_.deleteRowAfterAsking();
      return true;
    }
    // Down past the last row: an editor passes the key on to the grid, so
    // this also runs while a cell of the last row is being edited.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const int rows = model_->rowCount();
    if (key->key() == Qt::Key_Down && mods == Qt::NoModifier &&
        (rows == 0 || grid_->currentIndex().row() == rows - 1)) {
      finishEditing();
      actions_.moveDownPastLastRow();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void MemoryWindow::closeEvent(QCloseEvent* event) {
  // The title-bar button only hides the window; "MEM" brings it back.
  event->ignore();
  actions_.hideMemoryWindow();
  hide();
}

void MemoryWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Once the window manager has told us the frame, the outer size is the
  // designed one.
  if (!frameFitted_) {
    const QSize frame = frameGeometry().size() - size();
    if (!frame.isEmpty()) {
      frameFitted_ = true;
      designClientWidth_ = DesignWidth - frame.width();
      resize(designClientWidth_, DesignHeight - frame.height());
    }
  }
}

void MemoryWindow::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A hidden window keeps no half-made row.
  finishEditing();
  actions_.leaveNewRow();
}

void MemoryWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  toolbar_->setGeometry(0, 0, width(), GridTop - 1);
  // The grid follows the window's bottom edge, and grows with a window made
  // wider than designed, to show the SKIP column whole.
  const int widened = std::max(width() - designClientWidth_, 0);
  grid_->setGeometry(0, GridTop, GridWidth + widened, std::max(height() - GridTop, 0));
}
