#pragma once
// The program without a window, next to a radio at a distance: the station
// on the port named on the command line, the channel table, the rigctld port
// if asked for. Messages go to standard error; SIGINT and SIGTERM release the
// line as closing the window does, and the program ends with status 0.
class QCoreApplication;
struct CommandLineOptions;

int runHeadless(QCoreApplication& app, const CommandLineOptions& options, const char* programPath);
