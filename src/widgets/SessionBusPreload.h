#pragma once
// Qt's accessibility bridge, which lets a screen reader read the windows,
// starts the first time a widget is named, given text or shown, and connects
// to the desktop's session bus as it starts: on the main thread, before the
// first window maps, waiting for the connection. Where no session bus runs,
// libdbus first tries to start one, which takes longer still. Asked for
// beside the main thread before the application is made (StartupPreload.h),
// the connection is made (or known to be missing) by the time the bridge asks
// for it, and the main thread connects to the display and builds the window
// meanwhile.

// Connects Qt's shared session bus connection, the one the bridge uses.
void connectSessionBus();
