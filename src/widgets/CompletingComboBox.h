#pragma once
// An editable selector that completes what the operator types: a typed
// character that, with the text before the cursor, begins an entry chooses
// that entry and shows the rest of its name selected. It reports each change
// of choice once: an entry picked or completed to (with its index), or the
// text edited otherwise (index -1). Enter chooses nothing. The mouse wheel
// turns it only while it holds the focus; otherwise the notch goes on to the
// window beneath. Just before its list opens it says so, so that the entries
// can be filled afresh.
#include <QComboBox>

class CompletingComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit CompletingComboBox(QWidget* parent = nullptr);

  // Shows an entry and a text chosen from outside, without signalling. When
  // the text is the one already shown, the cursor and the completed part
  // stay as the operator left them.
  void showChoice(const QString& text, int index);
  // Replaces the entries without signalling. The text shown, its cursor and
  // completed part stay, and so does the chosen index while there is such
  // an entry; showChoice then says which entry it is now.
  void setEntries(const QStringList& entries);
  QStringList entries() const;

  // Opens the list, after listOpening.
  void showPopup() override;

 signals:
  void choiceChanged(const QString& text, int index);
  // Completion rewrote the text, and the chosen entry stayed the same.
  void textCompleted(const QString& text);
  // The list is about to open; entries set now are the ones it shows.
  void listOpening();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool completeTypedCharacter(const QString& typed);
  void reportChoice(int index);
};
