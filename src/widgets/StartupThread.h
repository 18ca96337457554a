#pragma once
// A thread for start-up work the first window would otherwise wait for (the
// session bus, the font configuration), started while the main thread goes
// on making the application and the window.
#include <functional>
#include <thread>

// Starts work on a thread of its own and returns the thread. Call it on the
// main thread: Qt takes the first thread that asks it anything for the
// program's main thread, so the calling thread asks first. Left to a thread
// that asks before the application is made, the application would warn that
// it "was not created in the main() thread", and Qt would take a thread that
// is about to end for its main one.
std::jthread startupThread(std::function<void()> work);
