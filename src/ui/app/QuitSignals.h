#pragma once

#include <functional>

// SIGTERM (the desktop logging out), SIGINT (Ctrl+C) and SIGHUP (its terminal closed)
// end the run the way the panel's quit does after its question's Yes, without asking. The handler only
// writes a byte to a pipe; `quit` runs from the event loop.
namespace QuitSignals {

// Once, after the application object exists. False when the pipe or a handler
// cannot be set up (the signals then keep their default action).
bool Install(std::function<void()> quit);

} // namespace QuitSignals
