/*
 * Turns the argument list into a Result that the caller acts on; apart from Print and
 * PerformRouteSet, the code here carries nothing out. Parse declares the options, lets Qt split
 * the arguments, then checks them in a fixed order: help, version, remote, then the options for a
 * normal start. The first problem found ends the parse through Fail. Texts go through T, which
 * reads the translator Parse stores at its start. QtArguments works on the raw argv on its own,
 * and drops just the --style values that Parse takes for the board.
 */
#include "ui/app/CommandLine.h"

#include "core/platform/ProgramOptions.h"
#include "core/settings/DisplaySettings.h"
#include "core/stepping/PanelActions.h"
#include "core/stepping/mdlRoute.h"
#include "ui/stepping/frmCtl.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTranslator>
#include <cstdio>

namespace CommandLine {
namespace {

// Our Japanese, for a parse where the user's language asks for it (the parse comes before
// the application, so its translators are not yet there).
const QTranslator* texts = nullptr;

// The English source text is both the lookup key and the fallback, so a missing translator or an
// untranslated message still gives readable text.
QString T(const char* source) {
    const QString translated = texts ? texts->translate("CommandLine", source) : QString();
    return translated.isEmpty() ? QString::fromUtf8(source) : translated;
}

// Both values go into one arg() call, which fills the places in a single pass: a "%1" the user
// typed, quoted inside `why`, is left as it is. With chained calls it would be taken for a place
// to fill.
Result Fail(const QString& program, const QString& why) {
    Result r;
    r.exit = true;
    r.exitCode = UsageError;
    r.err = T("%1: %2\nTry '%1 --help'.\n").arg(program, why);
    return r;
}

// Compiled once, at the first call. At least one digit is needed, so an empty text, "+5" and "-1"
// all fail.
const QRegularExpression& Digits() {
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits;
}

// A section as the command line takes it, 1 to 300; 0 when it is none. The messages
// spell the highest section out.
static_assert(mdlRoute::MaxSection == 300);
// The length limit keeps toInt far from overflow, but not within the section range: "007" gives 7
// and "000" gives 0, while "999" gives 999. Callers must therefore test the upper bound as well as
// the lower.
int SectionOf(const QString& text) {
    return Digits().match(text).hasMatch() && text.size() <= 3 ? text.toInt() : 0;
}

// Leading zeros count towards the five digits: "00012" passes, "000012" does not.
bool IsRouteNumber(const QString& text) {
    return text.size() <= 5 && Digits().match(text).hasMatch();
}

// Checks a --remote request and describes the call to make; the call itself is left to the caller.
// `exit` is set for a good request too, because this process opens no board of its own, and
// exitCode stays 0 unless Fail sets it.
Result Remote(const QString& program, const QString& action, const QStringList& args) {
    Result r;
    r.exit = true;
    if (action == QLatin1String("set-route")) {
        // Checked before args[0] is read below, since an empty list has no first element.
        if (args.isEmpty() || args.size() > 2)
            return Fail(program, T("--remote set-route needs a route and may take a section."));
        if (!IsRouteNumber(args[0]))
            return Fail(
                program,
                T("--remote set-route: '%1' is not a route number; give one to five digits (0 to 99999).")
                    .arg(args[0]));
        const int sectionNo = args.size() > 1 ? SectionOf(args[1]) : 1;
        // The message may read args[1] without a test: when no section was given sectionNo is 1,
        // which passes, so a failure here means a second argument exists.
        if (sectionNo < 1 || sectionNo > mdlRoute::MaxSection)
            return Fail(
                program,
                T("--remote set-route: '%1' is not a section; give a number from 1 to 300.").arg(args[1]));
        // The route as written: its leading zeros are part of what the panel shows.
        r.remote = RemoteCall{QStringLiteral("SetRoute"), {args[0], sectionNo}};
        return r;
    }
    // Names other than set-route are looked up in the panel's action table, which also supplies
    // the method name to call. These actions carry no arguments, so extra words are an error
    // rather than being dropped.
    const std::optional<PanelAction> a = PanelActions::ByName(action);
    if (!a) return Fail(program, T("--remote: unknown action '%1'.").arg(action));
    if (!args.isEmpty()) return Fail(program, T("--remote %1 takes no arguments.").arg(action));
    r.remote = RemoteCall{QString::fromLatin1(PanelActions::Info(*a).method), {}};
    return r;
}

} // namespace

// Parse returns at the first error, so the order of the checks decides which message the user
// sees. Options that depend on another one are refused without it instead of being ignored:
// --section, --play and --record need --route, and --fps needs --record.
Result Parse(const QStringList& args, const QTranslator* japanese) {
    // Must come before the first T call, as the option descriptions below are already translated
    // while they are built. The pointer is kept after Parse returns.
    texts = japanese;
    const QString program = args.isEmpty() ? QStringLiteral("faravel") : QFileInfo(args.first()).fileName();
    QCommandLineParser parser;
    // The board's --style is ours, not Qt's widget style.
    const platform::ProgramOptions standard(
        parser,
        T("Faravel: a simulator of the fare display board of a Japanese route bus.\n"
          "Without options the board and the control panel open as they were left."),
        T("Show this help and end."), T("Show the version number and end."), false);
    const QCommandLineOption route(
        QStringLiteral("route"),
        T("Set this route at start-up, as if \"リセット\" were pressed with the route "
          "dialled (0 to 99999, up to five digits)."),
        QStringLiteral("number"));
    const QCommandLineOption section(QStringLiteral("section"),
                                     T("The section --route starts at (1 to 300; 1 when left out)."),
                                     QStringLiteral("number"));
    const QCommandLineOption routes(
        QStringLiteral("routes"),
        T("Read the fare and broadcast data of this run's route sets from this folder; "
          "the options keep their own folders."),
        QStringLiteral("folder"));
    parser.addOption(route);
    parser.addOption(section);
    parser.addOption(routes);
    // The help lists the action names from the panel's own table, so a new entry there shows up by
    // itself. set-route is written out by hand because Remote handles it apart from that table and
    // it takes arguments.
    QStringList actions;
    for (const PanelActionInfo& a : PanelActions::All())
        actions << QString::fromLatin1(a.name);
    const QCommandLineOption remote(
        QStringLiteral("remote"),
        T("Have the board that is running do this, as its button would, and end: %1; or set-route ROUTE "
          "[SECTION]. Exit status 1 when no board runs.")
            .arg(actions.join(QStringLiteral(", "))),
        QStringLiteral("action"));
    parser.addOption(remote);
    const QCommandLineOption play(
        QStringLiteral("play"),
        T("After --route, ride to the terminus by yourself: the tape's \"送り\" for each announcement "
          "(a step at each stop's departure), or \"データ送り\" where the route has no broadcast data."));
    const QCommandLineOption interval(
        QStringLiteral("interval"),
        T("--play: seconds between departures where the route's profile has no times (default 10)."),
        QStringLiteral("seconds"));
    const QCommandLineOption speed(QStringLiteral("speed"),
                                   T("--play: the ride's times run this many times faster (default 1)."),
                                   QStringLiteral("factor"));
    const QCommandLineOption quitAtEnd(QStringLiteral("quit-at-end"),
                                       T("--play: end the program at the terminus instead of waiting there."));
    const QCommandLineOption record(
        QStringLiteral("record"),
        T("After --route, play the ride (as --play --quit-at-end) into this video file instead of showing it: "
          "the board's frames and its sounds and speech, faster than real time and without a display. "
          "The extension chooses the format: .mp4 (H.264 and AAC) or .webm (VP9 and Opus)."),
        QStringLiteral("file"));
    const QCommandLineOption fps(QStringLiteral("fps"), T("--record: frames a second, 30 or 60 (default 30)."),
                                 QStringLiteral("rate"));
    parser.addOption(play);
    parser.addOption(interval);
    parser.addOption(speed);
    parser.addOption(quitAtEnd);
    parser.addOption(record);
    parser.addOption(fps);
    // The display settings that have an option; a switch takes no value.
    std::vector<std::pair<const DisplaySettings::Key*, QCommandLineOption>> display;
    // Each setting with an option name becomes an option, kept beside its key so that the loop
    // near the end can match values to settings. A key without an option name can't be set from
    // the command line.
    for (const DisplaySettings::Key& k : DisplaySettings::Keys()) {
        if (k.option.isEmpty()) continue;
        // Setting descriptions belong to the "DisplaySettings" translation context, so T, which
        // looks in "CommandLine", would not find them.
        const QString help = japanese ? japanese->translate("DisplaySettings", k.help) : QString();
        const QString text = help.isEmpty() ? QString::fromUtf8(k.help) : help;
        // Giving QCommandLineOption a value name is what makes it expect a value. Switches get
        // none; otherwise "--fullscreen" would swallow the argument after it.
        if (k.kind == DisplaySettings::Kind::Switch)
            display.emplace_back(&k, QCommandLineOption(k.option, text));
        else
            display.emplace_back(&k, QCommandLineOption(k.option, text,
                                                        k.kind == DisplaySettings::Kind::Whole    ? QStringLiteral("number")
                                                        : k.kind == DisplaySettings::Kind::Colour ? QStringLiteral("colour")
                                                                                                  : QStringLiteral("value")));
        parser.addOption(display.back().second);
    }

    // parse() reports a bad option through its return value, where process() would print a message
    // and end the program itself. An unknown option is therefore refused even beside --help.
    if (!parser.parse(args)) return Fail(program, parser.errorText());
    Result r;
    if (standard.HelpAsked()) {
        r.exit = true;
        // Swaps the two English headings in the finished help text for their translations, then
        // appends the key table. Where a heading is not found, replace() leaves the text
        // unchanged.
        r.out = standard.Help(program)
                    .replace(QStringLiteral("Usage: "), T("Usage: "))
                    .replace(QStringLiteral("\nOptions:\n"), T("\nOptions:\n")) +
                T("\nKeys:\n") + PanelActions::KeyTable() +
                T("A key acts on the board and on the control panel, whichever has the focus;\n"
                  "a focused dial or scroll bar keeps the keys it moves by.\n");
        return r;
    }
    if (standard.VersionAsked()) {
        r.exit = true;
        r.out = platform::ProgramOptions::Version(program);
        return r;
    }
    // Handled before the check for stray arguments, because the words left over are the remote
    // action's own: in "--remote set-route 12 3" the action is set-route and the positional
    // arguments are 12 and 3.
    if (parser.isSet(remote)) {
        if (parser.isSet(route) || parser.isSet(section))
            return Fail(program,
                        T("--remote takes no --route or --section; use --remote set-route ROUTE [SECTION]."));
        return Remote(program, parser.value(remote), parser.positionalArguments());
    }
    if (!parser.positionalArguments().isEmpty())
        return Fail(program, T("unexpected argument '%1'.").arg(parser.positionalArguments().first()));
    if (parser.isSet(section) && !parser.isSet(route)) return Fail(program, T("--section needs --route."));
    if (parser.isSet(routes)) {
        const QFileInfo folder(parser.value(routes));
        // A folder needs the execute permission on Unix before the files in it can be opened, so
        // being readable is not enough.
        if (parser.value(routes).isEmpty() || !folder.isDir() || !folder.isReadable() || !folder.isExecutable())
            return Fail(program, T("--routes: '%1' is not a folder that can be read.").arg(parser.value(routes)));
        // Made absolute now, so that a later change of the working directory can't point it
        // elsewhere.
        r.routesFolder = folder.absoluteFilePath();
    }
    if (parser.isSet(record)) {
        if (!parser.isSet(route)) return Fail(program, T("--record needs --route."));
        const QString file = parser.value(record);
        // Lower case makes the test ignore case: "ride.MP4" gives "mp4". Just the part after the
        // last dot counts.
        const QString suffix = QFileInfo(file).suffix().toLower();
        if (suffix != QLatin1String("mp4") && suffix != QLatin1String("webm"))
            return Fail(program, T("--record: '%1' ends in neither .mp4 (H.264 and AAC) nor .webm (VP9 and Opus).")
                                     .arg(file));
        Record rec{file, 30};
        if (parser.isSet(fps)) {
            // Compared as text, so "60.0" and "030" are refused and the toInt below can't fail.
            if (parser.value(fps) != QLatin1String("30") && parser.value(fps) != QLatin1String("60"))
                return Fail(program, T("--fps: '%1' is neither 30 nor 60.").arg(parser.value(fps)));
            rec.fps = parser.value(fps).toInt();
        }
        r.record = rec;
    } else if (parser.isSet(fps)) {
        return Fail(program, T("--fps needs --record."));
    }
    // --record implies a ride, so it accepts the play options even without --play. With neither
    // given, the loop names the first play option that has nothing to act on.
    if (!parser.isSet(play) && !parser.isSet(record)) {
        for (const QCommandLineOption* o : {&interval, &speed, &quitAtEnd})
            if (parser.isSet(*o))
                return Fail(program, T("--%1 needs --play.").arg(o->names().constFirst()));
    } else {
        // --record without a route has already been refused above, so this message is reached by
        // --play alone.
        if (!parser.isSet(route)) return Fail(program, T("--play needs --route."));
        Play p;
        // Positive and finite; the ride's longest wait stays within a timer's reach.
        const auto number = [&](const QCommandLineOption& o, double low, double high, double& into) {
            // An option left out keeps the default already in Play: 10 seconds, speed 1.
            if (!parser.isSet(o)) return true;
            bool ok = false;
            const double v = parser.value(o).toDouble(&ok);
            // Written as "not within the range" on purpose: "nan" converts successfully but fails
            // both comparisons, so it is refused here. The test "v < low || v > high" would let it
            // through.
            if (!ok || !(v >= low && v <= high)) return false;
            into = v;
            return true;
        };
        if (!number(interval, 0.1, 3600, p.intervalSeconds))
            return Fail(program,
                        T("--interval: '%1' is not a number of seconds from 0.1 to 3600.").arg(parser.value(interval)));
        // The lower limit bounds the waits: 3600 seconds slowed by a factor of 0.01 is 360,000
        // seconds, or 360,000,000 ms, which still fits a 32-bit int.
        if (!number(speed, 0.01, 1000, p.speed))
            return Fail(program, T("--speed: '%1' is not a factor from 0.01 to 1000.").arg(parser.value(speed)));
        // A recording ends at the terminus.
        p.quitAtEnd = parser.isSet(quitAtEnd) || parser.isSet(record);
        r.play = p;
    }
    // Collects the settings given for this run as id and value pairs, without touching the stored
    // settings. This comes before the return for a missing --route, since display options work
    // without a route.
    for (const auto& [key, option] : display) {
        if (!parser.isSet(option)) continue;
        if (key->kind == DisplaySettings::Kind::Switch) {
            r.display.emplace_back(key->id, QStringLiteral("true"));
            continue;
        }
        const QString given = parser.value(option);
        // Empty when the value doesn't suit the key; otherwise the text to store, which may be
        // spelled differently from what was typed.
        const std::optional<QString> v = DisplaySettings::Normal(*key, given);
        // Qt's own -style names a widget style: any value the board's style is not is Qt's.
        if (!v && key->option == QLatin1String("style")) continue;
        if (!v)
            return Fail(program, T("--%1: '%2' is not %3.")
                                     .arg(key->option, given, DisplaySettings::Expected(*key, japanese)));
        r.display.emplace_back(key->id, *v);
    }
    if (!parser.isSet(route)) return r;

    const QString routeText = parser.value(route);
    if (!IsRouteNumber(routeText))
        return Fail(
            program,
            T("--route: '%1' is not a route number; give one to five digits (0 to 99999).").arg(routeText));
    // A missing section becomes "1" and passes through the same check as one that was typed.
    QString sectionText = parser.isSet(section) ? parser.value(section) : QStringLiteral("1");
    const int sectionNo = SectionOf(sectionText);
    if (sectionNo < 1 || sectionNo > mdlRoute::MaxSection)
        return Fail(program,
                    T("--section: '%1' is not a section; give a number from 1 to 300.").arg(sectionText));
    // Padded to the widths the dials hold: route "12" and section "7" become "00012" and "007".
    // The section goes through its number first, so "07" also ends as "007". Remote, by contrast,
    // passes the route on as typed.
    r.routeSet =
        RouteSet{routeText.rightJustified(5, u'0'), QString::number(sectionNo).rightJustified(3, u'0')};
    return r;
}

// The entries are argv's own pointers, not copies, so argv must outlive the returned list. The
// closing null is an element too: the argument count is size() minus one.
std::vector<char*> QtArguments(int argc, char** argv) {
    // True when the value is one of the choices of the board's own style setting. Parse leaves
    // other values alone for the same option, so the two functions together decide who owns a
    // --style.
    const auto ours = [](QByteArrayView value) {
        for (const DisplaySettings::Key& k : DisplaySettings::Keys())
            if (k.option == QLatin1String("style")) return k.choices.contains(QString::fromLocal8Bit(value));
        return false;
    };
    std::vector<char*> out;
    for (int i = 0; i < argc; ++i) {
        QByteArrayView a(argv[i]);
        // The first entry is the program's path and is kept whatever it looks like.
        if (i > 0 && a.startsWith("-")) {
            // One dash or two are treated alike: "-style" and "--style" both leave "style".
            const QByteArrayView name = a.sliced(a.startsWith("--") ? 2 : 1);
            // Value in the next argument: both must go, or the value would remain as a stray word.
            // As the last argument "--style" has no value to test and is kept.
            if (name == "style" && i + 1 < argc && ours(argv[i + 1])) {
                ++i;
                continue;
            }
            // Value in the same argument: "--style=modern" leaves "style=modern", and cutting the
            // six characters of "style=" leaves "modern".
            if (name.startsWith("style=") && ours(name.sliced(6))) continue;
        }
        out.push_back(argv[i]);
    }
    out.push_back(nullptr);
    return out;
}

void Print(const Result& r) {
    if (!r.out.isEmpty()) std::fputs(qUtf8Printable(r.out), stdout);
    if (!r.err.isEmpty()) std::fputs(qUtf8Printable(r.err), stderr);
    // stdout may be buffered, while stderr by default is not, so just the former needs flushing
    // before the program goes on or ends.
    std::fflush(stdout);
}

void PerformRouteSet(frmCtl& ctl, const RouteSet& set) {
    ctl.SetRoute(set.route, set.section);
}

} // namespace CommandLine
