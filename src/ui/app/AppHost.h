#pragma once

#include "core/platform/Host.h"
#include "ui/app/DesktopClock.h"

#include <QDateTime>
#include <functional>
#include <memory>

// The desktop the application runs on: Qt's message boxes and pickers, the
// companion library's dialogs, the SDL sound channels, the speech engine.
class AppHost : public platform::Host {
public:
    // Runs once, before the first of the host's message boxes, dialogs or event loops, or
    // at FirstText, whichever comes first: what must be ready before any text is shown.
    void BeforeFirstText(std::function<void()> ready) { beforeText_ = std::move(ready); }
    void FirstText();

    // A run nobody watches (a recording, a ride that ends by itself): a message box's text
    // goes to standard error and the box's default button answers; a recording also runs on
    // its own `clock` and speaks only where Open JTalk renders the speech. On a clock of its
    // own the time of day runs with it, from the time the run began: a recording's clock
    // shows the ride's time however fast the frames are made.
    struct Unattended {
        std::shared_ptr<platform::DisplayClock> clock; // none: the desktop's
        bool recording = false;
    };
    void RunUnattended(Unattended unattended);

    platform::MsgResult MessageBox(const platform::MsgRequest& request) override;
    platform::DisplayClock& Clock() override;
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
    std::function<void()> beforeText_;
    std::shared_ptr<platform::DisplayClock> clock_;
    bool unattended_ = false;
    bool recording_ = false;
    QDateTime wallAtStart_; // valid on a clock of its own
    qint64 clockAtStart_ = 0;
};
