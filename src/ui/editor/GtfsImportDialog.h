#pragma once

#include "core/editor/RouteDocument.h"
#include "core/gtfs/GtfsFeed.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;
class QSortFilterProxyModel;
class QTableView;
class QTreeWidget;
class GtfsTripTableModel;

// Picks a trip of a GTFS-JP feed (folder or zip) from a searchable list, shows its
// stops and turns it into a route the way faretool gtfs does.
class GtfsImportDialog : public QDialog {
    Q_OBJECT
public:
    using FeedPicker = std::function<QString(QWidget*, bool zip)>;
    explicit GtfsImportDialog(FeedPicker pick, QWidget* parent = nullptr);
    ~GtfsImportDialog() override;

    // Starts reading the feed on a worker thread; the trips are listed when it is read
    // (feedLoaded). A feed being read meanwhile is cancelled.
    void openFeed(const QString& path);
    // Cancels the reading under way; the window answers at once.
    void cancelLoad();
    bool loading() const { return job_ != nullptr; }
    // True when a feed was read and its trips listed.
    bool hasFeed() const { return feed_ != nullptr; }
    QProgressBar* progressBar() const { return progress_; }
    // The fare classes offered for the chosen trip (several fares for one pair); the
    // checked ones are used, none checked: all, the lowest where several apply.
    QListWidget* fareClasses() const { return fares_; }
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

signals:
    void feedLoaded(bool ok);

private:
    struct Job;
    void poll();
    void finishLoad(GtfsFeed::OpenResult r, std::vector<GtfsTripInfo> trips);
    void stopJob();
    void showTrip();
    QString currentTripId() const;
    void fail(const QString& text);

    FeedPicker pick_;
    std::unique_ptr<GtfsFeed> feed_;
    QLabel* feedLabel_;
    QLineEdit* search_;
    GtfsTripTableModel* tripModel_;
    QSortFilterProxyModel* filter_;
    QTableView* trips_;
    QTreeWidget* preview_;
    QLabel* summary_;
    QCheckBox* perStop_;
    QLineEdit* number_;
    QLabel* message_;
    QListWidget* fares_;
    QLabel* faresLabel_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    QTimer* poll_;
    std::shared_ptr<Job> job_;
    QString loadingPath_;
    bool numberTyped_ = false;
    RouteDocument doc_;
    QStringList warnings_;
    QString error_;
};
