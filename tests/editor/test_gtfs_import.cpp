// The editor's GTFS import: a feed read on a worker thread that can be cancelled, the
// trip list's departure times, the fare-class choice and trips too long for a route.
#include "core/gtfs/GtfsRoute.h"
#include "support/WaitForFeed.h"
#include "ui/editor/GtfsImportDialog.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// A fatal gtest assertion returns only from the function it stands in and needs a void one, so a
// failed open leaves this helper while the calling test runs on. QFile closes as it goes out of
// scope, so the bytes are on disk before a reader opens the file.
void write(const QString& folder, const QString& name, const QByteArray& bytes) {
    QDir().mkpath(folder);
    QFile f(QDir(folder).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Two trips: T1 of three stops with two fare classes, T2 of 400 stops.
QString classesFeed(const QTemporaryDir& dir) {
    QString folder = dir.filePath(QStringLiteral("classes"));
    // S1 and S2 share zone Z1 and S3 lies in Z2, so a ride from S1 to S2 is priced by the Z1 to Z1
    // rule and one from S1 to S3 by the Z1 to Z2 rules.
    QByteArray stops = "stop_id,stop_name,zone_id\nS1,港,Z1\nS2,中町,Z1\nS3,島,Z2\n";
    QByteArray times = "trip_id,stop_id,stop_sequence,departure_time\nT1,S1,1,06:40:00\nT1,S2,2,06:50:00\n"
                       "T1,S3,3,07:30:00\n";
    // The stops repeat S1, S2, S3 while the sequence runs from 1 to 400; i = 399 gives S1 at
    // sequence 400.
    for (int i = 0; i < 400; ++i)
        times += "T2,S" + QByteArray::number(1 + i % 3) + "," + QByteArray::number(i + 1) + ",08:00:00\n";
    write(folder, QStringLiteral("stops.txt"), stops);
    write(folder, QStringLiteral("routes.txt"), "route_id,route_short_name,route_long_name\nR1,,島航路\n");
    write(folder, QStringLiteral("trips.txt"), "route_id,trip_id,trip_headsign\nR1,T1,島\nR1,T2,島\n");
    write(folder, QStringLiteral("stop_times.txt"), times);
    write(folder, QStringLiteral("fare_attributes.txt"), "fare_id,price,currency_type\n1等,3000,JPY\n2等,1500,JPY\n"
                                                         "近距離,300,JPY\n");
    // Both 1等 and 2等 match Z1 to Z2, which makes that fare ambiguous; Z1 to Z1 has 近距離 alone.
    write(folder, QStringLiteral("fare_rules.txt"), "fare_id,route_id,origin_id,destination_id\n1等,R1,Z1,Z2\n"
                                                    "2等,R1,Z1,Z2\n近距離,R1,Z1,Z1\n");
    return folder;
}

// Reads through the view's own model, so row and column count as the list presents them. An index
// outside the model yields an empty string.
QString cell(GtfsImportDialog& d, int row, int column) {
    return d.tripView()->model()->index(row, column).data().toString();
}

TEST(GtfsImport, ListsDeparturesOffersFareClassesAndRefusesLongTrips) {
    // Declared before the dialog, so the folder is removed only after the dialog is destroyed.
    QTemporaryDir dir;
    GtfsImportDialog dialog([](QWidget*, bool) { return QString(); });
    dialog.openFeed(classesFeed(dir));
    // openFeed returns with the reading still under way, so the trips are checked only after the
    // wait.
    EXPECT_TRUE(dialog.loading());
    ASSERT_TRUE(testsupport::WaitForFeed(dialog)) << dialog.lastError().toStdString();
    EXPECT_FALSE(dialog.progressBar()->isVisible());
    ASSERT_EQ(dialog.visibleTrips(), 2);
    EXPECT_EQ(cell(dialog, 0, 2), QStringLiteral("島"));
    EXPECT_EQ(cell(dialog, 0, 3), QStringLiteral("06:40")); // beside the headsign

    ASSERT_TRUE(dialog.selectTrip(QStringLiteral("T1")));
    QListWidget* classes = dialog.fareClasses();
    ASSERT_EQ(classes->count(), 3);
    // isHidden tells whether the list itself was hidden; isVisible would be false for any child of
    // a dialog that is not shown.
    EXPECT_FALSE(classes->isHidden());
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("routeNumber"))->text(), QString()); // no short name
    dialog.findChild<QLineEdit*>(QStringLiteral("routeNumber"))->setText(QStringLiteral("8"));
    ASSERT_TRUE(dialog.convert());
    // Row 2 is S3 and column 1 the fare from S1: 3000 and 1500 both apply, and 1500 is taken.
    EXPECT_EQ(dialog.document().stops[2].cols[1], 1500); // none checked: the lowest
    EXPECT_TRUE(dialog.warnings().join(u'\n').contains(QStringLiteral("several fares apply")));
    // Leaves only 2等 unchecked, so the next conversion finds 3000 alone for S3 and 300 for S2.
    for (int i = 0; i < classes->count(); ++i)
        if (classes->item(i)->data(Qt::UserRole).toString() != QStringLiteral("2等"))
            classes->item(i)->setCheckState(Qt::Checked);
    ASSERT_TRUE(dialog.convert());
    EXPECT_EQ(dialog.document().stops[2].cols[1], 3000);
    EXPECT_EQ(dialog.document().stops[1].cols[1], 300);

    // A trip that is too long can still be selected; the refusal comes from convert.
    ASSERT_TRUE(dialog.selectTrip(QStringLiteral("T2")));
    EXPECT_EQ(dialog.stopsPreview()->topLevelItemCount(), 0); // its rows are not gathered
    EXPECT_FALSE(dialog.convert());
    EXPECT_TRUE(dialog.lastError().contains(QStringLiteral("the trip T2 has 400 stops")))
        << dialog.lastError().toStdString();
}

