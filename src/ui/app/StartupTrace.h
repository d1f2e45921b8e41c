#pragma once

// Marks of the start-up's steps on standard error, in milliseconds from the launch, where
// FARAVEL_STARTUP_TRACE is set: to the launcher's CLOCK_MONOTONIC in nanoseconds (bench
// scripts give it), else to anything, and the marks count from main. Nothing otherwise.
namespace StartupTrace {

// Whether the marks are being written.
bool On();
void Mark(const char* what);
// From now on the first expose and the paints of every window, up to both windows'
// first paint, are marked too.
void WatchWindows();

} // namespace StartupTrace
