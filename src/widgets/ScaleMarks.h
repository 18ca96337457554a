#pragma once
// Scale marks: short captions at fixed places, each on a patch of the
// control's background colour just as large as its text. One control draws
// them all, where a label for each would have to be made, measured, polished
// and shown one by one, which costs many times what drawing the text does.
//
// The control is see-through between its marks, and the mouse goes through
// it to whatever lies beneath.
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

class ScaleMarks : public QWidget {
  Q_OBJECT
 public:
  struct Mark {
    QPoint place;  // the top left of the caption, in the control, unzoomed
    QString caption;
  };

  explicit ScaleMarks(QWidget* parent = nullptr);

  void setMarks(std::vector<Mark> marks);
  const std::vector<Mark>& marks() const { return marks_; }
  // Where a mark is drawn in the control: its place at the zoom, as large as
  // its caption in the control's font.
  QRect markRect(std::size_t index) const;

  // The places drawn this many times further apart (a zoomed window); the
  // font is the control's own, set apart.
  void setZoom(qreal zoom);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<Mark> marks_;
  qreal zoom_ = 1;
};
