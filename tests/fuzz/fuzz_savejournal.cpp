// Feeds arbitrary bytes as the journal of an interrupted save beside a route: settling it
// must never crash, hang, or touch a file but the route's own and its temporaries.
#include "core/platform/SaveTogether.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

const char* const Names[] = {"12.hy3", "12tp.csv", ".12.hy3.999999999.0.tmp", ".12tp.csv.999999999.1.tmp"};

void Put(const char* name, const QByteArray& bytes) {
    QFile f(QString::fromLatin1(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Relative names in a journal then name files of this folder alone.
    static char folder[] = "/tmp/fuzz_savejournal.XXXXXX";
    if (!::mkdtemp(folder) || ::chdir(folder) != 0) std::abort();
    std::atexit([] { QDir(QString::fromLatin1(folder)).removeRecursively(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const char* name : Names)
        Put(name, name);
    Put(".12.hy3.save", QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    platform::SettleSave(QStringLiteral("12.hy3"));
    // Whatever it did, the folder holds nothing new: only renames and removals among these.
    const QStringList left = QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : left) {
        bool known = name == QLatin1String(".12.hy3.save");
        for (const char* n : Names)
            known = known || name == QLatin1String(n);
        if (!known) std::abort();
    }
    for (const QString& name : left)
        QFile::remove(name);
    return 0;
}
