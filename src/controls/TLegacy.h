#pragma once
// A link label: a text label with an address that a click opens through the
// desktop's URL handler. While the mouse is over it, it is underlined and in
// ActiveColor, with the hand cursor; leaving restores the colour it had and
// removes the underline.
#include <QColor>
#include <QLabel>
#include <QUrl>
#include <functional>

class TLegacy : public QLabel {
  Q_OBJECT
 public:
  enum TAdressType { atMail, atWWW };

  explicit TLegacy(QWidget* parent = nullptr);

  const QString& Adress() const { return FAdress; }
  void setAdress(const QString& a) { FAdress = a; }
  TAdressType AdressType() const { return FAdressType; }
  void setAdressType(TAdressType t) { FAdressType = t; }
  QColor ActiveColor() const { return FActiveColor; }
  void setActiveColor(const QColor& c) { FActiveColor = c; }
  QColor textColor() const;
  void setTextColor(const QColor& c);

  // The URL the next click opens: the address unchanged for a web link with an
  // address, otherwise "mailto:" followed by it.
  QUrl target() const;

  // How addresses are opened; QDesktopServices::openUrl by default. Tests
  // replace it to record the request.
  static std::function<bool(const QUrl&)>& urlOpener();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QString FAdress;
  TAdressType FAdressType = atWWW;
  QColor FActiveColor{Qt::red};
  QColor FSavedColor;
};
