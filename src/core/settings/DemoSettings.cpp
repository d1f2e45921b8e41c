#include "core/settings/DemoSettings.h"

#include <QDir>
#include <QFileInfo>

namespace Demo {
namespace {

// 0x00BBGGRR
constexpr uint32_t Rgb(int r, int g, int b) {
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16;
}

constexpr uint32_t Black = Rgb(0, 0, 0);
constexpr uint32_t White = Rgb(255, 255, 255);
constexpr uint32_t AmberDigit = Rgb(255, 128, 0); // a lit orange LED segment
constexpr uint32_t DarkSegment = Rgb(34, 20, 8);  // an unlit one, just visible behind the glass
constexpr uint32_t AmberDot = Rgb(255, 164, 0);
constexpr uint32_t RedOrange = Rgb(255, 72, 0);

} // namespace

IniFile::Settings Settings(const QString& samples, const QString& arrival, const QString& routes,
                           QDate today) {
    const QDir dir(samples);
    const auto file = [&](const char* name) {
        return QDir::toNativeSeparators(dir.absoluteFilePath(QLatin1String(name)));
    };
    IniFile::Settings s;
    if (!routes.isEmpty())
        s.Folder.folders = {QDir::toNativeSeparators(routes), QDir::toNativeSeparators(routes)};

    // White ticket numbers in every backlight state, on the demo's own panels: the strip
    // says 次は, so the printed one gives way; ON1 and ON2 are lit from behind.
    s.Panel.labelColours = {White, White, White};
    s.Panel.panelChoice = {0, -1, -1, 0, 0, -1, -1, 0}; // each state set on its own, every one a user panel
    for (size_t i = 0; i < 3; ++i)
        s.Panel.userPanelFiles[i] = file(PanelFiles[i]);

    s.Digit.cellColours = {Black, DarkSegment, AmberDigit};

    // A black strip with amber dots, 「次は」 in front of the name with a small は.
    s.Chimei.stripColours = {Black, AmberDot, RedOrange};
    s.Chimei.nameFont = 0;    // ゴシック体
    s.Chimei.tsugiwaMode = 1; // 「次は」を表示（「は」が小さい）
    s.Chimei.tsugiwaFont = 0; // すべてゴシック体

    // Route set and keypad; the step sound by the routes' last column, 150, which no
    // route's fares reach short of 150 tickets (1 a stop, 2 the
    // terminus); the chime before each announcement by the broadcast data's flag.
    auto& snd = s.Sound;
    snd.soundFiles[0] = file("routeset.wav");
    snd.soundFiles[1] = file("key.wav");
    snd.soundChoice = {0, -1, 0, -1};
    snd.soundFiles[7] = file("step.wav");
    snd.stepSoundColumn = 149;
    snd.soundFiles[8] = file("step.wav");
    snd.soundFiles[9] = QDir::toNativeSeparators(dir.absoluteFilePath(arrival));
    snd.soundFiles[10] = file("step.wav");
    snd.soundFiles[3] = file("chime.wav");
    snd.soundFiles[4] = file("chime.wav");
    snd.soundFiles[5] = file("notice.wav");
    snd.soundFiles[6] = file("terminus.mid");

    // The printed ticket in the preview pane (opened with >>).
    s.Preview.previewOn = 1;
    s.Preview.pluginPath = file("printed.4SP");
    s.Preview.fixedDate = today.toString(QStringLiteral("yyyy/MM/dd"));

    // The board at the top left, the control panel below its right end: on any screen.
    s.CtrlData.Left = 300 * 15;
    s.CtrlData.Top = 372 * 15;
    s.CtrlData.stripScroll = {2, 300}; // two characters a second, a short pause before each pass

    // The demo colours are offered again in the colour picker.
    s.CustomColors[0] = AmberDigit;
    s.CustomColors[1] = AmberDot;
    s.CustomColors[2] = RedOrange;
    s.CustomColors[3] = DarkSegment;

    // The board's own layout: the last cell of the fourth and fifth rows shift by one.
    s.Cells[48].Shift = 1;
    s.Cells[50].Shift = 1;
    return s;
}

QString ArrivalIn(const QString& samples) {
    const QString mp3 = QStringLiteral("arrive.mp3");
    return QFileInfo::exists(QDir(samples).filePath(mp3)) ? mp3 : QStringLiteral("arrive.wav");
}

} // namespace Demo
