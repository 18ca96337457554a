#include "shell/Tform3.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCloseEvent>
#include <QColor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include "controls/Fonts.h"
#include "core/Rig.h"
#include "memory/ChannelModel.h"

namespace {

// The core hands colours over as numbers; the grid wants Qt's colour.
class GridModel : public ChannelModel {
 public:
  using ChannelModel::ChannelModel;
  QVariant data(const QModelIndex& index, int role) const override {
    QVariant v = ChannelModel::data(index, role);
    if (role == Qt::ForegroundRole && v.isValid()) return QColor::fromRgba(v.value<Rgb>());
    return v;
  }
};

// The window's client area when the window manager has not told us its frame
// yet: the outer size less a sizable border and a title bar.
constexpr int kGuessFrameWidth = 8;
constexpr int kGuessFrameHeight = 27;

}  // namespace

Tform3::Tform3(Rig& r) : QWidget(nullptr, Qt::Window), rig(r) {
  setObjectName(QStringLiteral("form3"));
  setFont(uiFont());
  createControls();

  move(DesignLeft, DesignTop);
  resize(DesignWidth - kGuessFrameWidth, DesignHeight - kGuessFrameHeight);

  QPointer<Tform3> self(this);
  setWindowTitle(rig.panel.Form3Caption());
  rig.panel.Form3Caption.onChange([self](const QString& caption) {
    if (self) self->setWindowTitle(caption);
  });
  rig.panel.Form3Visible.onChange([self](const bool& visible) {
    if (self) self->setVisible(visible);
  });
  if (rig.panel.Form3Visible()) show();
}

Tform3::~Tform3() {
  // Tearing the widgets down moves the focus; this window must not hear of it
  // half destroyed.
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void Tform3::createControls() {
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
  ToolBar1->setContentsMargins(0, 0, 0, 0);
  const auto button = [this](const char* name, const char* caption, void (Memory::*handler)()) {
    auto* b = new QToolButton(ToolBar1);
    b->setObjectName(QLatin1String(name));
    b->setText(QLatin1String(caption));
    b->setAutoRaise(true);  // flat
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFixedHeight(21);
    b->setMinimumWidth(26);
    connect(b, &QToolButton::clicked, this, [this, handler] {
      // The button does not take the focus, so a half-typed cell is still
      // open: it belongs to the record as it stands.
      finishEditing();
      rig.run([this, handler] { (rig.memory.*handler)(); });
    });
    ToolBar1->addWidget(b);
    return b;
  };
  ToolButton1 = button("ToolButton1", "Add", &Memory::ToolButton1Click);
  ToolButton2 = button("ToolButton2", "Del", &Memory::ToolButton2Click);

  model = new GridModel(rig.memory.table, this);
  model->runEdit = [this](const std::function<void()>& edit) { rig.run(edit); };

  DBGrid1 = new QTableView(this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->setModel(model);
  DBGrid1->setGeometry(0, GridTop, GridWidth, GridHeight);
  DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
  // A double-click is the recall, so editing starts by typing, F2 or a click
  // on the chosen cell, as in a data grid.
  DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                           QAbstractItemView::SelectedClicked);
  DBGrid1->setTabKeyNavigation(true);
  DBGrid1->setShowGrid(true);
  DBGrid1->setWordWrap(false);
  QPalette pal = DBGrid1->palette();
  pal.setColor(QPalette::Base, QColor::fromRgba(Colors::clSilver));
  DBGrid1->setPalette(pal);

  QHeaderView* titles = DBGrid1->horizontalHeader();
  titles->setSectionResizeMode(QHeaderView::Interactive);
  titles->setStretchLastSection(false);
  titles->setHighlightSections(false);
  titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  const int rowHeight = DBGrid1->fontMetrics().height() + 4;
  titles->setFixedHeight(rowHeight + 1);
  DBGrid1->setColumnWidth(0, 27);
  DBGrid1->setColumnWidth(1, 64);  // room for nine digits
  DBGrid1->setColumnWidth(2, 65);
  DBGrid1->setColumnWidth(3, 191);

  // The record indicator column.
  QHeaderView* indicator = DBGrid1->verticalHeader();
  indicator->setSectionResizeMode(QHeaderView::Fixed);
  indicator->setDefaultSectionSize(rowHeight);
  indicator->setDefaultAlignment(Qt::AlignCenter);
  indicator->setFixedWidth(12);
  indicator->setHighlightSections(false);

  connect(model, &ChannelModel::currentRowChanged, this, &Tform3::followTable);
  connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& now) {
    if (now.isValid()) column_ = now.column();
  });
  connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& now) {
            if (!following_ && now.isValid()) gridRowChosen(now.row());
          });
  // A double-click anywhere in the grid, titles and indicator included.
  DBGrid1->viewport()->installEventFilter(this);
  titles->viewport()->installEventFilter(this);
  indicator->viewport()->installEventFilter(this);
  DBGrid1->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, &Tform3::gridFocusMoved);

  followTable(rig.memory.table.isOpen() ? rig.memory.table.current() : -1);
}

