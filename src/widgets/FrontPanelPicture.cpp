#include "widgets/FrontPanelPicture.h"

#include <QImage>
#include <QSize>
#include <cmath>

namespace {

constexpr QSize kLogicalSize(300, 100);

struct Drawing {
  qreal scale;
  const char* file;
};

// Finest last.
constexpr Drawing kDrawings[] = {
    {1.0, ":/assets/panel.png"},    {1.5, ":/assets/panel@1.5x.png"},
    {2.0, ":/assets/panel@2x.png"}, {3.0, ":/assets/panel@3x.png"},
    {4.0, ":/assets/panel@4x.png"},
};

}  // namespace

QPixmap frontPanelPicture(qreal scale) {
  if (!(scale > 0)) scale = 1.0;  // also NaN
  const Drawing* drawing = &kDrawings[std::size(kDrawings) - 1];
  for (const Drawing& d : kDrawings) {
    if (d.scale >= scale) {
      drawing = &d;
      break;
    }
  }
  QImage image(QString::fromLatin1(drawing->file));
  if (image.isNull()) return {};
  qreal ratio = drawing->scale;
  if (drawing->scale > scale) {
    const QSize size(qRound(kLogicalSize.width() * scale), qRound(kLogicalSize.height() * scale));
    image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ratio = qreal(size.width()) / kLogicalSize.width();
  }
  QPixmap picture = QPixmap::fromImage(std::move(image));
  picture.setDevicePixelRatio(ratio);
  return picture;
}
