/*
 * Answers the host calls of the code under test without a screen or a user. Most overrides add
 * their name to `calls` first, then hand over to the test's function if one is set. Without one, a
 * call falls back to AppHost, to a fixed answer, or to Unscripted, which fails the test while the
 * caller still gets a "cancelled" value. All of this acts on the one object that Stub() returns,
 * so what one test sets stays in force until Reset.
 */
#include "support/StubHost.h"

#include "core/sound/SpeechEngine.h"

#include <QImage>
#include <QUrl>
#include <cstdio>
#include <gtest/gtest.h>

namespace testsupport {
namespace {

// A window that would wait for a user: the test fails and the call answers "cancelled".
void Unscripted(const char* what) {
    // ADD_FAILURE marks the test as failed but does not leave the function, so the override still
    // reaches its own return value and the code under test runs on.
    ADD_FAILURE() << "the code under test opened " << what << ", which this test does not script";
}

} // namespace

StubHost& Stub() {
    // Built on first use and never replaced: Reset assigns over this object, so a StubHost
    // reference stays good. The assignment brings a new ManualClock, though, so a reference from
    // clock() must not be kept across a Reset.
    static StubHost host;
    return host;
}

platform::MsgResult StubHost::MessageBox(const platform::MsgRequest& r) {
    calls << QStringLiteral("MessageBox");
    if (messageBox) return messageBox(r);
    // Printed so that a message nobody scripted still shows in the test's output. YesNo is
    // answered Yes, every other set of buttons Ok.
    std::fprintf(stderr, "[%s] %s\n", qUtf8Printable(r.title), qUtf8Printable(r.text));
    return r.buttons == platform::MsgButtons::YesNo ? platform::MsgResult::Yes : platform::MsgResult::Ok;
}

qint64 StubHost::MonotonicMs() {
    // Leaves no entry in `calls`, and neither do Now, GetOsVersion and OsName.
    return monotonic ? monotonic() : AppHost::MonotonicMs();
}

QDateTime StubHost::Now() {
    return now ? now() : AppHost::Now();
}

platform::OsVersion StubHost::GetOsVersion() {
    return osVersion ? osVersion() : AppHost::GetOsVersion();
}

QString StubHost::OsName() {
    return osName ? osName() : AppHost::OsName();
}

bool StubHost::OpenUrl(const QUrl& url) {
    calls << QStringLiteral("OpenUrl");
    if (openUrl) return openUrl(url);
    Unscripted("a folder in the file manager");
    return false;
}

bool StubHost::SystemMove(QWindow* window) {
    calls << QStringLiteral("SystemMove");
    return systemMove ? systemMove(window) : AppHost::SystemMove(window);
}

int32_t StubHost::CellDialog(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                             int16_t& fillZero) {
    calls << QStringLiteral("CellDialog");
    if (cellDialog) return cellDialog(owner, keta, zeroMode, shift, fillZero);
    // The three reference parameters keep the caller's values here; only a scripted cellDialog can
    // change them.
    Unscripted("the cell settings dialog");
    return 0;
}

int32_t StubHost::AboutBox(QWidget* owner, int32_t kind, const QString& text, const QImage& icon) {
    calls << QStringLiteral("AboutBox");
    if (aboutBox) return aboutBox(owner, kind, text, icon);
    Unscripted("the version box");
    return 0;
}

int32_t StubHost::DatePicker(QWidget* owner, companion::DateRecord& date) {
    calls << QStringLiteral("DatePicker");
    if (datePicker) return datePicker(owner, date);
    Unscripted("the date picker");
    return 0;
}

int StubHost::ChooseColor(QWidget* owner, uint32_t& colour, std::array<uint32_t, 17>& custom) {
    calls << QStringLiteral("ChooseColor");
    if (chooseColor) return chooseColor(owner, colour, custom);
    Unscripted("the colour picker");
    return 0;
}

QString StubHost::FilePicker(QWidget* owner, int mode, const QString& filter, const QString& initial,
                             const QString& title) {
    calls << QStringLiteral("FilePicker");
    if (filePicker) return filePicker(owner, mode, filter, initial, title);
    Unscripted("the file picker");
    return QString();
}

QString StubHost::FolderPicker(QWidget* owner, const QString& title) {
    calls << QStringLiteral("FolderPicker");
    if (folderPicker) return folderPicker(owner, title);
    Unscripted("the folder picker");
    return QString();
}

void StubHost::PlaySound(const QString& path, const QString& channel, bool synchronous, int pauseMs,
                         std::function<void()> ended) {
    calls << QStringLiteral("PlaySound");
    // `ended` is moved into AppHost here, and the return keeps the code below from using it
    // afterwards.
    if (!playSound) return AppHost::PlaySound(path, channel, synchronous, pauseMs, std::move(ended));
    playSound(path, channel, synchronous, pauseMs);
    // The scripted function never sees `ended`; the clock runs it instead. With soundMs 500,
    // pauseMs 200 and a play at display time 1000 it falls due at 1700, once a test advances the
    // clock that far. For a sound that is not synchronous it is dropped.
    if (synchronous && ended) clock_->CallAt(clock_->Now() + soundMs + pauseMs, nullptr, std::move(ended));
}

void StubHost::CloseSounds() {
    calls << QStringLiteral("CloseSounds");
    if (closeSounds) return closeSounds();
    AppHost::CloseSounds();
}

std::unique_ptr<SpeechEngine> StubHost::CreateSpeechEngine() {
    calls << QStringLiteral("CreateSpeechEngine");
    return createSpeechEngine ? createSpeechEngine() : AppHost::CreateSpeechEngine();
}

int32_t StubHost::DrawTicket(const QString& pluginPath, QImage& image,
                             const companion::TicketPlugin::Ticket& ticket) {
    calls << QStringLiteral("DrawTicket");
    return drawTicket ? drawTicket(pluginPath, image, ticket)
                      : AppHost::DrawTicket(pluginPath, image, ticket);
}

void StubHost::EndApplication() {
    calls << QStringLiteral("EndApplication");
    if (endApplication) return endApplication();
    // The run would end here; the test goes on, and the record shows it was asked.
}

} // namespace testsupport
