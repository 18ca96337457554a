#pragma once
// The blocking pauses of the link (1, 5, 10 and 100 ms). They hold every
// event back, as the radio's timing needs. Tests inject a recorder.
#include <functional>

using SleepFn = std::function<void(int ms)>;

// Sleeps the calling thread for ms milliseconds without dispatching events.
void threadSleep(int ms);
