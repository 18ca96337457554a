#pragma once
// The picture of the radio's front panel the main window lays its controls
// over: 300 x 100 logical pixels, drawn (by scripts/art/make_panel.sh) at 1,
// 1.5, 2, 3 and 4 times that size so it stays crisp when zoomed and on dense
// screens.
#include <QPixmap>

// The picture for a device pixel scale: the smallest drawing at least that
// fine (the finest one beyond 4), smoothly reduced when the scale lies
// between two drawings, with its device pixel ratio set so that it always
// paints 300 x 100 logical pixels. The drawing at its own size is built into
// the program; of the others, only the one needed is read, and a null pixmap
// comes back when that cannot be read.
QPixmap frontPanelPicture(qreal scale);
