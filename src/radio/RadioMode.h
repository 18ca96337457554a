#pragma once
// What the radio is tuned to, as the display shows it: the VFO, a memory
// channel, or the transmit frequency while transmitting. None is the mode the
// radio remembers before it ever transmitted.
enum class RadioMode { None, Vfo, Memory, Transmit };
