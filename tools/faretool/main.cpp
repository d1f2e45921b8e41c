// faretool: converts fare data files (.hy3) to and from CSV and checks them.
#include "stepping/FareCsv.h"
#include "stepping/FareFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>

namespace {

const char* const Usage = R"(usage:
  faretool to-csv FILE.hy3               print the fare data file as CSV (UTF-8)
  faretool from-csv FILE.csv -o FILE.hy3 write the binary fare data file
  faretool check FILE.hy3                report the record count and every problem
  faretool --help                        show this text

A fare data file holds one route: for each stop its name, the ticket number
handed out there and 150 data columns; columns 1 to 50 are the fares shown in
the board's fifty cells while the bus is at that stop (-1 is passed to the cell
as it is). The route number is the file name: route 00123 reads 123.hy3.

CSV form: a header row "name,ticket,1,2,...,150", then one row per stop in the
order the bus serves them. Quote a name that holds a comma, a quote or a line
break ("" stands for a quote inside it). Columns left off the end of a row are
0; an empty cell is 0. Every number is a whole number from -32768 to 32767.
Names must be storable in code page 932 (Windows-31J); at most 301 stops.

from-csv writes nothing when the CSV has a problem: it names the line and the
column of each one and exits with status 1. to-csv followed by from-csv gives
back the same bytes for every valid file. Where code page 932 has two codes for
one character (such as 髙 at 0xFBFC and 0xEEE0) both read, from-csv writes
Windows' own choice and check says where a file uses the other one.

check exits with status 1 when it finds a problem (count 0, negative or above
301, a file shorter than its count, a name that is not code page 932); notes
(trailing bytes, the other code of a duplicated character) do not change it.
)";

void err(const QString& s) {
    std::fprintf(stderr, "faretool: %s\n", qUtf8Printable(s));
}

std::optional<QByteArray> readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        err(QStringLiteral("%1: %2").arg(path, f.errorString()));
        return std::nullopt;
    }
    return f.readAll();
}

int toCsv(const QString& path) {
    const auto bytes = readAll(path);
    if (!bytes) return 1;
    const auto count = FareFile::ReadCount(*bytes);
    if (!count) {
        err(QStringLiteral("%1: the file is too short to hold a record count").arg(path));
        return 1;
    }
    if (*count < 0) {
        err(QStringLiteral("%1: the record count %2 is negative").arg(path).arg(*count));
        return 1;
    }
    const FareFile::ReadResult r = FareFile::ReadRecords(*bytes, *count);
    if (r.problem != FareFile::Problem::None) {
        err(QStringLiteral("%1: record %2: the file ends before the record is complete")
                .arg(path)
                .arg(r.problemRecord));
        return 1;
    }
    QString why;
    const auto csv = FareCsv::Format(r.records, &why);
    if (!csv) {
        err(QStringLiteral("%1: %2").arg(path, why));
        return 1;
    }
    if (*count > FareFile::MaxRecords)
        err(QStringLiteral("%1: warning: %2 records; the simulator loads at most %3")
                .arg(path)
                .arg(*count)
                .arg(FareFile::MaxRecords));
    std::fwrite(csv->constData(), 1, static_cast<size_t>(csv->size()), stdout);
    return 0;
}

int fromCsv(const QString& in, const QString& out) {
    const auto bytes = readAll(in);
    if (!bytes) return 1;
    const FareCsv::ParseResult r = FareCsv::Parse(*bytes);
    if (!r.ok()) {
        for (const FareCsv::Error& e : r.errors)
            err(QStringLiteral("%1: %2").arg(in, e.toString()));
        err(QStringLiteral("%1 not written").arg(out));
        return 1;
    }
    QSaveFile f(out);
    if (!f.open(QIODevice::WriteOnly) || f.write(FareFile::Write(r.records)) < 0 || !f.commit()) {
        err(QStringLiteral("%1: %2").arg(out, f.errorString()));
        return 1;
    }
    return 0;
}

int check(const QString& path) {
    const auto bytes = readAll(path);
    if (!bytes) return 1;
    int problems = 0;
    for (const QString& line : FareCsv::Check(*bytes, &problems))
        std::printf("%s: %s\n", qUtf8Printable(path), qUtf8Printable(line));
    return problems ? 1 : 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args[0] == QLatin1String("--help") || args[0] == QLatin1String("-h")) {
        std::fputs(Usage, args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 1 : 0;
    }
    const QString cmd = args[0];
    if (cmd == QLatin1String("to-csv") && args.size() == 2) return toCsv(args[1]);
    if (cmd == QLatin1String("check") && args.size() == 2) return check(args[1]);
    if (cmd == QLatin1String("from-csv") && args.size() == 4 && args[2] == QLatin1String("-o"))
        return fromCsv(args[1], args[3]);
    err(QStringLiteral("unknown command or wrong arguments: %1").arg(args.join(u' ')));
    std::fputs(Usage, stderr);
    return 1;
}
