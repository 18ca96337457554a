#pragma once
// What the window and the headless program both do at start with the
// command line: the port selector's entries, the channel table, the band,
// the rigctld port, and the connection. Returns false, with the reason,
// when the rigctld port cannot be opened.
#include <QString>

class PortSet;
class Station;
struct CommandLineOptions;

// Before the windows are made: the selector's entries and the simulated
// radio's band.
void prepareStation(Station& station, PortSet& ports, const CommandLineOptions& options,
                    const char* programPath);
// Once they are: the channel table, then the band, the rigctld port and the
// port to connect to.
bool startStation(Station& station, const CommandLineOptions& options, QString* error);
