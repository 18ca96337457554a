#pragma once
// The fonts the windows use: DejaVu (freely licensed), as the system has it
// through fontconfig: Debian's fonts-dejavu-core and fonts-dejavu-extra (the
// condensed and oblique cuts), which scripts/deps.sh installs. FreeType maps
// the files and reads only the glyphs it draws; nothing is copied into the
// program. The windows are laid out for DejaVu's metrics.
#include <QFont>

// Labels and buttons: a narrow sans at 11 px.
QFont uiFont();
// The dot-matrix display: one line is 13 px high, digits 6 px wide, drawn
// without anti-aliasing so every pixel is a clean dot.
QFont displayFont();
// The traffic log: monospace at 11 px.
QFont logFont();
// Toolbar captions: a sans at 11 px.
QFont toolbarFont();
