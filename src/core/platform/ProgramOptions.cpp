/*
 * Registers a program's help and version options, plus Qt's own, on a parser the caller supplies,
 * then answers questions about the result. The constructor only declares options, so the caller
 * must run the parse before HelpAsked or VersionAsked means anything. The parser is held by
 * reference and must outlive this object.
 */
#include "core/platform/ProgramOptions.h"

#include <QCommandLineParser>
#include <QStringList>

namespace platform {
namespace {

const char* const QtValueOptions[] = {"platform",        "platformpluginpath", "platformtheme", "plugin",
                                      "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
                                      "display",         "geometry",           "stylesheet",    "name",
                                      "title",           "qmljsdebugger"};
const char* const QtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

void AddHidden(QCommandLineParser& parser, const QString& name, const QString& valueName) {
    // A non-empty valueName makes the option consume a value; an empty one makes it a plain flag.
    QCommandLineOption o(name, QString(), valueName);
    o.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(o);
}

} // namespace

ProgramOptions::ProgramOptions(QCommandLineParser& parser, const QString& description,
                               const QString& helpLine, const QString& versionLine, bool qtStyle)
    : parser_(parser), help_({QStringLiteral("h"), QStringLiteral("help")}, helpLine),
      version_({QStringLiteral("v"), QStringLiteral("version")}, versionLine) {
    // Without this mode -platform would be read as a cluster of one-letter options starting with
    // -p.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(description);
    parser.addOption(help_);
    parser.addOption(version_);
    for (const char* name : QtValueOptions)
        AddHidden(parser, QString::fromLatin1(name), QStringLiteral("value"));
    // A parser refuses a name it already has, so the program's own --style needs this one left
    // out.
    if (qtStyle) AddHidden(parser, QStringLiteral("style"), QStringLiteral("value"));
    for (const char* name : QtFlagOptions)
        AddHidden(parser, QString::fromLatin1(name), QString());
}

bool ProgramOptions::HelpAsked() const {
    return parser_.isSet(help_);
}

bool ProgramOptions::VersionAsked() const {
    return parser_.isSet(version_);
}

QString ProgramOptions::Help(const QString& program) const {
    // Qt writes this placeholder into the usage line while no application object exists.
    return parser_.helpText().replace(QStringLiteral("<executable_name>"), program);
}

QString ProgramOptions::Version(const QString& program) {
    return QStringLiteral("%1 %2\n").arg(program, QStringLiteral(FARAVEL_VERSION));
}

} // namespace platform
