// What the main display costs the scanner, whose fastest tick (100 ms) brings
// a new frequency to show every time, against that tick:
// - rendering a new caption (DotMatrixDisplay: the text mask, the dot image);
// - repainting the display in the main window, the front panel picture
//   behind it painted first as the window paints it;
// - both together, which is what each tick costs the display.
// And against the obvious way of drawing it: a widget that, on every paint,
// draws the text with the painter into a mask and then fills each dot with
// the painter. It draws the same text in the same font, with the same dots,
// pitch, colours and clipping; the benchmark first checks that its pixels are
// the display's, so that the two do the same work.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/Station.h"
#include "panel/FrequencyText.h"
#include "support/BenchSupport.h"
#include "support/FakeComPort.h"
#include "support/RecordingPrompter.h"
#include "ui/FrontPanelLayout.h"
#include "ui/MainWindow.h"
#include "widgets/DotMatrixDisplay.h"
#include "widgets/Fonts.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kTickUs = 100000;  // the scanner's fastest tick
// The display's share of a tick: a tenth of what the whole tick may cost
// the processor (bench/tuning.cpp holds a tick to 2 %).
constexpr double kShareGoalPercent = 0.2;
// The display's renderer must beat the obvious one by a wide margin, or its
// glyph cache and image are not worth their code.
constexpr double kRatioGoal = 0.5;

// Two neighbouring channels, as the scanner shows them one after the other.
const QString& caption(int i) {
  static const QString captions[] = {frequencyText(433025000), frequencyText(433050000)};
  return captions[i & 1];
}

// The obvious renderer: everything on every paint, one fillRect a dot.
class PainterDotDisplay : public QWidget {
 public:
  explicit PainterDotDisplay(QWidget* parent) : QWidget(parent) {
    // As the display: whatever lies behind shows where the dots do not reach.
    setAutoFillBackground(false);
  }
  void setText(const QString& text) {
    text_ = text;
    update();
  }
  void setColors(const QColor& lit, const QColor& unlit, const QColor& gap) {
    lit_ = lit;
    unlit_ = unlit;
    gap_ = gap;
  }
  void setDotSize(int side) { dot_ = side; }
  QSize dotArea() const {
    const QSize mask = maskSize();
    return {mask.width() * pitch(), mask.height() * pitch()};
  }
  void paintDots(QPainter& painter) const {
    const QSize size = maskSize();
    if (size.isEmpty()) return;
    QImage mask(size, QImage::Format_RGB32);
    mask.fill(Qt::white);
    {
      QPainter ink(&mask);
      ink.setFont(maskFont());
      ink.setPen(Qt::black);
      const QFontMetrics metrics(maskFont());
      const QStringList lines = text_.split(QLatin1Char('\n'));
      for (int i = 0; i < lines.size(); ++i)
        ink.drawText(QPoint(0, metrics.ascent() + i * metrics.lineSpacing()), lines[i]);
    }
    painter.fillRect(QRect(QPoint(0, 0), dotArea()), gap_);
    const int columns = std::min(size.width(), width() / pitch());
    const int rows = std::min(size.height(), height() / pitch());
    for (int y = 0; y < rows; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
      for (int x = 0; x < columns; ++x) {
        const bool lit = (line[x] & 0x00FFFFFFu) != 0x00FFFFFFu;
        painter.fillRect(x * pitch(), y * pitch(), dot_, dot_, lit ? lit_ : unlit_);
      }
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paintDots(painter);
  }

 private:
  int pitch() const { return dot_ + 1; }
  QFont maskFont() const {
    QFont f = font();
    f.setStyleStrategy(QFont::NoAntialias);
    f.setKerning(false);
    return f;
  }
  QSize maskSize() const {
    if (text_.isEmpty()) return {};
    const QFontMetrics metrics(maskFont());
    const QStringList lines = text_.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
    return {width, metrics.height() + static_cast<int>(lines.size() - 1) * metrics.lineSpacing()};
  }

  QString text_;
  int dot_ = 2;
  QColor lit_, unlit_, gap_;
};

// The main window as the program shows it, on a port that is never opened.
struct Window {
  FakeComPort port;
  RecordingPrompter prompter;
  Station station{port, prompter, [](int) {}};
  MainWindow window{station.panel()};
  DotMatrixDisplay* display = window.controls().display;
  Window() { window.show(); }
};

// The same window with the obvious renderer in the display's place.
struct PainterWindow : Window {
  PainterDotDisplay* dots = new PainterDotDisplay(&window);
  PainterWindow() {
    dots->setFont(display->font());
    dots->setGeometry(display->geometry());
    dots->setColors(display->litColor(), display->unlitColor(), display->gapColor());
    dots->setDotSize(display->dotSize());
    display->hide();
    dots->show();
  }
};

// Whether the obvious renderer draws exactly the display's dots.
bool sameDots(DotMatrixDisplay* display, PainterDotDisplay* dots, const QString& text) {
  display->setText(text);
  dots->setText(text);
  QImage drawn(dots->dotArea(), QImage::Format_RGB32);
  drawn.fill(Qt::white);
  {
    QPainter painter(&drawn);
    dots->paintDots(painter);
  }
  return !drawn.isNull() && drawn == display->dotImage();
}

// The mean time of one iteration of the latest run of each benchmark, in µs,
// for the comparisons.
double renderUs = 0, shownUs = 0;

double meanUs(Clock::time_point start, benchmark::State& state) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() /
         static_cast<double>(state.iterations());
}

