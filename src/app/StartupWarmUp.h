#pragma once

#include <future>
#include <thread>

// Start-up work that needs no window, done on a second core while the main thread
// connects to the display: fontconfig's configuration and caches, which the first
// text waits for, and the code-page table, which the settings file needs. Made before
// the QApplication; the fonts are awaited before the first font is looked up.
class StartupWarmUp {
public:
    StartupWarmUp();
    ~StartupWarmUp();
    StartupWarmUp(const StartupWarmUp&) = delete;
    StartupWarmUp& operator=(const StartupWarmUp&) = delete;

    // Returns once fontconfig is loaded (at once where there is none).
    void WaitForFonts();

private:
    std::promise<void> fontsLoaded_;
    std::shared_future<void> fontsReady_;
    std::thread worker_;
};
