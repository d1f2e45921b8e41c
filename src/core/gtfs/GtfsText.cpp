/*
 * Each function takes facts its caller has already found out and returns one text for them, with
 * no state kept between calls. The English source goes through Text::tr, which looks up the
 * translation at the time of the call, and arg then fills the numbered places with ids, counts and
 * reasons. Some texts are whole messages; others are clauses without a subject, or tails beginning
 * with "; ", which make sense only once joined to another text. A few functions choose between
 * wordings or add a hint, depending on the flags and counts they are given.
 */
#include "core/gtfs/GtfsText.h"

#include <QCoreApplication>

namespace GtfsText {
namespace {

// In Japanese where a translation is installed: the editor's windows, faretool under a
// Japanese locale.
class Text {
    // Gives the class a static tr() without making it a QObject. The name here is the translation
    // context, so it has to stay the same as the one in QT_TRANSLATE_NOOP below, or the words
    // listed there are no longer found.
    Q_DECLARE_TR_FUNCTIONS(GtfsText)
};

// What AppearsAgain names, for the translation.
[[maybe_unused]] const char* const Kinds[] = {
    QT_TRANSLATE_NOOP("GtfsText", "stop"), QT_TRANSLATE_NOOP("GtfsText", "route"),
    QT_TRANSLATE_NOOP("GtfsText", "trip"), QT_TRANSLATE_NOOP("GtfsText", "fare")};

} // namespace

QString NotAFeed(const QString& why) {
    return Text::tr("cannot be read as a feed: %1").arg(why);
}
QString CannotOpen(const QString& why) {
    return Text::tr("cannot be opened: %1").arg(why);
}
// Says "no such file" without naming it, so the caller has to show the file's name beside this
// text.
QString RequiredFileMissing() {
    return Text::tr("the feed has no such file; it is required");
}
QString ColumnMissing(const QString& column) {
    return Text::tr("the column %1 is missing").arg(column);
}
QString RecordTooLong(size_t limit) {
    return Text::tr("the record is longer than %1 bytes; the file is refused as damaged").arg(limit);
}
QString EntryTooLarge(int64_t size, int64_t limit) {
    return Text::tr("the zip entry inflates to %1 bytes, more than the %2 a feed's file may hold")
        .arg(size)
        .arg(limit);
}
// Gives the limit alone, as no total size is passed in; EntryTooLarge is the text for a size that
// is known.
QString EntryInflatesPast(int64_t limit) {
    return Text::tr("the zip entry inflates to more than the %1 bytes a feed's file may hold").arg(limit);
}
// The count is taken from the list, so it cannot disagree with the folders shown: "a" and "b" give
// "the zip holds 2 feeds, in a, b; ...".
QString SeveralFeeds(const QStringList& folders) {
    return Text::tr("the zip holds %1 feeds, in %2; unpack it and give the folder of the one to use")
        .arg(folders.size())
        .arg(folders.join(QStringLiteral(", ")));
}
QString Cancelled() {
    return Text::tr("the reading was cancelled");
}
QString MoreMessages(int count) {
    return Text::tr("%1 more messages like these").arg(count);
}
// The flag picks the outcome: a record that is still used has only empty fields past the header,
// one that is not used has lost its match with the columns. 12 fields under a header of 10 can
// give either text.
QString FieldCount(int have, int want, bool used) {
    return used ? Text::tr("the record has %1 fields where the header has %2; the empty ones past the "
                           "header are ignored")
                      .arg(have)
                      .arg(want)
                : Text::tr("the record has %1 fields where the header has %2 (a line break or a comma "
                           "outside quotes?); it is not used")
                      .arg(have)
                      .arg(want);
}
QString RecordNotUsed(const QString& file, int64_t line) {
    return Text::tr("%1 line %2 does not have the header's fields").arg(file).arg(line);
}
// The file name appears only in the Shift_JIS text; otherwise the result does not say which file
// is meant.
QString NotUtf8(const QString& file, bool looksShiftJis, bool leftOut) {
    QString s = Text::tr("the text is not UTF-8");
    // This replaces the short text rather than adding to it. One arg call fills every %1, so
    // stops.txt gives "iconv -f CP932 -t UTF-8 stops.txt > stops.txt.utf8". The command writes to
    // a second file because a redirect onto its own input would empty that file first.
    if (looksShiftJis)
        s = Text::tr("%1 is not UTF-8: it looks like Shift_JIS (code page 932), as a spreadsheet "
                     "saves it; convert it with iconv -f CP932 -t UTF-8 %1 > %1.utf8 and put that in "
                     "its place")
                .arg(file);
    // Added after arg has run, and to either of the two texts above, since the encoding guess and
    // the leaving out are independent.
    if (leftOut)
        s += Text::tr("; this column only shows on screen, so its texts that are not UTF-8 are left out");
    return s;
}
QString NotWholeNumber(const QString& value, int lowest, int highest) {
    return Text::tr("\"%1\" is not a whole number from %2 to %3").arg(value).arg(lowest).arg(highest);
}
// The range is part of the source string, unlike in NotWholeNumber, so a change to the accepted
// prices means changing this text and its translations too.
QString NotAPrice(const QString& value) {
    return Text::tr("\"%1\" is not a price in whole yen from 0 to 32767").arg(value);
}
QString EmptyValue() {
    return Text::tr("the value is empty; it is required");
}
// Two lookups: the kind is translated as a word of its own, then put into the translated sentence.
// "stop" and "S1" give "the stop S1 appears again; the first one is used". A kind that is not in
// Kinds has no entry to be found and stays in English.
QString AppearsAgain(const QString& what, const QString& id) {
    return Text::tr("the %1 %2 appears again; the first one is used").arg(Text::tr(qPrintable(what)), id);
}
QString TooManyZones() {
    return Text::tr("too many stops and zones");
}

QString OptionalFileNotUsed(const QString& why, const QString& header, const QString& without) {
    // The cut comes before the replacements, so 200 counts characters of the header itself; the
    // text shown can be longer, as each tab grows to five characters.
    QString shown = header.left(200);
    // Tabs have to go first: the loop below would turn them into the single sign U+2409.
    shown.replace(QLatin1Char('\t'), QStringLiteral("<TAB>"));
    // Maps the remaining control characters to the visible signs of Unicode's Control Pictures
    // block, which has them in the same order: a carriage return, 0x0D, becomes U+240D. A raw one
    // could break or hide part of the message.
    for (QChar& c : shown)
        if (c.unicode() < 0x20) c = QChar(0x2400 + c.unicode());
    // All three go in with one arg call, so a "%1" that happens to stand in the header is shown as
    // it is and not filled in.
    return Text::tr("%1; the file is not used, so %2 (its header reads: %3)").arg(why, without, shown);
}
// Worded as a clause, without a capital or full stop, so that it reads on after "so" in
// OptionalFileNotUsed.
QString WithoutFares() {
    return Text::tr("no fare comes from the feed and every fare cell shows 0");
}
QString WithoutReadings() {
    return Text::tr("the stops are announced by their names");
}
QString WithoutFaresV2() {
    return Text::tr("the child and IC-card fares of fare_products.txt are not used");
}
QString V2NotInYen(const QString& product, const QString& currency) {
    return Text::tr("the fare product %1 is in %2; only fares in yen (JPY) are used").arg(product, currency);
}
QString V2NoSuch(const QString& file, const QString& id) {
    return Text::tr("%1 has no %2; the fare products for it are not used").arg(file, id);
}
QString WithoutTimeframes() {
    return Text::tr("the fares of certain hours (from_timeframe_group_id, to_timeframe_group_id) are not used");
}
QString WithoutCalendar() {
    return Text::tr("the fares of certain hours are matched by the time of day where a trip's days are not known");
}
QString NotATimeOfDay(const QString& value) {
    return Text::tr("\"%1\" is not a time of the day from 00:00:00 to 24:00:00; the timeframe is not used").arg(value);
}
QString NotADate(const QString& value) {
    return Text::tr("\"%1\" is not a date (YYYYMMDD); the row is not used").arg(value);
}
QString NoSuchTimeframe(const QString& group) {
    return Text::tr("timeframes.txt has no timeframe group %1; the fare leg rules naming it are not used").arg(group);
}
// Has no subject: the name of the file that is not used has to stand before it.
QString RulesWithoutAttributes() {
    return Text::tr("not used, as fare_attributes.txt is not; every fare cell shows 0");
}
QString NeitherTranslationForm() {
    return Text::tr("neither table_name nor trans_id is a column");
}
QString ContainsIdNotUsed(int count) {
    return Text::tr("%1 rules given by contains_id are not used; fares come from origin_id and "
                    "destination_id")
        .arg(count);
}

QString NoSuchRouteForTrip(const QString& route) {
    return Text::tr("routes.txt has no route %1; the trip is left out").arg(route);
}
QString NoSuchTripForRow(const QString& trip) {
    return Text::tr("trips.txt has no trip %1; the row is left out").arg(trip);
}
// States only the missing reference, not what follows from it; TripCannotBeConverted can be joined
// on to say that.
QString NoSuchStop(const QString& stop) {
    return Text::tr("stops.txt has no stop %1").arg(stop);
}
// A tail, not a message: NoSuchStop("S9") followed by this for T1 reads "stops.txt has no stop S9;
// the trip T1 cannot be converted".
QString TripCannotBeConverted(const QString& trip) {
    return Text::tr("; the trip %1 cannot be converted").arg(trip);
}
QString NoSuchFare(const QString& fare) {
    return Text::tr("fare_attributes.txt has no fare %1; the rule is left out").arg(fare);
}
QString NoSuchRouteForRule(const QString& route) {
    return Text::tr("routes.txt has no route %1; the rule is left out").arg(route);
}
QString SequenceTwice(const QString& trip, int sequence, int64_t firstLine, int64_t secondLine) {
    return Text::tr("the trip %1 has stop_sequence %2 twice (lines %3 and %4)")
        .arg(trip)
        .arg(sequence)
        .arg(firstLine)
        .arg(secondLine);
}
QString NoTripRecords() {
    return Text::tr("the feed has no trip: trips.txt holds no record");
}
// For a trips.txt that has records but none that could be kept; NoTripRecords is for one without
// records. The reason is filled in last, so no later arg call can touch a percent sign within it.
QString EveryTripLeftOut(int64_t records, const QString& first) {
    return Text::tr("the feed has no trip: all %1 trips of trips.txt are left out, the first as %2")
        .arg(records)
        .arg(first);
}

QString NoSuchTrip(const QString& trip) {
    return Text::tr("the feed has no trip %1 (faretool gtfs FEED --list shows them)").arg(trip);
}
// Both values go in with a single call, as the reason is itself a finished text that may hold a
// percent sign and a digit.
QString TripLeftOut(const QString& trip, const QString& why) {
    return Text::tr("the trip %1 is left out: %2").arg(trip, why);
}
QString TripProblem(const QString& trip, const QString& problem) {
    return Text::tr("the trip %1 cannot be converted: %2").arg(trip, problem);
}
QString TooManyStops(const QString& trip, int64_t count, int most, bool atLeast) {
    // The exact count is not known here, so it is left unused and %2 stands for the limit, twice.
    // In the text below %2 is the count and %3 the limit; a translation has to follow each
    // numbering.
    if (atLeast)
        return Text::tr("the trip %1 has more than %2 stops; a fare data file holds at most %2").arg(trip).arg(most);
    return Text::tr("the trip %1 has %2 stops; a fare data file holds at most %3")
        .arg(trip)
        .arg(count)
        .arg(most);
}
QString TooFewStops(const QString& trip, int count) {
    return Text::tr("the trip %1 has %2 stop(s); a route needs at least two").arg(trip).arg(count);
}
QString NoBoarding(const QString& trip) {
    return Text::tr("no stop of the trip %1 but the last lets passengers board (pickup_type 1)").arg(trip);
}
QString TooManyTickets(const QString& trip, int count, int most, bool perStop, int withoutPerStop) {
    QString s = Text::tr("the trip %1 needs %2 tickets; a route has at most %3 ticket numbers")
                    .arg(trip)
                    .arg(count)
                    .arg(most);
    // The hint is given only where it would help: with a limit of 50, a trip needing 60 tickets
    // per stop and 20 otherwise gets it, one needing 55 otherwise does not.
    if (perStop && withoutPerStop <= most)
        s += Text::tr("; without --per-stop it needs %1 and converts").arg(withoutPerStop);
    return s;
}
QString NotInYen(const QString& fare, const QString& currency) {
    return Text::tr("the fare %1 is in %2; the board shows yen only (JPY)").arg(fare, currency);
}
QString NoSuchFareChosen(const QString& fare) {
    return Text::tr("--fare-id %1: fare_attributes.txt has no such fare").arg(fare);
}
QString SeveralFares(const QString& from, const QString& to, const QString& found, int pairs) {
    QString s = Text::tr("several fares apply from %1 to %2: %3; the lowest is used").arg(from, to, found);
    // The count includes the pair already named, hence the subtraction: 4 pairs give "3 more", and
    // 1 adds nothing.
    if (pairs > 1) s += Text::tr(" (and so for %1 more pairs of stops)").arg(pairs - 1);
    return s + Text::tr("; --fare-id ID[,ID...] uses only the fares named");
}
QString RouteHasNoRule(const QString& route) {
    return Text::tr("the route %1 has no rule in fare_rules.txt; every cell shows 0").arg(route);
}
// Names the stops that do have a zone, as one span, so it suits only zoned stops that lie next to
// each other. StopsNotZoned names those without one instead.
QString OnlySomeStopsZoned(const QString& first, const QString& last) {
    return Text::tr("only stops %1…%2 lie in a zone that has a rule; the fares of the others show 0")
        .arg(first, last);
}
QString StopsNotZoned(const QString& stops, int more) {
    QString s = Text::tr("the stops %1").arg(stops);
    // Counts only the stops not listed, so unlike the pairs in SeveralFares it is shown without
    // subtracting one.
    if (more > 0) s += Text::tr(" and %1 more").arg(more);
    return s + Text::tr(" lie in no zone that has a rule; their fares show 0");
}
QString NoFareForPairs(const QString& from, const QString& to, int fromRow, int toRow, int pairs) {
    QString s = Text::tr("no fare from %1 to %2 (rows %3 and %4)").arg(from, to).arg(fromRow).arg(toRow);
    // The named pair is part of the count: 3 pairs give "nor for 2 more pairs of stops".
    if (pairs > 1) s += Text::tr(" nor for %1 more pairs of stops").arg(pairs - 1);
    return s + Text::tr("; those cells show 0");
}
QString NoDepartureForTimeframes(const QString& trip) {
    return Text::tr("the trip %1 has no time at its first stop, so its fares of certain hours (timeframes.txt) "
                    "are not used").arg(trip);
}
// Milder than NoDepartureForTimeframes: without days the time of day can still be matched, without
// a departure time nothing can.
QString TripDaysNotKnown(const QString& trip) {
    return Text::tr("the days the trip %1 runs are not in calendar.txt or calendar_dates.txt; its fares of "
                    "certain hours are matched by the time of day alone").arg(trip);
}
QString TimeframesDifferByDay(const QString& trip, const QString& time, int days, int of, const QString& date) {
    return Text::tr("the trip %1 leaves at %2, which lies in other timeframes on some of its days; the fares "
                    "are those of %3 of its first %4 days (as on %5)")
        .arg(trip, time)
        .arg(days)
        .arg(of)
        .arg(date);
}
QString RunsIntoOtherTimeframes(const QString& trip, const QString& departure, const QString& stop,
                                const QString& time) {
    return Text::tr("the trip %1 leaves at %2 and reaches %3 at %4 in other timeframes; a board shows one "
                    "fare a stop, so the fares are those of its departure to the last stop")
        .arg(trip, departure, stop, time);
}
QString NameNotCp932(const QString& stop, const QString& character) {
    return Text::tr("the name of the stop %1 holds %2, which code page 932 cannot store")
        .arg(stop, character);
}
QString NameTooLong(const QString& stop) {
    return Text::tr("the name of the stop %1 is too long").arg(stop);
}
// The character is inserted as it comes, so the caller has to pass a visible form of it.
QString NameHasControl(const QString& stop, const QString& character) {
    return Text::tr("the name of the stop %1 holds the control character %2, which a fare data file "
                    "cannot hold")
        .arg(stop, character);
}
QString ReadingNotCp932(const QString& reading, const QString& stop, const QString& character) {
    return Text::tr("the reading 「%1」 of the stop %2 holds %3, which code page 932 cannot store")
        .arg(reading, stop, character);
}
QString ReadingHasControl(const QString& stop, const QString& character) {
    return Text::tr("the reading of the stop %1 holds the control character %2").arg(stop, character);
}
QString Announcement(int line, const QString& why) {
    return Text::tr("announcement %1: %2").arg(line).arg(why);
}
QString Refused() {
    return Text::tr("the trip was refused; nothing is written");
}
QString RouteNumberNotDigits(const QString& number) {
    return Text::tr("the route number \"%1\" is not 1 to 5 digits").arg(number);
}
QString FolderCannotBeMade(const QString& folder) {
    return Text::tr("%1: the folder cannot be made").arg(folder);
}
// Promises a repair when the route is next opened, so this text holds only as long as opening a
// route does that.
QString NotPutBack() {
    return Text::tr("the file already replaced could not be put back; the next program to open the route "
                    "makes both files new or both old again");
}

} // namespace GtfsText
