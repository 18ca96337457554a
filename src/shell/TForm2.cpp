#include "shell/TForm2.h"

#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHideEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "controls/Fonts.h"
#include "controls/TLegacy.h"
#include "core/JpegImage.h"
#include "core/Rig.h"

namespace {

const QString kMailAddress = QStringLiteral("rs@example.org");
const QString kWebAddress = QStringLiteral("https://example.org");

QFont pointFont12(bool italic) {
  // 12 points on the 96 dpi screen the window was laid out for.
  QFont f = uiFont();
  f.setPixelSize(16);
  f.setBold(true);
  f.setItalic(italic);
  return f;
}

QFont boldFont() {
  QFont f = uiFont();
  f.setBold(true);
  return f;
}

// Labels size themselves to their text: the design's width, or more where our
// font sets the text wider, so that no text is ever cut off.
void fitWidth(QLabel* l) {
  const int needed = l->fontMetrics().horizontalAdvance(l->text());
  if (needed > l->width()) l->resize(needed, l->height());
}

void setTextColour(QWidget* w, QRgb colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, QColor::fromRgb(colour));
  w->setPalette(p);
}

}  // namespace

TForm2::TForm2(Rig& r) : QWidget(nullptr), rig(r) {
  setObjectName(QStringLiteral("Form2"));
  // A tool window's small title bar with the caption only: no system menu,
  // no close, minimise or maximise box.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(QStringLiteral("?"));
  setFixedSize(ClientWidth, ClientHeight);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);
  setFont(uiFont());
  createControls();

  // The panel keeps its listeners for the whole run; a window that has gone
  // away must not be touched.
  QPointer<TForm2> self(this);
  rig.panel.Form2Visible.onChange([self](const bool& v) {
    if (self) self->mirrorVisible(v);
  });
  setVisible(false);
}

QImage TForm2::portraitImage() {
  QFile file(QStringLiteral(":/assets/about/portrait.jpg"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  const JpegImage jpeg = decodeJpeg(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                    std::size_t(bytes.size()));
  if (jpeg.isNull()) return {};
  return QImage(jpeg.rgb.data(), jpeg.width, jpeg.height, jpeg.width * 3, QImage::Format_RGB888)
      .copy();
}

void TForm2::createControls() {
  // Created in the design's order, so a later control lies over an earlier
  // one where they overlap.
  auto label = [this](const char* name, int x, int y, int w, int h, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(x, y, w, h);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setAccessibleName(text);
    return l;
  };
  auto picture = [this](const char* name, int x, int y, int w, int h, const QPixmap& pixmap,
                        const QString& description) {
    // Natural size from the top-left corner: neither stretched nor centred.
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(x, y, w, h);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setScaledContents(false);
    l->setPixmap(pixmap);
    l->setAccessibleName(description);
    return l;
  };
  auto link = [this](const char* name, int x, int y, int w, int h, const QString& caption,
                     const QString& address, TLegacy::TAdressType type) {
    auto* l = new TLegacy(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setText(caption);
    l->setGeometry(x, y, w, h);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setAccessibleName(caption);
    l->setAdress(address);
    l->setAdressType(type);
    l->setActiveColor(QColor::fromRgb(Colors::clRed));
    l->setTextColor(QColor::fromRgb(Colors::clRed));
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    return l;
  };

  const QPixmap logo(QStringLiteral(":/assets/about/logo.bmp"));
  Image4 = picture("Image4", 96, 128, 57, 57, logo, QStringLiteral("logo"));
  Image1 = picture("Image1", 216, 0, 121, 169, QPixmap::fromImage(portraitImage()),
                   QStringLiteral("portrait"));
  Label1 = label("Label1", 0, 0, 210, 13, QStringLiteral("GM900 MC900 GM1100 GM1200 MCS2000"));
  setTextColour(Label1, Colors::clBlue);
  Label2 = label("Label2", 120, 152, 93, 20, QStringLiteral("ribscan"));
  Label2->setFont(pointFont12(true));
  setTextColour(Label2, Colors::clRed);
  Label3 = label("Label3", 120, 64, 90, 13, QStringLiteral("V1.07 sep 2006"));
  Label3->setFont(boldFont());
  Legacy1 = link("Legacy1", 0, 104, 103, 13, QStringLiteral("mail to ") + kMailAddress,
                 kMailAddress, TLegacy::atMail);
  Legacy2 = link("Legacy2", 0, 120, 122, 13, kWebAddress, kWebAddress, TLegacy::atWWW);
  Label4 = label("Label4", 8, 16, 165, 13, QStringLiteral("GP900 HT1100 PTX1200 GP1200"));
  setTextColour(Label4, Colors::clTeal);
  Label6 = label("Label6", 8, 32, 180, 13, QStringLiteral("MTS2000 MT2100 PTX3600 GP3600"));
  setTextColour(Label6, Colors::clTeal);
  Image2 = picture("Image2", 0, 48, 105, 33, QPixmap(QStringLiteral(":/assets/about/mobile1.bmp")),
                   QStringLiteral("mobile radio with display and keypad"));
  Image3 = picture("Image3", 0, 136, 113, 33, QPixmap(QStringLiteral(":/assets/about/mobile2.bmp")),
                   QStringLiteral("mobile radio"));
  Label8 = label("Label8", 104, 48, 107, 13, QStringLiteral("136-178, 403-470 Mhz"));
  setTextColour(Label8, Colors::clGreen);
  Label9 = label("Label9", 32, 88, 156, 13, QStringLiteral("Fast Scan only on fast PC !"));
  Label9->setFont(boldFont());
  setTextColour(Label9, Colors::clNavy);
  Label5 = label("Label5", 128, 104, 86, 20, QStringLiteral("SCANNER"));
  Label5->setFont(pointFont12(false));
  setTextColour(Label5, Colors::clBlue);

  for (QLabel* l : {Label1, Label2, Label3, static_cast<QLabel*>(Legacy1),
                    static_cast<QLabel*>(Legacy2), Label4, Label6, Label8, Label9, Label5})
    fitWidth(l);

  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(160, 128, 41, 17);
  BitBtn1->setAccessibleName(QStringLiteral("OK"));
  connect(BitBtn1, &QPushButton::clicked, this,
          [this] { rig.run([this] { rig.form.BitBtn1Click(); }); });

  setWindowIcon(QIcon(logo));
}

void TForm2::mirrorVisible(bool visible) {
  if (visible) {
    // A window minimised by the system comes back in its normal state.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    centreOnScreen();
    show();
    activateWindow();
  } else {
    hide();
  }
}

void TForm2::centreOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // The frame is not known before the first show; centring the client area
  // is off by half a title bar at most.
  const QSize outer = frameGeometry().size().expandedTo(size());
  move(area.center() - QPoint(outer.width() / 2, outer.height() / 2));
}

void TForm2::closedBySystem() {
  // The main window is disabled while this window is up: whenever it goes
  // away by another way than "OK", the core must hear of it, or the operator
  // would be left with a main window that takes no input.
  if (rig.panel.Form2Visible()) rig.run([this] { rig.form.Form2Closed(); });
}

void TForm2::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A spontaneous hide that leaves the window visible and not minimised is
  // the window system switching desktops: the window is still there.
  if (!event->spontaneous() || !isVisible() || isMinimized()) closedBySystem();
}

void TForm2::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && isMinimized()) closedBySystem();
}
