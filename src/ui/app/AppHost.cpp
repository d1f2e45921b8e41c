/*
 * Provides the desktop's services to the rest of the program: message boxes, dialogs, clock,
 * sound, speech and exit. The dialog methods call FirstText before they open anything, so a
 * pending start-up action runs ahead of the first text shown. RunUnattended switches message boxes
 * to stderr with automatic answers and may replace the clock. Since Clock hands out a reference to
 * the shared clock, a replacement has to be installed before others hold on to it.
 */
#include "ui/app/AppHost.h"

#include "core/companion/OsInfo.h"
#include "core/sound/mdlSndAPI.h"
#include "ui/companion/Call_dlg100.h"
#include "ui/companion/Call_dlg110.h"
#include "ui/companion/Call_dlg111.h"
#include "ui/companion/QF4Plugin.h"
#include "ui/companion/Qf3ChooseColor.h"
#include "ui/companion/Qf3FileDlg.h"
#include "ui/companion/Qf3FolderDlg.h"
#include "ui/sound/SpeechEngines.h"
#include "ui/sound/SpeechEngineOpenJTalk.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

namespace {

// The tape's announcements, unspoken: each ends as it begins, so the tape still steps.
class SilentSpeech : public SpeechEngine {
public:
    void Speak(const QString&) override {}
    void Stop() override {}
    int32_t Status() override { return 0; }
    void ShowSettings(QWidget*, const QString&) override {}
};

} // namespace

void AppHost::RunUnattended(Unattended unattended) {
    unattended_ = true;
    recording_ = unattended.recording;
    if (unattended.clock) {
        clock_ = std::move(unattended.clock);
        // The wall time and the clock's reading are taken as a pair; Now derives later times from
        // the distance to them.
        wallAtStart_ = QDateTime::currentDateTime();
        clockAtStart_ = clock_->Now();
    }
}

void AppHost::FirstText() {
    if (!beforeText_) return;
    // Moved out and cleared before the call, so the action runs once, and a dialog it opens itself
    // comes back through FirstText without running it again. A moved-from function need not be
    // empty, hence the explicit nullptr.
    const std::function<void()> ready = std::move(beforeText_);
    beforeText_ = nullptr;
    ready();
}

platform::MsgResult AppHost::MessageBox(const platform::MsgRequest& request) {
    FirstText();
    // What the details name (a file looked for) is wanted where the box is not seen too.
    if (!request.details.isEmpty() && !unattended_) {
        QString text = request.text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        std::fprintf(stderr, "%s: %s\n%s\n", qUtf8Printable(QCoreApplication::applicationName()),
                     qUtf8Printable(text), qUtf8Printable(request.details));
        // Flushed before the box opens, so the details can be read while the box still waits for
        // an answer.
        std::fflush(stderr);
    }
    if (unattended_) {
        // Nobody would close a box: its text is the news, and its default button the answer.
        QString text = request.text;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        std::fprintf(stderr, "%s: %s%s%s\n", qUtf8Printable(QCoreApplication::applicationName()),
                     qUtf8Printable(text.trimmed()), request.details.isEmpty() ? "" : "\n",
                     qUtf8Printable(request.details));
        std::fflush(stderr);
        // A Yes/No question is answered Yes and every other kind Ok, without waiting.
        return request.buttons == platform::MsgButtons::YesNo ? platform::MsgResult::Yes : platform::MsgResult::Ok;
    }
    return platform::QtMsgBox(request);
}

platform::DisplayClock& AppHost::Clock() {
    // Made at the first look: its timers want the application.
    if (!clock_) clock_ = std::make_shared<DesktopClock>();
    return *clock_;
}

qint64 AppHost::MonotonicMs() {
    return platform::RealMonotonicMs();
}

QDateTime AppHost::Now() {
    // Follows the supplied clock: if it read 0 at the start and reads 5000 now, the result is the
    // starting wall time plus five seconds. wallAtStart_ is set only together with clock_, so the
    // pointer is not null here.
    if (wallAtStart_.isValid()) return wallAtStart_.addMSecs(clock_->Now() - clockAtStart_);
    return QDateTime::currentDateTime();
}

platform::OsVersion AppHost::GetOsVersion() {
    return platform::RealOsVersion();
}

QString AppHost::OsName() {
    return companion::GetOsInfo();
}

bool AppHost::OpenUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool AppHost::SystemMove(QWindow* window) {
    // A null window gives false instead of being dereferenced.
    return window && window->startSystemMove();
}

int32_t AppHost::CellDialog(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                            int16_t& fillZero) {
    FirstText();
    return companion::ShowDlg100(owner, keta, zeroMode, shift, fillZero);
}

int32_t AppHost::AboutBox(QWidget* owner, int32_t kind, const QString& text, const QImage& icon) {
    FirstText();
    return companion::ShowDlg110(owner, kind, text, icon);
}

int32_t AppHost::DatePicker(QWidget* owner, companion::DateRecord& date) {
    FirstText();
    // Today's date comes from Now, so the picker agrees with a supplied clock rather than the
    // computer's.
    return companion::ShowDlg111(owner, date, Now().date());
}

int AppHost::ChooseColor(QWidget* owner, uint32_t& colour, std::array<uint32_t, 17>& custom) {
    FirstText();
    return companion::ShowChooseColor(owner, colour, custom);
}

QString AppHost::FilePicker(QWidget* owner, int mode, const QString& filter, const QString& initial,
                            const QString& title) {
    FirstText();
    return companion::ShowFileDlg(owner, mode, filter, initial, title);
}

QString AppHost::FolderPicker(QWidget* owner, const QString& title) {
    FirstText();
    return companion::ShowFolderDlg(owner, title);
}

void AppHost::PlaySound(const QString& path, const QString& channel, bool synchronous, int pauseMs,
                        std::function<void()> ended) {
    // Goes through Clock() and not clock_, because a sound may be the first thing to need the
    // clock and it is created on demand.
    mdlSndAPI::PlayOnChannel(Clock(), path, channel, synchronous, pauseMs, std::move(ended));
}

void AppHost::CloseSounds() {
    mdlSndAPI::CloseChannels();
}

std::unique_ptr<SpeechEngine> AppHost::CreateSpeechEngine() {
    // Outside a recording the usual choice of engine applies. A recording takes Open JTalk or,
    // failing that, the silent engine.
    if (!recording_) return SpeechEngines::Create(*this);
    // The platform's speech service speaks aloud, in real time: nothing a file can take.
    if (auto voice = SpeechEngineOpenJTalk::FindInstalled())
        return std::make_unique<SpeechEngineOpenJTalk>(*voice, *this);
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(QCoreApplication::applicationName()),
                 qUtf8Printable(QCoreApplication::translate(
                     "AppHost", "Open JTalk is not installed: the recording has no speech.")));
    // An object rather than null: InitSpeechEngine takes a null engine as speech being unavailable
    // and would disable the tape frame, whereas this one keeps the buttons working.
    return std::make_unique<SilentSpeech>();
}

int32_t AppHost::DrawTicket(const QString& pluginPath, QImage& image,
                            const companion::TicketPlugin::Ticket& ticket) {
    FirstText();
    return companion::DrawTicket(pluginPath, image, ticket);
}

void AppHost::EndApplication() {
    // At once: every window closes and no further handler runs.
    std::fflush(nullptr);
    // _Exit runs no destructors or atexit handlers and need not flush open streams, which is why
    // everything is flushed first.
    std::_Exit(0);
}
