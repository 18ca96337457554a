#include "widgets/CompletingComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

// What the operator sees in the field: its text and either the completed
// (selected) part or the cursor, to put back after QComboBox rewrote it.
struct FieldAsShown {
  explicit FieldAsShown(const QLineEdit* edit)
      : text(edit->text()),
        selStart(edit->selectionStart()),
        selLength(static_cast<int>(edit->selectedText().size())),
        cursor(edit->cursorPosition()) {}
  void restoreMarks(QLineEdit* edit) const {
    if (selStart >= 0)
      edit->setSelection(selStart, selLength);
    else
      edit->setCursorPosition(cursor);
  }
  QString text;
  int selStart;
  int selLength;
  int cursor;
};

}  // namespace

CompletingComboBox::CompletingComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  // The completion is ours: it must report exactly when the chosen entry
  // changes.
  setCompleter(nullptr);
  lineEdit()->installEventFilter(this);
  installEventFilter(this);
  connect(this, &QComboBox::activated, this, [this](int index) { reportChoice(index); });
  connect(lineEdit(), &QLineEdit::textEdited, this, [this] { reportChoice(-1); });
}

void CompletingComboBox::reportChoice(int index) { emit choiceChanged(lineEdit()->text(), index); }

void CompletingComboBox::showChoice(const QString& text, int index) {
  QLineEdit* edit = lineEdit();
  const QSignalBlocker blockCombo(this), blockEdit(edit);
  // Choosing the index rewrites the field in QComboBox; keep what the
  // operator sees (text, cursor and completed part) when it agrees.
  const FieldAsShown shown(edit);
  if (currentIndex() != index) setCurrentIndex(index);
  if (edit->text() != text) {
    edit->setText(text);
    if (shown.text == text) shown.restoreMarks(edit);
  }
}

QStringList CompletingComboBox::entries() const {
  QStringList items;
  for (int i = 0; i < count(); ++i) items << itemText(i);
  return items;
}

void CompletingComboBox::setEntries(const QStringList& items) {
  if (items == entries()) return;
  QLineEdit* edit = lineEdit();
  const QSignalBlocker blockCombo(this), blockEdit(edit);
  const FieldAsShown shown(edit);
  const int index = currentIndex();
  clear();
  addItems(items);
  setCurrentIndex(index < count() ? index : -1);
  edit->setText(shown.text);
  shown.restoreMarks(edit);
}

void CompletingComboBox::showPopup() {
  emit listOpening();
  QComboBox::showPopup();
}

bool CompletingComboBox::completeTypedCharacter(const QString& typed) {
  QLineEdit* edit = lineEdit();
  const QString before =
      edit->hasSelectedText() ? edit->text().left(edit->selectionStart()) : edit->text();
  const QString filter = before + typed;
  int found = -1;
  for (int i = 0; i < count(); ++i) {
    if (itemText(i).startsWith(filter, Qt::CaseInsensitive)) {
      found = i;
      break;
    }
  }
  if (found < 0) return false;

  const bool changed = found != currentIndex();
  const QString shown = filter + itemText(found).mid(filter.size());
  {
    const QSignalBlocker blockCombo(this), blockEdit(edit);
    setCurrentIndex(found);
    edit->setText(shown);
    edit->setSelection(static_cast<int>(filter.size()),
                       static_cast<int>(shown.size() - filter.size()));
  }
  if (changed)
    reportChoice(found);
  else
    emit textCompleted(shown);
  return true;
}

bool CompletingComboBox::eventFilter(QObject* watched, QEvent* event) {
  // Keys reach the field through the selector (its focus proxy forwards them)
  // or directly: the completion sees them either way, once.
  if ((watched == this || watched == lineEdit()) && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) return true;
    const QString text = key->text();
    const bool printable = text.size() == 1 && text.at(0).isPrint() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (printable && completeTypedCharacter(text)) return true;
  }
  if (watched == this && event->type() == QEvent::Wheel && !hasFocus()) {
    // Left unaccepted, the notch travels on to the parent.
    event->ignore();
    return true;
  }
  return QComboBox::eventFilter(watched, event);
}
