#pragma once

#include "core/platform/DisplayClock.h"
#include "core/platform/MessageBox.h"
#include "core/platform/OsVersion.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QImage;
class QUrl;
class QWidget;
class QWindow;
class SpeechEngine;
namespace companion {
struct DateRecord;
namespace TicketPlugin {
struct Ticket;
}
} // namespace companion

namespace platform {

// Everything the system asks of its surroundings. Each program's main makes one (the
// simulator and the route editor the desktop host, tests a stub that records the calls,
// the command-line tool a console host) and hands it to what asks.
class Host {
public:
    virtual ~Host();

    // Message boxes (lines of the text separated by CR LF).
    virtual MsgResult MessageBox(const MsgRequest& request) = 0;

    // The clocks: the display's (what moves on the board follows it, and it holds the
    // user's input while a wait runs), monotonic milliseconds, local date and time.
    virtual DisplayClock& Clock() = 0;
    virtual qint64 MonotonicMs() = 0;
    virtual QDateTime Now() = 0;

    // The desktop: the operating system, opening a folder's URL in the file manager
    // (true when the desktop took it), and the window manager's move of a borderless window.
    virtual OsVersion GetOsVersion() = 0;
    virtual QString OsName() = 0;
    virtual bool OpenUrl(const QUrl& url) = 0;
    virtual bool SystemMove(QWindow* window) = 0;

    // Modal dialogs and pickers of the companion library, with its result codes.
    virtual int32_t CellDialog(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                               int16_t& fillZero) = 0;
    virtual int32_t AboutBox(QWidget* owner, int32_t kind, const QString& text, const QImage& icon) = 0;
    virtual int32_t DatePicker(QWidget* owner, companion::DateRecord& date) = 0;
    virtual int ChooseColor(QWidget* owner, uint32_t& colour, std::array<uint32_t, 17>& custom) = 0;
    virtual QString FilePicker(QWidget* owner, int mode, const QString& filter, const QString& initial,
                               const QString& title) = 0;
    virtual QString FolderPicker(QWidget* owner, const QString& title) = 0;

    // Sound on the named channels, and the speech engine (nullptr when none can speak).
    // A synchronous play returns at once too: `ended` runs from the display clock's
    // dispatch pauseMs after the sound has ended, or soon when nothing could play.
    virtual void PlaySound(const QString& path, const QString& channel, bool synchronous, int pauseMs,
                           std::function<void()> ended) = 0;
    virtual void CloseSounds() = 0;
    virtual std::unique_ptr<SpeechEngine> CreateSpeechEngine() = 0;

    // Draws a ticket with a plug-in into the image; 0 when the plug-in is unusable.
    virtual int32_t DrawTicket(const QString& pluginPath, QImage& image,
                               const companion::TicketPlugin::Ticket& ticket) = 0;

    // Ends the run at once, after the quit has saved what it keeps.
    virtual void EndApplication() = 0;
};

// The real clock, for hosts that keep it as it is.
qint64 RealMonotonicMs();
OsVersion RealOsVersion();

// A host for programs without windows: messages go to standard error, waits and the
// clock are real, and any window the system would open stops the program loudly.
class ConsoleHost : public Host {
public:
    MsgResult MessageBox(const MsgRequest& request) override;
    // Nothing moves without windows: a clock that only runs when stepped.
    DisplayClock& Clock() override { return clock_; }
    qint64 MonotonicMs() override { return RealMonotonicMs(); }
    QDateTime Now() override { return QDateTime::currentDateTime(); }
    OsVersion GetOsVersion() override { return RealOsVersion(); }
    QString OsName() override;
    bool OpenUrl(const QUrl& url) override;
    bool SystemMove(QWindow* window) override;
    int32_t CellDialog(QWidget*, int16_t, int16_t&, int16_t&, int16_t&) override;
    int32_t AboutBox(QWidget*, int32_t, const QString&, const QImage&) override;
    int32_t DatePicker(QWidget*, companion::DateRecord&) override;
    int ChooseColor(QWidget*, uint32_t&, std::array<uint32_t, 17>&) override;
    QString FilePicker(QWidget*, int, const QString&, const QString&, const QString&) override;
    QString FolderPicker(QWidget*, const QString&) override;
    void PlaySound(const QString&, const QString&, bool, int, std::function<void()>) override;
    void CloseSounds() override {}
    std::unique_ptr<SpeechEngine> CreateSpeechEngine() override;
    int32_t DrawTicket(const QString&, QImage&, const companion::TicketPlugin::Ticket&) override;
    void EndApplication() override;

    // Messages are dropped instead of printed (the fuzzers).
    bool quiet = false;

private:
    ManualClock clock_;
};

} // namespace platform
