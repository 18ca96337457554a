#include "widgets/FrontPanelPicture.h"

#include <png.h>

#include <QFile>
#include <QImage>
#include <QSize>
#include <cmath>

#include "widgets/BuiltInPixels.h"

namespace {

constexpr QSize kLogicalSize(300, 100);

struct Drawing {
  qreal scale;
  const char* file;
};

// Finest last. The drawing at its own size is built in (kPanelPixels).
constexpr Drawing kDrawings[] = {
    {1.0, nullptr},
    {1.5, ":/assets/panel@1.5x.png"},
    {2.0, ":/assets/panel@2x.png"},
    {3.0, ":/assets/panel@3x.png"},
    {4.0, ":/assets/panel@4x.png"},
};

// The drawings are PNG files of our own, decoded here with libpng rather than
// through QImageReader: that would first read the metadata of every image
// format plugin installed, which costs more at start than the decode itself.
QImage readDrawing(const char* file) {
  QFile resource(QString::fromLatin1(file));
  if (!resource.open(QIODevice::ReadOnly)) return {};
  const QByteArray data = resource.readAll();
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data.constData(), size_t(data.size()))) return {};
  // Opaque drawings: the alpha byte libpng fills in is 0xff, as RGB32 wants.
  png.format = PNG_FORMAT_BGRA;
  QImage image;
  if (png.width > 0 && png.height > 0 && png.width <= 4096 && png.height <= 4096)
    image = QImage(int(png.width), int(png.height), QImage::Format_RGB32);
  if (image.isNull() || !png_image_finish_read(&png, nullptr, image.bits(),
                                               png_int_32(image.bytesPerLine()), nullptr)) {
    png_image_free(&png);
    return {};
  }
  return image;
}

QImage builtInDrawing() {
  // The pixels are the program's own and stay put: the image only points at
  // them.
  return QImage(kPanelPixels.rgb, int(kPanelPixels.width), int(kPanelPixels.height),
                qsizetype(kPanelPixels.width) * 3, QImage::Format_RGB888);
}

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
  QImage image = drawing->file ? readDrawing(drawing->file) : builtInDrawing();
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
