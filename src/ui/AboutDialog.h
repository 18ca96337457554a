#pragma once
// The about window: the radio models and bands served, the version, an author
// credit, a mail and a web link, four pictures and "OK". Its controls are laid
// out in AboutDialog.ui. It mirrors the panel's aboutVisible; "OK" and any
// other way of closing it go to the operator actions, which give the main
// window its input back. The program makes it the first time it is shown
// (WindowOnDemand).
#include <QImage>
#include <QWidget>
#include <memory>

namespace Ui {
class AboutDialog;
}
class OperatorActions;
class PanelState;

class AboutDialog : public QWidget {
  Q_OBJECT

 public:
  static constexpr int ClientWidth = 343;
  static constexpr int ClientHeight = 182;

  // A top-level window of its own, without a parent: the main window is
  // disabled while this one is shown, and a disabled parent would take its
  // child windows down with it.
  AboutDialog(PanelState& state, OperatorActions& actions);
  ~AboutDialog() override;

  // The portrait, decoded from the JPEG resource by the program's own
  // decoder; null when it cannot be decoded.
  static QImage portraitImage();

 protected:
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void mirrorVisible(bool visible);
  void centreOnScreen();

  OperatorActions& actions_;
  std::unique_ptr<Ui::AboutDialog> ui_;
};
