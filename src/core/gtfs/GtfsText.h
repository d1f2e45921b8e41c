/*
 * Declares functions that each build one message and return it as a finished QString, already in
 * the language in force at the time of the call; a text that is kept does not change with a later
 * translator. They report and decide nothing: the caller has made the checks and passes the
 * results as values and flags. Parameters named why, problem, first or without take text that is
 * already worded, often the result of another function here, so messages nest from the detail
 * outwards.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// Every text the feed reader and the trip conversion say, as plain English source
// strings in one place.
namespace GtfsText {

// Reading the files
QString NotAFeed(const QString& why);
QString CannotOpen(const QString& why);
QString RequiredFileMissing();
QString ColumnMissing(const QString& column);
QString RecordTooLong(size_t limit);
QString EntryTooLarge(int64_t size, int64_t limit);
QString EntryInflatesPast(int64_t limit);
QString SeveralFeeds(const QStringList& folders);
QString Cancelled();
QString MoreMessages(int count);
// The two counts are not compared here; `used` has to say what the caller did with the record.
QString FieldCount(int have, int want, bool used);
QString RecordNotUsed(const QString& file, int64_t line);
QString NotUtf8(const QString& file, bool looksShiftJis, bool leftOut);
QString NotWholeNumber(const QString& value, int lowest, int highest);
QString NotAPrice(const QString& value);
QString EmptyValue();
// `what` is the untranslated English word: "stop", "route", "trip" or "fare".
QString AppearsAgain(const QString& what, const QString& id);
QString TooManyZones();

// Optional files not used
QString OptionalFileNotUsed(const QString& why, const QString& header, const QString& without);
QString WithoutFares();
QString WithoutReadings();
QString WithoutFaresV2();
QString V2NotInYen(const QString& product, const QString& currency);
QString V2NoSuch(const QString& file, const QString& id);
QString WithoutTimeframes();
QString WithoutCalendar();
QString NotATimeOfDay(const QString& value);
QString NotADate(const QString& value);
QString NoSuchTimeframe(const QString& group);
QString RulesWithoutAttributes();
QString NeitherTranslationForm();
QString ContainsIdNotUsed(int count);

// References the feed lacks
QString NoSuchRouteForTrip(const QString& route);
QString NoSuchTripForRow(const QString& trip);
QString NoSuchStop(const QString& stop);
// Begins with "; ", to be joined to the text that gives the cause.
QString TripCannotBeConverted(const QString& trip);
QString NoSuchFare(const QString& fare);
QString NoSuchRouteForRule(const QString& route);
QString SequenceTwice(const QString& trip, int sequence, int64_t firstLine, int64_t secondLine);
QString NoTripRecords();
QString EveryTripLeftOut(int64_t records, const QString& first);

// Converting a trip
QString NoSuchTrip(const QString& trip);
QString TripLeftOut(const QString& trip, const QString& why);
QString TripProblem(const QString& trip, const QString& problem);
// With `atLeast` the counting stopped early and `count` is ignored.
QString TooManyStops(const QString& trip, int64_t count, int most, bool atLeast = false);
QString TooFewStops(const QString& trip, int count);
QString NoBoarding(const QString& trip);
// `withoutPerStop` matters only when `perStop` is true.
QString TooManyTickets(const QString& trip, int count, int most, bool perStop, int withoutPerStop);
QString NotInYen(const QString& fare, const QString& currency);
QString NoSuchFareChosen(const QString& fare);
// `pairs` counts all pairs concerned, the named one included, so it is at least 1.
QString SeveralFares(const QString& from, const QString& to, const QString& found, int pairs);
QString RouteHasNoRule(const QString& route);
QString OnlySomeStopsZoned(const QString& first, const QString& last);
// `more` counts the stops beyond those in `stops`; 0 when all are listed.
QString StopsNotZoned(const QString& stops, int more);
QString NoFareForPairs(const QString& from, const QString& to, int fromRow, int toRow, int pairs);
QString NoDepartureForTimeframes(const QString& trip);
QString TripDaysNotKnown(const QString& trip);
QString TimeframesDifferByDay(const QString& trip, const QString& time, int days, int of, const QString& date);
QString RunsIntoOtherTimeframes(const QString& trip, const QString& departure, const QString& stop,
                                const QString& time);
QString NameNotCp932(const QString& stop, const QString& character);
QString NameTooLong(const QString& stop);
QString NameHasControl(const QString& stop, const QString& character);
QString ReadingNotCp932(const QString& reading, const QString& stop, const QString& character);
QString ReadingHasControl(const QString& stop, const QString& character);
QString Announcement(int line, const QString& why);
QString Refused();
QString RouteNumberNotDigits(const QString& number);
QString FolderCannotBeMade(const QString& folder);
QString NotPutBack();

} // namespace GtfsText
