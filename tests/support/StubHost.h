#pragma once

#include "ui/app/AppHost.h"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <memory>

namespace testsupport {

// The host every test runs with. Each call is recorded by name in `calls`. A call
// whose function is set goes to that function; otherwise the desktop's own behaviour
// runs where it is harmless without a screen (clock, sound on the silent driver,
// plug-in drawing, the speech engine), messages are printed and answered with the
// first button, and a modal dialog, a picker, opening a folder or ending the run fails
// the test instead of waiting for a user who is not there. The display clock is a
// ManualClock: display time stands still until a test advances it.
class StubHost : public AppHost {
public:
    using MessageBoxFn = std::function<platform::MsgResult(const platform::MsgRequest&)>;
    using MonotonicFn = std::function<qint64()>;
    using NowFn = std::function<QDateTime()>;
    using OsVersionFn = std::function<platform::OsVersion()>;
    using OsNameFn = std::function<QString()>;
    using OpenUrlFn = std::function<bool(const QUrl&)>;
    using SystemMoveFn = std::function<bool(QWindow*)>;
    using CellDialogFn = std::function<int32_t(QWidget*, int16_t, int16_t&, int16_t&, int16_t&)>;
    using AboutBoxFn = std::function<int32_t(QWidget*, int32_t, const QString&, const QImage&)>;
    using DatePickerFn = std::function<int32_t(QWidget*, companion::DateRecord&)>;
    using ChooseColorFn = std::function<int(QWidget*, uint32_t&, std::array<uint32_t, 17>&)>;
    using FilePickerFn =
        std::function<QString(QWidget*, int, const QString&, const QString&, const QString&)>;
    using FolderPickerFn = std::function<QString(QWidget*, const QString&)>;
    using PlaySoundFn = std::function<void(const QString&, const QString&, bool, int)>;
    using CloseSoundsFn = std::function<void()>;
    using SpeechEngineFn = std::function<std::unique_ptr<SpeechEngine>()>;
    using DrawTicketFn =
        std::function<int32_t(const QString&, QImage&, const companion::TicketPlugin::Ticket&)>;
    using EndApplicationFn = std::function<void()>;

    MessageBoxFn messageBox;
    MonotonicFn monotonic;
    NowFn now;
    OsVersionFn osVersion;
    OsNameFn osName;
    OpenUrlFn openUrl;
    SystemMoveFn systemMove;
    CellDialogFn cellDialog;
    AboutBoxFn aboutBox;
    DatePickerFn datePicker;
    ChooseColorFn chooseColor;
    FilePickerFn filePicker;
    FolderPickerFn folderPicker;
    PlaySoundFn playSound;
    CloseSoundsFn closeSounds;
    SpeechEngineFn createSpeechEngine;
    DrawTicketFn drawTicket;
    EndApplicationFn endApplication;

    // Every call, by the host method's name, in order.
    QStringList calls;
    // How long a synchronous sound lasts where playSound is set: its `ended` runs this
    // many display milliseconds after the play.
    int soundMs = 0;

    platform::ManualClock& clock() { return *clock_; }

    // Every function unset and the record empty: the state each test starts in.
    void Reset() { *this = StubHost(); }

    platform::MsgResult MessageBox(const platform::MsgRequest& request) override;
    platform::DisplayClock& Clock() override { return *clock_; }
    qint64 MonotonicMs() override;
    QDateTime Now() override;
    platform::OsVersion GetOsVersion() override;
    QString OsName() override;
    bool OpenUrl(const QUrl& url) override;
    bool SystemMove(QWindow* window) override;
    int32_t CellDialog(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                       int16_t& fillZero) override;
    int32_t AboutBox(QWidget* owner, int32_t kind, const QString& text, const QImage& icon) override;
    int32_t DatePicker(QWidget* owner, companion::DateRecord& date) override;
    int ChooseColor(QWidget* owner, uint32_t& colour, std::array<uint32_t, 17>& custom) override;
    QString FilePicker(QWidget* owner, int mode, const QString& filter, const QString& initial,
                       const QString& title) override;
    QString FolderPicker(QWidget* owner, const QString& title) override;
    void PlaySound(const QString& path, const QString& channel, bool synchronous, int pauseMs,
                   std::function<void()> ended) override;
    void CloseSounds() override;
    std::unique_ptr<SpeechEngine> CreateSpeechEngine() override;
    int32_t DrawTicket(const QString& pluginPath, QImage& image,
                       const companion::TicketPlugin::Ticket& ticket) override;
    void EndApplication() override;

private:
    std::shared_ptr<platform::ManualClock> clock_ = std::make_shared<platform::ManualClock>();
};

// The host the test main installs; reset before each test.
StubHost& Stub();

} // namespace testsupport
