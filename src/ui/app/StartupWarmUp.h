#pragma once

#include <QStringList>
#include <atomic>
#include <future>
#include <optional>
#include <thread>

// Start-up work that needs no window, done on other cores while the main thread builds
// the windows: the board's window icon; the code-page table, which the settings file
// needs; fontconfig's configuration and caches, which the first text waits for, and the
// families it knows, which choose the substitutes of the Windows faces (these at a lower
// priority than the main thread's, and only from BeginFonts on); and, once the
// application exists, the desktop's session bus, which Qt's accessibility asks for at
// its first use (where there is no bus, finding that out costs a few milliseconds).
// Made before the QApplication.
class StartupWarmUp {
public:
    StartupWarmUp();
    ~StartupWarmUp();
    StartupWarmUp(const StartupWarmUp&) = delete;
    StartupWarmUp& operator=(const StartupWarmUp&) = delete;

    // The QApplication exists: the work that needs it may begin.
    void ApplicationReady();
    // The main thread has made its connections to the display and the session bus: the
    // table, the icon and the fonts may load beside it now. A busy core beside the main
    // thread while it waits on those servers made each wait longer.
    void BeginFonts();
    // Returns once fontconfig is loaded (at once where there is none).
    void WaitForFonts();
    // After WaitForFonts: the installed families, where fontconfig listed them here.
    const std::optional<QStringList>& Families() const { return families_; }
    // Returns once all of it is done; before the QApplication goes.
    void Finish();

private:
    // Lets the threads go on: to the application's work once ApplicationReady has said so.
    void Release();

    std::promise<void> fontsLoaded_;
    std::shared_future<void> fontsReady_;
    std::promise<void> application_;
    std::shared_future<void> applicationReady_;
    std::promise<void> fontsBegin_;
    std::shared_future<void> fontsMayBegin_;
    std::optional<QStringList> families_;
    std::thread fontWorker_;
    std::thread busWorker_;
    bool released_ = false;
    bool fontsBegun_ = false;
    std::atomic<bool> applicationExists_ = false;
};
