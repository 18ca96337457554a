#pragma once
// The fonts the windows use. They ship inside the program (DejaVu, freely
// licensed) so the windows look the same whatever fonts a machine has.
#include <QFont>

// Loads the bundled fonts into the application's font database. Safe to call
// more than once; needs a QGuiApplication.
void registerBundledFonts();

// Labels and buttons: a narrow sans at 11 px.
QFont uiFont();
// The dot-matrix display: one line is 13 px high, digits 6 px wide, drawn
// without anti-aliasing so every pixel is a clean dot.
QFont displayFont();
// The traffic log: monospace at 11 px.
QFont logFont();
// Toolbar captions: a sans at 11 px.
QFont toolbarFont();