TEST(GtfsImport, CancellingAReadingAnswersAtOnceAndAnotherCanFollow) {
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big"));
    QByteArray times = "trip_id,stop_id,stop_sequence,departure_time\n";
    // 30 rows for each of 10000 trips: i = 31 gives trip T1, stop S2, sequence 1. The size keeps
    // the worker busy long enough for the cancel to land during the reading.
    for (int i = 0; i < 300000; ++i)
        times += "T" + QByteArray::number(i / 30) + ",S" + QByteArray::number(1 + i % 3) + "," +
                 QByteArray::number(i % 30) + ",08:00:00\n";
    QByteArray trips = "route_id,trip_id\n";
    for (int t = 0; t < 10000; ++t)
        trips += "R1,T" + QByteArray::number(t) + "\n";
    write(big, QStringLiteral("stops.txt"), "stop_id,stop_name\nS1,港\nS2,中町\nS3,島\n");
    write(big, QStringLiteral("routes.txt"), "route_id,route_short_name\nR1,5\n");
    write(big, QStringLiteral("trips.txt"), trips);
    write(big, QStringLiteral("stop_times.txt"), times);

    GtfsImportDialog dialog([](QWidget*, bool) { return QString(); });
    dialog.openFeed(big);
    ASSERT_TRUE(dialog.loading());
    dialog.cancelLoad();
    // Checked with no wait in between: cancelLoad itself must end the loading state.
    EXPECT_FALSE(dialog.loading());
    EXPECT_EQ(dialog.visibleTrips(), 0);
    EXPECT_FALSE(testsupport::WaitForFeed(dialog));

    dialog.openFeed(big);
    ASSERT_TRUE(testsupport::WaitForFeed(dialog)) << dialog.lastError().toStdString();
    // The same dialog reads the same folder again, and the exact count shows that the cancelled
    // reading left no trips behind.
    EXPECT_EQ(dialog.visibleTrips(), 10000);
    ASSERT_TRUE(dialog.selectTrip(QStringLiteral("T7")));
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("routeNumber"))->text(), QStringLiteral("5"));
}

} // namespace
