// Cost of the main display: one rendering after a caption change, one repaint,
// and for comparison the plain way of drawing its 624 dots one square at a
// time through a QPainter.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "widgets/DotMatrixDisplay.h"
#include "widgets/Fonts.h"

namespace {

// The main window's display: 145 x 39, fixed size, black gaps.
struct MainDisplay {
  QWidget window;
  DotMatrixDisplay* dots = new DotMatrixDisplay(&window);
  MainDisplay() {
    window.resize(313, 127);
    dots->setAutoSize(false);
    dots->setGeometry(64, 42, 145, 39);
    dots->setGapColor(Qt::black);
    dots->setFont(displayFont());
    dots->setText(QStringLiteral(" Z            "));
  }
};

void BM_RenderDots(benchmark::State& state) {
  MainDisplay display;
  // Alternate two captions so each call is a real change.
  const QString captions[] = {QStringLiteral(" Z            "), QStringLiteral("433.0250  test")};
  int i = 0;
  for (auto _ : state) {
    display.dots->setText(captions[i ^= 1]);
    benchmark::DoNotOptimize(display.dots->dotImage().constBits());
  }
}
BENCHMARK(BM_RenderDots);

void BM_Repaint(benchmark::State& state) {
  MainDisplay display;
  display.dots->setText(QStringLiteral("433.0250  test"));
  QImage target(145, 39, QImage::Format_RGB32);
  for (auto _ : state) {
    display.dots->render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_Repaint);

// Reference: the 48 x 13 dots of the display filled square by square.
void BM_PainterSquares624(benchmark::State& state) {
  QImage target(145, 39, QImage::Format_RGB32);
  const QColor lit(0, 255, 0);
  const QColor unlit(0, 128, 0);
  for (auto _ : state) {
    QPainter painter(&target);
    for (int x = 0; x < 48; ++x)
      for (int y = 0; y < 13; ++y) painter.fillRect(x * 3, y * 3, 2, 2, (x + y) % 3 ? unlit : lit);
    painter.end();
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_PainterSquares624);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  registerBundledFonts();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
