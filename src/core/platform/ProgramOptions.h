#pragma once

#include <QCommandLineOption>
#include <QString>

class QCommandLineParser;

namespace platform {

// What the programs with windows read before their application exists: -h/--help,
// -v/--version and Qt's own options, hidden from the help (QApplication takes them out
// after this parse). A single dash takes a word, as Qt's options do.
class ProgramOptions {
public:
    // The two options' help lines as the program words them. qtStyle: -style is Qt's
    // (not where the program's own --style takes it).
    ProgramOptions(QCommandLineParser& parser, const QString& description, const QString& helpLine,
                   const QString& versionLine, bool qtStyle);

    bool HelpAsked() const;
    bool VersionAsked() const;
    // What --help prints: Qt's help with the program's name in its usage.
    QString Help(const QString& program) const;
    // What --version prints.
    static QString Version(const QString& program);

private:
    QCommandLineParser& parser_;
    QCommandLineOption help_;
    QCommandLineOption version_;
};

} // namespace platform
