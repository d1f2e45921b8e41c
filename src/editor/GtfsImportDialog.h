#pragma once

#include "editor/RouteDocument.h"
#include "gtfs/GtfsFeed.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;
class QTreeWidget;

// Picks a trip of a GTFS-JP feed (folder or zip) from a searchable list, shows its
// stops and turns it into a route the way faretool gtfs does.
class GtfsImportDialog : public QDialog {
    Q_OBJECT
public:
    using FeedPicker = std::function<QString(QWidget*, bool zip)>;
    explicit GtfsImportDialog(FeedPicker pick, QWidget* parent = nullptr);
    ~GtfsImportDialog() override;

    // Reads the feed and lists its trips; false (and the reason shown) when unreadable.
    bool openFeed(const QString& path);
    void setSearch(const QString& text);
    // Chooses a trip of the list; false when the list (as searched) has no such trip.
    bool selectTrip(const QString& tripId);
    void setPerStop(bool on);
    // Converts the chosen trip; on success document() and routeNumber() hold the route.
    bool convert();

    const RouteDocument& document() const { return doc_; }
    QString routeNumber() const;
    QStringList warnings() const { return warnings_; }
    QString lastError() const { return error_; }
    QTableView* tripView() const { return trips_; }
    QTreeWidget* stopsPreview() const { return preview_; }
    int visibleTrips() const;

private:
    void showTrip();
    QString currentTripId() const;
    void fail(const QString& text);

    FeedPicker pick_;
    std::unique_ptr<GtfsFeed> feed_;
    QLabel* feedLabel_;
    QLineEdit* search_;
    QStandardItemModel* tripModel_;
    QSortFilterProxyModel* filter_;
    QTableView* trips_;
    QTreeWidget* preview_;
    QLabel* summary_;
    QCheckBox* perStop_;
    QLineEdit* number_;
    QLabel* message_;
    RouteDocument doc_;
    QStringList warnings_;
    QString error_;
};
