// faravel-art: the menu icons and the store screenshot, drawn by the simulator's own code.
//   faravel-art icons FOLDER        hicolor/<n>x<n>/apps/faravel.png and faravel-editor.png at the
//                                   usual sizes, and the two in hicolor/scalable/apps as .svg where
//                                   Qt's SVG module is there
//   faravel-art screenshot FILE     the board and the control panel on sample route 0
#include "core/board/PanelArt.h"
#include "core/platform/FontResolver.h"
#include "ui/app/AppHost.h"
#include "ui/app/CommandLine.h"
#include "ui/app/Forms.h"
#include "ui/app/mdlIniIoEx.h"
#include "ui/board/Form1.h"
#include "ui/editor/EditorIcon.h"
#include "ui/sound/mdlKz_Tape.h"
#include "ui/stepping/frmCtl.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#ifdef FARAVEL_ART_SVG
#include <QSvgGenerator>
#endif
#include <cstdio>

namespace {

// The desktop's host on a display clock of its own: the pictures are taken at chosen
// display times, not after waiting for them.
class ArtHost : public AppHost {
public:
    platform::DisplayClock& Clock() override { return clock; }
    platform::ManualClock clock;
};

// The application's windows, drawn as they start without a settings file or a tape; the
// screenshot's as the installed program's first run starts them.
class ArtWiring : public Forms {
public:
    ArtWiring(Session& session, platform::Host& host) : Forms(session, host) {}
    bool firstRun = false;
    void LoadSettings() override {
        if (firstRun) Forms::LoadSettings();
    }
    void SaveSettings() override {}
    bool InitSpeechEngine() override { return false; }
    void ReleaseSpeechEngine() override {}
    mdlKz_Tape::BroadcastLoad LoadBroadcastData(const QString&, const QString&) override {
        return mdlKz_Tape::BroadcastLoad::Unusable;
    }
};

int Icons(const QString& folder) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(folder).arg(size);
        if (!QDir().mkpath(dir) || !PanelArt::DrawIcon(size).save(dir + QStringLiteral("/faravel.png")) ||
            !EditorIcon::Draw(size).save(dir + QStringLiteral("/faravel-editor.png"))) {
            std::fprintf(stderr, "faravel-art: cannot write the %dx%d icon in %s\n", size, size,
                         qUtf8Printable(dir));
            return 1;
        }
    }
#ifdef FARAVEL_ART_SVG
    const QString dir = folder + QStringLiteral("/hicolor/scalable/apps");
    QDir().mkpath(dir);
    QSvgGenerator svg;
    svg.setFileName(dir + QStringLiteral("/faravel.svg"));
    svg.setSize(QSize(256, 256));
    svg.setViewBox(QRect(0, 0, 256, 256));
    svg.setTitle(QStringLiteral("Faravel"));
    svg.setDescription(QStringLiteral("A small fare display board"));
    QPainter p;
    if (!p.begin(&svg)) {
        std::fprintf(stderr, "faravel-art: cannot write the scalable icon in %s\n", qUtf8Printable(dir));
        return 1;
    }
    PanelArt::PaintIcon(p, 256);
    p.end();
    QSvgGenerator editorSvg;
    editorSvg.setFileName(dir + QStringLiteral("/faravel-editor.svg"));
    editorSvg.setSize(QSize(256, 256));
    editorSvg.setViewBox(QRect(0, 0, 256, 256));
    editorSvg.setTitle(QStringLiteral("Faravel route editor"));
    editorSvg.setDescription(QStringLiteral("A fare table with a pencil"));
    if (!p.begin(&editorSvg)) {
        std::fprintf(stderr, "faravel-art: cannot write the scalable icon in %s\n", qUtf8Printable(dir));
        return 1;
    }
    EditorIcon::Paint(p, 256);
    p.end();
#endif
    return 0;
}

// The two windows side by side as a new user sees them (the demo of a first run) after
// "リセット" on the untouched dials and a few "データ送り".
int Screenshot(ArtHost& host, ArtWiring& wiring, const QString& file, const QString& samples) {
    platform::InstallFontSubstitutions();
    QTemporaryDir user;
    SettingsState& settings = wiring.session().settings;
    mdlIniIoEx::SetFolder(settings, user.path());
    mdlIniIoEx::SetFirstRun(settings, samples, user.filePath(QStringLiteral("routes")));
    wiring.firstRun = true;
    wiring.Start();
    Form1& board = wiring.Board();
    board.show();
    frmCtl& ctl = wiring.Ctl();
    CommandLine::PerformRouteSet(ctl, {QStringLiteral("00000"), QStringLiteral("001")});
    host.clock.Advance(3000); // the lamp test
    for (int i = 0; i < 7; ++i) { // a few stops on, so that several fares show
        ctl.Command2_Click(1);
        host.clock.Advance(0);
    }
    QApplication::processEvents();
    const QPixmap b = board.grab();
    const QPixmap c = ctl.grab();
    const int gap = 16;
    QImage shot(b.width() + gap + c.width() + 2 * gap, b.height() + 2 * gap, QImage::Format_RGB32);
    shot.fill(QColor(40, 44, 52));
    QPainter p(&shot);
    p.drawPixmap(gap, gap, b);
    p.drawPixmap(b.width() + 2 * gap, shot.height() - gap - c.height(), c);
    p.end();
    wiring.DestroyAll();
    if (!shot.save(file)) {
        std::fprintf(stderr, "faravel-art: cannot write %s\n", qUtf8Printable(file));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    ArtHost host;
    Session session;
    ArtWiring wiring(session, host);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("icons")) return Icons(args[1]);
    if (args.size() == 3 && args[0] == QLatin1String("screenshot"))
        return Screenshot(host, wiring, args[1], args[2]);
    std::fputs("usage: faravel-art icons FOLDER | faravel-art screenshot FILE SAMPLES-FOLDER\n", stderr);
    return 2;
}
