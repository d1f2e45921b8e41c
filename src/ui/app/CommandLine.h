#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <utility>
#include <vector>

class frmCtl;
class QTranslator;

// The simulator's command line, read before any window exists so that --help, --version
// and a bad value never need a display.
namespace CommandLine {

// A route set asked for at start-up, as the dials would hold it.
struct RouteSet {
    QString route;   // five digits
    QString section; // three digits, 001 to 300
};

// A method of the running board's remote control, called by --remote.
struct RemoteCall {
    QString method;
    QVariantList args;
};

// --play: the ride after the route set plays itself.
struct Play {
    double intervalSeconds = 10;
    double speed = 1;
    bool quitAtEnd = false;
};

// --record: the ride to a video file.
struct Record {
    QString path;
    int fps = 30;
};

struct Result {
    bool exit = false; // end now with exitCode, after printing out and err
    int exitCode = 0;
    QString out; // for standard output
    QString err; // for standard error
    std::optional<RouteSet> routeSet;
    QString routesFolder; // --routes: this run's fare and broadcast data folder, or empty
    std::optional<RemoteCall> remote;
    std::optional<Play> play;
    // Display settings for this run (--scale 2, --fullscreen, ...): option id, value.
    std::vector<std::pair<QString, QString>> display;
    std::optional<Record> record; // with play set and its quitAtEnd on
};

// Exit status of a --remote that reached no board or that the board refused.
constexpr int RemoteFailed = 1;

// Exit status of a command line the program cannot follow.
constexpr int UsageError = 2;

// args as the program received them, the program's path first.
// Its messages and help are `japanese`'s translation where one is given, else English.
Result Parse(const QStringList& args, const QTranslator* japanese = nullptr);

// The arguments for QApplication: the board's --style (classic or modern) left out, which
// Qt would take for a widget style; any other -style value stays Qt's. Ends with a null.
std::vector<char*> QtArguments(int argc, char** argv);

// Prints out and err of a result.
void Print(const Result& r);

// The route set asked for at start-up: the panel turns its dials to it and sets it.
void PerformRouteSet(frmCtl& ctl, const RouteSet& set);

} // namespace CommandLine
