#pragma once
// ribscan --import FILE and --export FILE: the channel table and a CHIRP CSV
// channel list, without a window or a port. What came of it goes to standard
// error; the status is 0 when channels were added (import) or the list was
// written (export), 1 otherwise.
struct CommandLineOptions;

int runChannelListCommand(const CommandLineOptions& options);
