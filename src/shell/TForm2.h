#pragma once
// The about window: the radio models and bands served, the version, an author
// credit, a mail and a web link, four pictures and "OK". It mirrors the
// core's Form2Visible; "OK" and any other way of closing it go to the core,
// which gives the main window its input back.
#include <QImage>
#include <QWidget>

class QLabel;
class QPushButton;
class Rig;
class TLegacy;

class TForm2 : public QWidget {
  Q_OBJECT
 public:
  static constexpr int ClientWidth = 343;
  static constexpr int ClientHeight = 182;

  // A top-level window of its own, without a parent: the main window is
  // disabled while this one is shown, and a disabled parent would take its
  // child windows down with it.
  explicit TForm2(Rig& rig);

  Rig& rig;

  QLabel* Image4 = nullptr;  // maker's emblem
  QLabel* Image1 = nullptr;  // portrait
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;    // author credit
  QLabel* Label3 = nullptr;    // version
  TLegacy* Legacy1 = nullptr;  // mail link
  TLegacy* Legacy2 = nullptr;  // web link
  QLabel* Label4 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Image2 = nullptr;  // mobile radio with display and keypad
  QLabel* Image3 = nullptr;  // mobile radio
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label5 = nullptr;
  QPushButton* BitBtn1 = nullptr;  // "OK"

  // The portrait, decoded from the JPEG resource; null when it cannot be
  // decoded.
  static QImage portraitImage();

 protected:
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void createControls();
  void mirrorVisible(bool visible);
  void centreOnScreen();
  void closedBySystem();
};
