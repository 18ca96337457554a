#pragma once
// A link label: a text label with an address that a click opens through the
// desktop's URL handler. While the mouse is over it, it is underlined and in
// its hover colour, with the hand cursor; leaving restores the colour it had and
// removes the underline.
#include <QColor>
#include <QLabel>
#include <QUrl>
#include <functional>

class LinkLabel : public QLabel {
  Q_OBJECT
  Q_PROPERTY(QString address READ address WRITE setAddress)
  Q_PROPERTY(Kind kind READ kind WRITE setKind)
  Q_PROPERTY(QColor hoverColor READ hoverColor WRITE setHoverColor)
  Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)

 public:
  enum Kind { Mail, Web };
  Q_ENUM(Kind)

  explicit LinkLabel(QWidget* parent = nullptr);

  const QString& address() const { return address_; }
  void setAddress(const QString& a) { address_ = a; }
  Kind kind() const { return kind_; }
  void setKind(Kind t) { kind_ = t; }
  QColor hoverColor() const { return hoverColor_; }
  void setHoverColor(const QColor& c) { hoverColor_ = c; }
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
  QString address_;
  Kind kind_ = Web;
  QColor hoverColor_{Qt::red};
  QColor savedColor_;
};
