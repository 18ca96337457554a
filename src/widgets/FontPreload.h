#pragma once
// The first text a window shows waits for two things that need no window of
// its own: fontconfig reading the system's font configuration, and Qt listing
// every installed font into its font database. Each runs beside the main
// thread while it goes on (StartupPreload.h): the configuration while the
// application connects to the display, the list, which needs the
// application, while the window is being built. The window's first font then
// waits only for what is left, under Qt's own lock, and on a machine with a
// core to spare that is little or nothing.
//
// The configuration must be read before Qt asks for a font, or Qt would read
// it all again itself. The database's thread is made after the application
// so that, destroyed first, it is done before the application goes.

// Reads fontconfig's configuration and caches for the whole process, as
// FcInit() does, less the descriptions of the configurations available but
// not in use, which only fc-conflist shows.
void readFontConfiguration();

// Fills Qt's font database. Needs the QGuiApplication.
void fillFontDatabase();
