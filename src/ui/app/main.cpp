#include "core/platform/FontResolver.h"
#include "core/platform/QtTranslation.h"
#include "core/sound/SoundDevice.h"
#include "ui/app/AppHost.h"
#include "ui/app/CommandLine.h"
#include "ui/app/FirstPress.h"
#include "ui/app/Forms.h"
#include "ui/app/QuitSignals.h"
#include "ui/app/Recorder.h"
#include "ui/app/RidePlayer.h"
#include "ui/app/StartupTrace.h"
#include "ui/app/StartupWarmUp.h"
#include "ui/board/Form1.h"
#include "ui/platform/AccessibleDeferral.h"
#include "ui/stepping/frmCtl.h"

#include <QAccessible>
#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <memory>

#if FARAVEL_HAVE_QTDBUS
#include "ui/app/RemoteControl.h"
#endif

namespace {

// faravel --remote: the running board does it; no window of this run opens.
int CallRemote(int argc, char* argv[], const CommandLine::RemoteCall& call) {
    const QByteArray program = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toLocal8Bit();
#if FARAVEL_HAVE_QTDBUS
    QCoreApplication app(argc, argv);
    platform::InstallConsoleTranslation(app); // its messages in the user's language
    const QString failure = RemoteControl::Call(QDBusConnection::sessionBus(), call.method, call.args);
    if (failure.isEmpty()) return 0;
    std::fprintf(stderr, "%s: %s\n", program.constData(), qUtf8Printable(failure));
#else
    (void)argc;
    (void)call;
    std::fprintf(stderr, "%s: this build has no remote control (Qt without D-Bus).\n", program.constData());
#endif
    return CommandLine::RemoteFailed;
}

} // namespace

int main(int argc, char* argv[]) {
    StartupTrace::Mark("main");
    // Before any window: --help, --version and a bad value need no display.
    QCoreApplication::setApplicationName(QStringLiteral("faravel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FARAVEL_VERSION));
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // Its messages follow the user's language; the windows speak Japanese in every one.
    const std::unique_ptr<QTranslator> japanese =
        platform::JapaneseMessages() ? platform::LoadOurJapanese() : nullptr;
    const CommandLine::Result command = CommandLine::Parse(args, japanese.get());
    CommandLine::Print(command);
    if (command.remote) return CallRemote(argc, argv, *command.remote);
    if (command.exit) return command.exitCode;
    // What the run keeps, from the route to the settings file's staging blocks: handed to the
    // windows, which live as long as it does.
    Session session;
    session.route.RunFolder = command.routesFolder;

    // A recording shows no window: it needs no display and never opens one on the desktop.
    if (command.record) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // What the windows would ask of a screen is no news in a recording.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support"))) return;
            std::fputs(qUtf8Printable(qFormatLogMessage(type, context, text) + u'\n'), stderr);
        });
    }
    // Fontconfig loads on another core while the application connects to the display.
    StartupWarmUp warmUp;
    std::vector<char*> qtArgs = CommandLine::QtArguments(argc, argv);
    int qtArgc = int(qtArgs.size()) - 1;
    QApplication app(qtArgc, qtArgs.data());
    StartupTrace::Mark("application");
    StartupTrace::WatchWindows();
    // Only the panel's quit sequence ends the run, after its question.
    QApplication::setQuitOnLastWindowClosed(false);
    // Until a screen reader listens, the windows' widgets make no accessible interfaces.
    platform::DeferAccessibleInterfaces();
    warmUp.ApplicationReady();
    // Qt's accessibility asks the session bus and the display server once, at its first
    // use (the board's first cell): here, before the fonts load on the core beside.
    QAccessible::isActive();
    StartupTrace::Mark("accessibility");
    warmUp.BeginFonts();
    // Nothing measures or draws text while the windows are built; the substitutes of the
    // Windows faces are in place before the first paint, or before a message box or an
    // event loop that could come sooner.
    const auto fontsReady = [&warmUp] {
        warmUp.WaitForFonts();
        if (warmUp.Families())
            platform::InstallFontSubstitutions(*warmUp.Families());
        else
            platform::InstallFontSubstitutions();
        StartupTrace::Mark("fonts ready");
    };
    platform::InstallJapaneseQtTranslation(app);
    // Everything the system asks of the desktop goes to this host.
    AppHost host;
    host.BeforeFirstText(fontsReady);
    // A recording runs on a clock of its own, stepped a frame at a time, and mixes its sound
    // offline; what would ask the user ends it with the question's text.
    std::shared_ptr<platform::ManualClock> recordClock;
    std::unique_ptr<Recorder> recorder;
    int recordScale = 1;
    // A ride that ends by itself runs unwatched: its messages go to standard error.
    if (command.play && command.play->quitAtEnd && !command.record) host.RunUnattended({nullptr, false});
    if (command.record) {
        recordClock = std::make_shared<platform::ManualClock>();
        host.RunUnattended({recordClock, true});
        if (!SoundDevice::RenderOffline()) {
            std::fprintf(stderr, "%s: %s\n", qUtf8Printable(QCoreApplication::applicationName()),
                         qUtf8Printable(QCoreApplication::translate(
                             "Recorder", "cannot record: the sound module libfaravel_sound.so could not be loaded.")));
            return 1;
        }
    }

    // Logging out or Ctrl+C quit as the panel's Yes does: settings saved. One that comes
    // before the settings are loaded waits for them, so it never saves defaults over them.
    Forms forms(session, host);
    bool started = false, signalled = false;
    QuitSignals::Install([&] {
        if (recorder)
            recorder->Fail(QCoreApplication::translate("Recorder", "interrupted"));
        else if (started)
            forms.Ctl().Quit();
        else
            signalled = true;
    });
    // The windows find one another through the session's forms: the start-up shows the
    // control panel and reads the settings file last.
    for (const auto& [id, value] : command.display)
        session.display.setForThisRun(id, value); // this run's: the file keeps its own
    if (command.record) {
        // A video is the board at the command line's --scale (else 1), whatever the file asks
        // of a window; the window stays at its own size.
        const auto given = [&command](const QString& id) {
            for (const auto& [key, value] : command.display)
                if (key == id) return true;
            return false;
        };
        recordScale = given(QStringLiteral("board/scale")) ? session.display.whole(u"board/scale") : 1;
        session.display.setForThisRun(u"board/scale", QStringLiteral("1"));
        session.display.setForThisRun(u"board/fit", QStringLiteral("false"));
        session.display.setForThisRun(u"board/fullscreen", QStringLiteral("false"));
    }
    StartupTrace::Mark("windows");
    forms.Start();
    StartupTrace::Mark("panel shown, settings read");
    forms.Board().show();
    StartupTrace::Mark("board shown");
    frmCtl& ctl = forms.Ctl();
    ctl.raise();
    started = true;
    host.FirstText();
    // Sounds answer presses, so the sound module (a few MiB of libraries) loads on a thread
    // at the first press, between it and the click it makes; a run nobody touches never
    // loads it. A route set from the command line sounds at once and loads it then.
    if (!command.record) FirstPress::Run([] { SoundDevice::Preload(); });
