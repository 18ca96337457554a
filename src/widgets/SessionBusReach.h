#pragma once
// Whether the desktop's session bus can be found at all, judged the way
// libdbus looks for it, and what the program does when it cannot.
//
// Qt's accessibility bridge asks for the session bus as the first window is
// built. libdbus takes the bus from DBUS_SESSION_BUS_ADDRESS, else from the
// socket "bus" in XDG_RUNTIME_DIR, else it starts one: it forks the program
// and runs dbus-launch in the child, first from /usr/bin, then along the
// PATH. With no bus to find (a bare X session, a window forwarded over
// ssh -X, a program started through su) and no dbus-launch (which desktops
// with a user bus do without), that can only fail, and the fork of a
// program of some 25 MB with several threads cost every start about 4 ms on
// a virtual machine with two processors: copying its page tables, then a
// fault at the first write to each of its pages. Where no bus can be found,
// the program says so to libdbus before anything asks, and the bridge goes
// without at once, as it would after the failed launch.
#include <functional>

// Looks an environment variable up by name: null when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// True when libdbus, asked for the session bus, could only fail after
// forking the program: no address set, no user bus socket, an X display to
// start a bus for, and no dbus-launch in launcherFolder or on the PATH.
bool sessionBusOutOfReach(const EnvironmentLookup& environment,
                          const char* launcherFolder = "/usr/bin");

// Where the session bus is out of reach, sets DBUS_SESSION_BUS_ADDRESS to
// "disabled:", an address libdbus refuses without trying anything. Changes
// the environment: call before the program starts a thread.
void disableUnreachableSessionBus();
