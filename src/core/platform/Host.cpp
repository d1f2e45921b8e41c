/*
 * Serves a program without windows. What can be had without one is answered here: a message goes
 * to standard error with a fixed answer, and the clock and version come from the real system.
 * Requests that need a window, a sound or the desktop end in NoWindows, which names the request
 * and aborts, so those overrides never return to their caller.
 */
#include "core/platform/Host.h"

#include <QDir>
#include <QElapsedTimer>
#include <QOperatingSystemVersion>
#include <QSysInfo>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

[[noreturn]] void NoWindows(const char* what) {
    std::fprintf(stderr, "faravel: %s needs a window; this program has none\n", what);
    std::abort();
}

} // namespace

Host::~Host() = default;

// The timer starts at the first call, so that call gives about 0 and only differences between
// results mean anything.
qint64 RealMonotonicMs() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

// Every system this runs on today is of the NT kind in that record's terms.
OsVersion RealOsVersion() {
    OsVersion v;
    v.platformId = 2;
    const int major = QOperatingSystemVersion::current().majorVersion();
    // A system that reports no positive major number counts as 6; 4 then becomes 5, and other
    // numbers pass unchanged.
    v.major = major > 0 ? major : 6;
    if (v.major == 4) v.major = 5; // a Linux 4.x kernel is not Windows NT 4
    return v;
}

MsgResult ConsoleHost::MessageBox(const MsgRequest& r) {
    if (!quiet) std::fprintf(stderr, "[%s] %s\n", qUtf8Printable(r.title), qUtf8Printable(r.text));
    // A question is answered Yes unasked, quiet or not, so the caller goes on as if the user had
    // agreed.
    return r.buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::Ok;
}

QString ConsoleHost::OsName() {
    return QSysInfo::prettyProductName();
}

bool ConsoleHost::OpenUrl(const QUrl&) {
    NoWindows("opening a folder");
}
bool ConsoleHost::SystemMove(QWindow*) {
    NoWindows("moving a window");
}
int32_t ConsoleHost::CellDialog(QWidget*, int16_t, int16_t&, int16_t&, int16_t&) {
    NoWindows("the cell settings dialog");
}
int32_t ConsoleHost::AboutBox(QWidget*, int32_t, const QString&, const QImage&) {
    NoWindows("the version box");
}
int32_t ConsoleHost::DatePicker(QWidget*, companion::DateRecord&) {
    NoWindows("the date picker");
}
int ConsoleHost::ChooseColor(QWidget*, uint32_t&, std::array<uint32_t, 17>&) {
    NoWindows("the colour picker");
}
QString ConsoleHost::FilePicker(QWidget*, int, const QString&, const QString&, const QString&) {
    NoWindows("the file picker");
}
QString ConsoleHost::FolderPicker(QWidget*, const QString&) {
    NoWindows("the folder picker");
}
void ConsoleHost::PlaySound(const QString&, const QString&, bool, int, std::function<void()>) {
    NoWindows("a sound");
}
std::unique_ptr<SpeechEngine> ConsoleHost::CreateSpeechEngine() {
    NoWindows("the speech engine");
}
int32_t ConsoleHost::DrawTicket(const QString&, QImage&, const companion::TicketPlugin::Ticket&) {
    NoWindows("a ticket");
}
void ConsoleHost::EndApplication() {
    // _Exit runs no destructors or exit handlers and need not flush streams, so buffered output
    // has to be written out first.
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace platform