#if FARAVEL_HAVE_QTDBUS
    // On the bus once the windows are shown, from the event loop: the start-up makes no bus
    // call of its own, and the name is asked for without waiting for the answer. A
    // recording takes no orders.
    RemoteControl remote(ctl);
    if (!command.record)
        QTimer::singleShot(0, &remote, [&remote] { remote.Register(QDBusConnection::sessionBus()); });
#endif
    if (signalled) QTimer::singleShot(0, &ctl, [&ctl] { ctl.Quit(); });
    std::unique_ptr<RidePlayer> ride;
    if (command.play) {
        ride = std::make_unique<RidePlayer>(
            host, ctl, forms.Options(),
            RidePlayer::Options{command.play->intervalSeconds, command.play->speed, command.play->quitAtEnd});
        ride->atEnd = [&ctl] { ctl.Quit(); };
        // A ride asked for and not to be had ends the run; nothing of the user's changed.
        ride->atRefused = [&recorder] {
            if (recorder) {
                recorder->Fail(QCoreApplication::translate("Recorder", "the route could not be set"));
                return;
            }
            std::fprintf(stderr, "%s: %s\n", qUtf8Printable(QCoreApplication::applicationName()),
                         qUtf8Printable(QCoreApplication::translate(
                             "RidePlayer", "--play: the route could not be set, so there is no ride.")));
            std::fflush(nullptr);
            std::_Exit(1);
        };
        ride->StartAtNextStopShown();
    }
    if (command.record) {
        // The recording ends at the terminus, and the run with it: no settings are saved.
        recorder = std::make_unique<Recorder>(forms.Board(), *recordClock,
                                              Recorder::Options{command.record->path, command.record->fps,
                                                                recordScale, 1500, true});
        recorder->status = [&session] {
            return QCoreApplication::translate("Recorder", "stop %1 of %2")
                .arg(session.route.CurStop + 1)
                .arg(session.route.StopCount);
        };
        recorder->done = [](int status) {
            std::fflush(nullptr);
            std::_Exit(status);
        };
        ride->atEnd = [&recorder] { recorder->Finish(); };
        if (const QString why = recorder->Start(); !why.isEmpty()) {
            std::fprintf(stderr, "%s: %s.\n", qUtf8Printable(QCoreApplication::applicationName()),
                         qUtf8Printable(why));
            recorder->done(1);
        }
    }
    if (command.routeSet)
        QTimer::singleShot(0, &ctl, [&] { CommandLine::PerformRouteSet(ctl, *command.routeSet); });
    StartupTrace::Mark("exec");
    const int status = app.exec();
    warmUp.Finish(); // while the application it may still be asking exists
    return status;
}
