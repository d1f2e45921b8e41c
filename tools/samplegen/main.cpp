// Writes the generated sample files of the build: the sounds and the demo settings.
//   samplegen sound NAME FILE.wav       key, routeset, step, chime, notice, arrive
//   samplegen midi FILE.mid             the terminus melody
//   samplegen settings FILE SAMPLES ARRIVAL
#include "DemoSettings.h"
#include "Synth.h"

#include <QDate>
#include <QFile>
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

int Usage() {
    std::fprintf(stderr, "usage: samplegen sound NAME FILE | midi FILE | settings FILE SAMPLES ARRIVAL\n");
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
        const IniFile::Settings s = samplegen::DemoSettings(QFile::decodeName(argv[3]), QFile::decodeName(argv[4]),
                                                            QDate::currentDate());
        const IniFile::WriteResult w = IniFile::Write(s);
        if (!w.bytes) {
            std::fprintf(stderr, "samplegen: %s cannot be stored in code page 932\n", argv[3]);
            return 1;
        }
        return Save(argv[2], *w.bytes) ? 0 : 1;
    }
    return Usage();
}
