#include "ui/AboutDialog.h"

#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHideEvent>
#include <QIcon>
#include <QPointer>
#include <QScreen>

#include "panel/OperatorActions.h"
#include "panel/PanelState.h"
#include "ui_AboutDialog.h"
#include "widgets/Fonts.h"
#include "widgets/JpegImage.h"

namespace {

// Labels size themselves to their text: the design's width, or more where our
// font sets the text wider, so that no text is ever cut off.
void fitWidth(QLabel* l) {
  const int needed = l->fontMetrics().horizontalAdvance(l->text());
  if (needed > l->width()) l->resize(needed, l->height());
}

void setTextColor(QWidget* w, Rgb color) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, QColor::fromRgb(color));
  w->setPalette(p);
}

}  // namespace

AboutDialog::AboutDialog(PanelState& state, OperatorActions& actions)
    : QWidget(nullptr), actions_(actions), ui_(std::make_unique<Ui::AboutDialog>()) {
  // The labels inherit the window's font; it must be there before they are.
  setFont(uiFont());
  ui_->setupUi(this);
  setObjectName(QStringLiteral("aboutDialog"));
  // A tool window's small title bar with the caption only: no system menu,
  // no close, minimise or maximise box.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(ClientWidth, ClientHeight);
  setBackgroundRole(QPalette::Window);

  // 12 points on the 96 dpi screen the window was laid out for.
  for (QLabel* large : {ui_->creditLabel, ui_->scannerLabel}) {
    QFont f = large->font();
    f.setPixelSize(16);
    large->setFont(f);
  }
  const struct {
    QWidget* label;
    Rgb color;
  } colors[] = {
      {ui_->modelsLabel, Colors::blue},
      {ui_->creditLabel, Colors::red},
      {ui_->portableModelsLabel, Colors::teal},
      {ui_->moreModelsLabel, Colors::teal},
      {ui_->bandsLabel, Colors::green},
      {ui_->fastScanLabel, Colors::navy},
      {ui_->scannerLabel, Colors::blue},
      {ui_->mailLink, Colors::red},
      {ui_->webLink, Colors::red},
  };
  for (const auto& c : colors) setTextColor(c.label, c.color);
  for (LinkLabel* link : {ui_->mailLink, ui_->webLink})
    link->setHoverColor(QColor::fromRgb(Colors::red));
  ui_->portraitPicture->setPixmap(QPixmap::fromImage(portraitImage()));
  for (QLabel* l :
       {ui_->modelsLabel, ui_->creditLabel, ui_->versionLabel, static_cast<QLabel*>(ui_->mailLink),
        static_cast<QLabel*>(ui_->webLink), ui_->portableModelsLabel, ui_->moreModelsLabel,
        ui_->bandsLabel, ui_->fastScanLabel, ui_->scannerLabel})
    fitWidth(l);
  setWindowIcon(QIcon(ui_->logoPicture->pixmap()));

  connect(ui_->okButton, &QPushButton::clicked, this, [this] { actions_.closeAbout(); });
  // The panel keeps its listeners for the whole run; a window that has gone
  // away must not be touched.
  QPointer<AboutDialog> self(this);
  state.aboutVisible.onChange([self](const bool& v) {
    if (self) self->mirrorVisible(v);
  });
  setVisible(false);
}

AboutDialog::~AboutDialog() = default;

QImage AboutDialog::portraitImage() {
  QFile file(QStringLiteral(":/assets/about/portrait.jpg"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  const JpegImage jpeg = decodeJpeg(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                    std::size_t(bytes.size()));
  if (jpeg.isNull()) return {};
  return QImage(jpeg.rgb.data(), jpeg.width, jpeg.height, jpeg.width * 3, QImage::Format_RGB888)
      .copy();
}

void AboutDialog::mirrorVisible(bool visible) {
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

void AboutDialog::centreOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // The frame is not known before the first show; centring the client area
  // is off by half a title bar at most.
  const QSize outer = frameGeometry().size().expandedTo(size());
  move(area.center() - QPoint(outer.width() / 2, outer.height() / 2));
}

void AboutDialog::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A spontaneous hide that leaves the window visible and not minimised is
  // the window system switching desktops: the window is still there.
  if (!event->spontaneous() || !isVisible() || isMinimized()) actions_.aboutClosedBySystem();
}

void AboutDialog::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && isMinimized()) actions_.aboutClosedBySystem();
}