void reportShare(benchmark::State& state, double us) {
  state.counters["us"] = us;
  char label[96];
  std::snprintf(label, sizeof label, "%.4f %% of the 100 ms tick; goal: <= %.1f %%",
                us / kTickUs * 100, kShareGoalPercent);
  state.SetLabel(label);
}

void reportRatio(benchmark::State& state, double productUs, double us, const char* name) {
  state.counters["us"] = us;
  if (productUs <= 0) {
    state.SetLabel("run the display's own benchmark first for the ratio");
    return;
  }
  state.counters[name] = productUs / us;
  char label[64];
  std::snprintf(label, sizeof label, "goal: %s <= %.1f", name, kRatioGoal);
  state.SetLabel(label);
}

void BM_Render(benchmark::State& state) {
  Window w;
  int i = 0;
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    w.display->setText(caption(++i));
    benchmark::DoNotOptimize(w.display->dotImage().constBits());
  }
  renderUs = meanUs(start, state);
  reportShare(state, renderUs);
}
BENCHMARK(BM_Render);

void BM_RepaintOnPanel(benchmark::State& state) {
  Window w;
  w.display->setText(caption(0));
  QCoreApplication::processEvents();
  const Clock::time_point start = Clock::now();
  for (auto _ : state) w.display->repaint();
  reportShare(state, meanUs(start, state));
}
BENCHMARK(BM_RepaintOnPanel);

void BM_CaptionShown(benchmark::State& state) {
  Window w;
  QCoreApplication::processEvents();
  int i = 0;
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    w.display->setText(caption(++i));
    w.display->repaint();
  }
  shownUs = meanUs(start, state);
  reportShare(state, shownUs);
}
BENCHMARK(BM_CaptionShown);

// The obvious renderer into an image: the counterpart of BM_Render.
void BM_PainterDotsRender(benchmark::State& state) {
  PainterWindow w;
  if (!sameDots(w.display, w.dots, caption(0)) || !sameDots(w.display, w.dots, caption(1))) {
    state.SkipWithError("the painter's dots differ from the display's");
    return;
  }
  QImage target(w.dots->dotArea(), QImage::Format_RGB32);
  int i = 0;
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    w.dots->setText(caption(++i));
    QPainter painter(&target);
    w.dots->paintDots(painter);
    painter.end();
    benchmark::DoNotOptimize(target.constBits());
  }
  reportRatio(state, renderUs, meanUs(start, state), "display_to_painter");
}
BENCHMARK(BM_PainterDotsRender);

// The obvious renderer in the window: the counterpart of BM_CaptionShown.
void BM_PainterDotsShown(benchmark::State& state) {
  PainterWindow w;
  QCoreApplication::processEvents();
  int i = 0;
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    w.dots->setText(caption(++i));
    w.dots->repaint();
  }
  reportRatio(state, shownUs, meanUs(start, state), "display_to_painter");
}
BENCHMARK(BM_PainterDotsShown);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setFont(uiFont());
  return runBenchmarks(argc, argv);
}