void Tform3::followTable(int row) {
  following_ = true;
  if (row < 0 || row >= model->rowCount()) {
    DBGrid1->selectionModel()->clearCurrentIndex();
  } else if (DBGrid1->currentIndex().row() != row) {
    const QModelIndex at = model->index(row, column_);
    DBGrid1->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    DBGrid1->scrollTo(at);
  }
  following_ = false;
}

void Tform3::gridRowChosen(int row) {
  rig.run([this, row] { rig.memory.table.setCurrent(row); });
}

void Tform3::deleteWithQuestion() {
  rig.run([this] {
    ChannelTable& table = rig.memory.table;
    if (table.count() == 0 && !table.hasPending()) return;
    if (rig.prompter.confirm(QStringLiteral("Confirm"), QStringLiteral("Delete record?"))) table.deleteCurrent();
  });
}

void Tform3::downFromLastRow() {
  finishEditing();
  rig.run([this] {
    ChannelTable& table = rig.memory.table;
    // A new row left as it came stays the only one: Down does not add another.
    if (table.hasPending() && !table.pendingChanged()) return;
    // The table settles a new row that was typed into before it adds the next.
    table.append();
  });
}

void Tform3::finishEditing() {
  QWidget* editor = QApplication::focusWidget();
  if (!editor || !DBGrid1->viewport()->isAncestorOf(editor)) return;
  while (editor->parentWidget() != DBGrid1->viewport()) editor = editor->parentWidget();
  QAbstractItemDelegate* delegate = DBGrid1->itemDelegate();
  emit delegate->commitData(editor);
  emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void Tform3::gridFocusMoved(QWidget* from, QWidget* to) {
  const auto inGrid = [this](QWidget* w) { return w && (w == DBGrid1 || DBGrid1->isAncestorOf(w)); };
  if (!inGrid(from) || inGrid(to)) return;
  // An in-place editor hands its text over as it loses the focus, and the
  // view closes it only after this signal: settle once that is all done. By
  // then the focus may be back in the grid, and the row stays open.
  QMetaObject::invokeMethod(
      this,
      [this, inGrid] {
        if (!inGrid(QApplication::focusWidget())) leavePending();
      },
      Qt::QueuedConnection);
}

void Tform3::leavePending() {
  if (!rig.memory.table.hasPending()) return;
  rig.run([this] { rig.memory.table.leavePending(); });
}

bool Tform3::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    finishEditing();
    rig.run([this] { rig.memory.DBGrid1DblClick(); });
    return true;
  }
  if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier)) {
      deleteWithQuestion();
      return true;
    }
    // Down past the last row: an editor passes the key on to the grid, so
    // this also runs while a cell of the last row is being edited.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    const int rows = model->rowCount();
    if (key->key() == Qt::Key_Down && mods == Qt::NoModifier &&
        (rows == 0 || DBGrid1->currentIndex().row() == rows - 1)) {
      downFromLastRow();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void Tform3::closeEvent(QCloseEvent* event) {
  // The title-bar button only hides the window; "MEM" brings it back.
  event->ignore();
  rig.panel.Form3Visible.set(false);
  hide();
}

void Tform3::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Once the window manager has told us the frame, the outer size is the
  // designed one.
  if (!frameFitted_) {
    const QSize frame = frameGeometry().size() - size();
    if (!frame.isEmpty()) {
      frameFitted_ = true;
      resize(DesignWidth - frame.width(), DesignHeight - frame.height());
    }
  }
}

void Tform3::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A hidden window keeps no half-made row.
  finishEditing();
  leavePending();
}

void Tform3::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ToolBar1->setGeometry(0, 0, width(), GridTop - 1);
  // The grid keeps its width and follows the window's bottom edge.
  DBGrid1->setGeometry(0, GridTop, GridWidth, std::max(height() - GridTop, 0));
}
