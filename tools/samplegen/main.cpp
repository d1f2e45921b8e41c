// Writes the generated sample files of the build: the sounds and the demo settings.
//   samplegen sound NAME FILE.wav       key, routeset, step, chime, notice, arrive
//   samplegen midi FILE.mid             the terminus melody
//   samplegen settings FILE SAMPLES ARRIVAL
//   samplegen panel off|on1|on2 FILE.bmp  the demo's panel picture for a backlight state
#include "Synth.h"
#include "core/board/PanelArt.h"
#include "core/platform/FontResolver.h"
#include "core/settings/DemoSettings.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool Save(const char* path, const QByteArray& bytes) {
    QSaveFile f(QFile::decodeName(path));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        std::fprintf(stderr, "samplegen: cannot write %s\n", path);
        return false;
    }
    return true;
}

QByteArray Bytes(const std::vector<uint8_t>& v) {
    return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
}

// Qt's note that a build shell has no private runtime folder is no news to the build.
void QuietRuntimeFolder(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QLatin1String("QStandardPaths:"))) return;
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

int Usage() {
    std::fprintf(stderr, "usage: samplegen sound NAME FILE | midi FILE | settings FILE SAMPLES ARRIVAL | "
                         "panel off|on1|on2 FILE\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string cmd = argv[1];
    if (cmd == "sound" && argc == 4) {
        samplegen::Samples s;
        if (!samplegen::MakeSound(argv[2], s)) {
            std::fprintf(stderr, "samplegen: no sound named %s\n", argv[2]);
            return 2;
        }
        return Save(argv[3], Bytes(samplegen::Wav(s))) ? 0 : 1;
    }
    if (cmd == "midi" && argc == 3) return Save(argv[2], Bytes(samplegen::TerminusMidi())) ? 0 : 1;
    if (cmd == "settings" && argc == 5) {
        // The fixed ticket date of a first run is the build's day, as a first start would show it.
        const IniFile::Settings s = Demo::Settings(QFile::decodeName(argv[3]), QFile::decodeName(argv[4]),
                                                   QString(), QDate::currentDate());
        const IniFile::WriteResult w = IniFile::Write(s);
        if (!w.bytes) {
            std::fprintf(stderr, "samplegen: %s cannot be stored in code page 932\n", argv[3]);
            return 1;
        }
        return Save(argv[2], *w.bytes) ? 0 : 1;
    }
    if (cmd == "panel" && argc == 4) {
        const std::string state = argv[2];
        const int backlight = state == "off" ? 0 : state == "on1" ? 1 : state == "on2" ? 2 : -1;
        if (backlight < 0) return Usage();
        // Text needs a font database, and the build may run without a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(QuietRuntimeFolder);
        QGuiApplication app(argc, argv);
        platform::InstallFontSubstitutions();
        // The built-in board without its printed 次は: the demo's strip puts 次は before the name.
        const QImage panel = PanelArt::DrawPanel({.printedNext = false, .backlight = backlight});
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!panel.save(&buffer, "BMP")) {
            std::fprintf(stderr, "samplegen: cannot write the panel picture as BMP\n");
            return 1;
        }
        return Save(argv[3], bytes) ? 0 : 1;
    }
    return Usage();
}
