/*
 * Lets the user open a GTFS-JP feed, choose one trip and turn it into a RouteDocument. openFeed()
 * reads the feed on a detached thread that shares a Job with the dialog; a timer on the window's
 * thread polls that job and hands its results to finishLoad(), which fills the trip table. The
 * table shows the trips through a sorting and filtering proxy, and a change of the current row
 * makes showTrip() refresh the preview, the route number and the fare choices. The OK button runs
 * convert(), which leaves its result in doc_ and warnings_. feed_ is empty while a feed loads, so
 * showTrip() and convert() check it first.
 */
#include "ui/editor/GtfsImportDialog.h"

#include "core/gtfs/GtfsRoute.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProgressBar>
#include <QTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <atomic>
#include <thread>

namespace {

// These are the table's column numbers, and TripColumns, being last, is their count, 7. The names
// in headerData() must keep the same order.
enum TripColumn { RouteCol, TripCol, HeadsignCol, DepartureCol, FirstCol, LastCol, CountCol, TripColumns };

// A route number the feed gives: route_short_name when it is 1 to 5 digits.
QString numberFromFeed(const QString& shortName) {
    // NFKC turns full-width digits into ASCII ones, and toInt() drops leading zeros: "０１２" becomes
    // "12". A name such as "12A" fails the pattern and gives an empty string.
    const QString n = shortName.normalized(QString::NormalizationForm_KC).trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    return digits.match(n).hasMatch() ? QString::number(n.toInt()) : QString();
}

// Shows at most max messages, one to a line, then a line with the number left out: 15 messages
// with max 12 give 12 lines and "ほか 3 件".
QString joined(const GtfsMessages& messages, int max = 12) {
    QStringList lines;
    for (size_t i = 0; i < messages.size() && static_cast<int>(i) < max; ++i)
        lines << messages[i].toString();
    if (static_cast<int>(messages.size()) > max)
        lines << QStringLiteral("ほか %1 件").arg(messages.size() - static_cast<size_t>(max));
    return lines.join(u'\n');
}

} // namespace

// The trips of a feed as the list shows them, straight from the vector the worker made:
// a feed of a hundred thousand trips is listed without an item for each cell.
class GtfsTripTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    void reset(std::vector<GtfsTripInfo> trips) {
        // The vector may change only between these two calls: they tell the proxy and the view to
        // forget their old rows, which would otherwise point into trips that are gone.
        beginResetModel();
        trips_ = std::move(trips);
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(trips_.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : TripColumns;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        const GtfsTripInfo& t = trips_[static_cast<size_t>(index.row())];
        // The trip ID is given under this role so that selectTrip() and currentTripId() can get it
        // through the proxy, whatever the sort order.
        if (role == Qt::UserRole) return t.tripId;
        if (role == Qt::TextAlignmentRole && index.column() == CountCol)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        if (role != Qt::DisplayRole) return {};
        switch (index.column()) {
        case RouteCol:
            return t.routeName.isEmpty() ? t.routeId : t.routeName;
        case TripCol:
            return t.tripId;
        case HeadsignCol:
            return t.headsign;
        case DepartureCol:
            return t.firstDeparture.left(5);
        case FirstCol:
            return t.firstStopName;
        case LastCol:
            return t.lastStopName;
        case CountCol:
            // Returned as a number, not as text, so that the proxy sorts 9 before 10.
            return t.stopCount;
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        static const char* const names[] = {"路線", "便", "行き先", "発車", "始発", "終点", "停留所数"};
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= TripColumns)
            return QAbstractTableModel::headerData(section, orientation, role);
        return QString::fromUtf8(names[section]);
    }

private:
    std::vector<GtfsTripInfo> trips_;
};

// A reading on the worker thread. The thread holds the job too, so a cancelled job
// finishes on its own while the window goes on.
struct GtfsImportDialog::Job {
    // The window sets cancel and the worker reads it; done, read and total go the other way. A
    // total of -1 means that no progress has been reported yet. result and trips are plain fields
    // that belong to the worker until done is true, so the window must not read them before that.
    std::atomic<bool> cancel{false}, done{false};
    std::atomic<int64_t> read{0}, total{-1};
    GtfsFeed::OpenResult result;
    std::vector<GtfsTripInfo> trips;
};

GtfsImportDialog::GtfsImportDialog(FeedPicker pick, QWidget* parent)
    : QDialog(parent), pick_(std::move(pick)),
      feedLabel_(new QLabel(QStringLiteral("フィードを選んでください"))), search_(new QLineEdit),
      tripModel_(new GtfsTripTableModel(this)), filter_(new QSortFilterProxyModel(this)),
      trips_(new QTableView), preview_(new QTreeWidget), summary_(new QLabel),
      perStop_(new QCheckBox(QStringLiteral("停留所ごとに整理券を発行する"))), number_(new QLineEdit),
      message_(new QLabel), fares_(new QListWidget),
      faresLabel_(new QLabel(QStringLiteral("この便には、同じ区間に複数の運賃があります。使う運賃の種類に"
                                            "チェックを付けてください（付けなければ、最も安い運賃）:"))),
      progress_(new QProgressBar), cancel_(new QPushButton(QStringLiteral("中止"))), poll_(new QTimer(this)) {
    setWindowTitle(QStringLiteral("GTFS-JP から読み込む"));
    resize(1100, 640);
    auto* folderButton = new QPushButton(QStringLiteral("フォルダーを選ぶ…"));
    auto* zipButton = new QPushButton(QStringLiteral("ZIPを選ぶ…"));
    connect(folderButton, &QPushButton::clicked, this, [this] {
        // The second argument asks for a folder (false) or a ZIP (true). An empty answer means
        // nothing was chosen, and the feed already open stays.
        const QString p = pick_(this, false);
        if (!p.isEmpty()) openFeed(p);
    });
    connect(zipButton, &QPushButton::clicked, this, [this] {
        const QString p = pick_(this, true);
        if (!p.isEmpty()) openFeed(p);
    });
    auto* top = new QHBoxLayout;
    top->addWidget(folderButton);
    top->addWidget(zipButton);
    top->addWidget(feedLabel_, 1);
    progress_->setObjectName(QStringLiteral("loadProgress"));
    progress_->setMaximumWidth(240);
    progress_->setFormat(QStringLiteral("%p%"));
    progress_->hide();
    cancel_->setObjectName(QStringLiteral("cancelLoad"));
    cancel_->hide();
    connect(cancel_, &QPushButton::clicked, this, &GtfsImportDialog::cancelLoad);
    top->addWidget(progress_);
    top->addWidget(cancel_);
    poll_->setInterval(30);
    connect(poll_, &QTimer::timeout, this, &GtfsImportDialog::poll);

    filter_->setSourceModel(tripModel_);
    // Column -1 makes the search match the text of any column.
    filter_->setFilterKeyColumn(-1);
    filter_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    search_->setPlaceholderText(QStringLiteral("路線名・便・行き先・始発・終点で絞り込む"));
    search_->setClearButtonEnabled(true);
    connect(search_, &QLineEdit::textChanged, this, &GtfsImportDialog::setSearch);
    trips_->setModel(filter_);
    trips_->setSelectionBehavior(QAbstractItemView::SelectRows);
    trips_->setSelectionMode(QAbstractItemView::SingleSelection);
    trips_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    trips_->setSortingEnabled(true);
    trips_->sortByColumn(RouteCol, Qt::AscendingOrder);
    trips_->verticalHeader()->hide();
    trips_->verticalHeader()->setDefaultSectionSize(22);
    trips_->horizontalHeader()->setStretchLastSection(false);
    // The stop count stays in sight; the names share what is left.
    trips_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    trips_->setColumnWidth(RouteCol, 150);
    trips_->setColumnWidth(TripCol, 64);
    trips_->setColumnWidth(HeadsignCol, 90);
    trips_->setColumnWidth(DepartureCol, 48);
    trips_->setColumnWidth(FirstCol, 105);
    trips_->setColumnWidth(LastCol, 105);
    trips_->setColumnWidth(CountCol, 64);
    trips_->setAlternatingRowColors(true);
    trips_->setWordWrap(false);
    // This has to come after setModel(), which gives the view a new selection model; a connection
    // made earlier would be to the old one.
    connect(trips_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &GtfsImportDialog::showTrip);

    preview_->setHeaderLabels(
        {QStringLiteral("順"), QStringLiteral("停留所"), QStringLiteral("読み"), QStringLiteral("乗車")});
    preview_->setRootIsDecorated(false);
    preview_->setAlternatingRowColors(true);
    preview_->setColumnWidth(0, 40);
    preview_->setColumnWidth(1, 150);
    preview_->setColumnWidth(2, 140);

    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(search_);
    leftLayout->addWidget(trips_, 1);
    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(summary_);
    rightLayout->addWidget(preview_, 1);
    faresLabel_->setWordWrap(true);
    fares_->setObjectName(QStringLiteral("fareClasses"));
    fares_->setMaximumHeight(110);
    rightLayout->addWidget(faresLabel_);
    rightLayout->addWidget(fares_);
    faresLabel_->hide();
    fares_->hide();
    auto* split = new QSplitter;
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setSizes({680, 400});

    // The validator limits only what is typed. Text set by showTrip() bypasses it, but
    // numberFromFeed() has already held that to the same digits.
    number_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,5}")), number_));
    number_->setObjectName(QStringLiteral("routeNumber"));
    number_->setMaximumWidth(90);
    number_->setPlaceholderText(QStringLiteral("例: 12"));
    // The feed's route number fills the field until the user types one.
    connect(number_, &QLineEdit::textEdited, this, [this] { numberTyped_ = true; });
    auto* options = new QHBoxLayout;
    options->addWidget(new QLabel(QStringLiteral("系統番号:")));
    options->addWidget(number_);
    options->addSpacing(16);
    options->addWidget(perStop_);
    options->addStretch(1);
    message_->setWordWrap(true);
    message_->setStyleSheet(QStringLiteral("color: #a00000"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("読み込む"));
    // The dialog is accepted only when convert() succeeds, so an accepted dialog has its document
    // ready. On failure it stays open with the reason shown.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (convert()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        cancelLoad();
        reject();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(split, 1);
    layout->addLayout(options);
    layout->addWidget(message_);
    layout->addWidget(buttons);
}

// Does not wait for the worker: the thread keeps its own reference to the Job and uses nothing of
// the dialog, so it can finish after the dialog is gone.
GtfsImportDialog::~GtfsImportDialog() {
    stopJob();
}

// Sets the error and the visible message together; an empty text clears both. finishLoad() also
// uses it to show plain notes and then empties error_ again.
void GtfsImportDialog::fail(const QString& text) {
    error_ = text;
    message_->setText(text);
}

// Asks the worker to stop, lets go of the job and puts the widgets back to their idle state. The
// flag must be set before the pointer is dropped, as the dialog cannot reach the job afterwards.
// With no job, only the widgets are reset.
void GtfsImportDialog::stopJob() {
    if (job_) job_->cancel = true;
    job_.reset();
    poll_->stop();
    progress_->hide();
    cancel_->hide();
    if (auto* ok = findChild<QDialogButtonBox*>()) ok->button(QDialogButtonBox::Ok)->setEnabled(true);
}

void GtfsImportDialog::openFeed(const QString& path) {
    stopJob();
    tripModel_->reset({});
    // The model reset above drops the selection without a currentRowChanged signal, so showTrip()
    // does not run and the preview, summary and fares have to be cleared here.
    preview_->clear();
    summary_->clear();
    if (!numberTyped_) number_->clear();
    fares_->clear();
    fares_->hide();
    faresLabel_->hide();
    feed_.reset();
    loadingPath_ = path;
    feedLabel_->setText(QStringLiteral("読み込み中: %1").arg(QDir::toNativeSeparators(path)));
    fail(QString());
    auto job = std::make_shared<Job>();
    job_ = job;
    // The thread captures the job and the path but not this, since the dialog may be destroyed
    // while it runs. For the same reason it touches no widget and reports only through the job.
    std::thread([job, path] {
        GtfsFeed::Options options;
        options.progress = [&job](int64_t done, int64_t total) {
            job->read = done;
            job->total = total;
            return !job->cancel.load();
        };
        GtfsFeed::OpenResult r = GtfsFeed::Open(path, options);
        // The trips are listed here, on the worker, so that a large feed does not freeze the
        // window. It must happen before r is moved into the job on the next line.
        if (r.ok() && !job->cancel) job->trips = r.feed->Trips();
        if (!job->cancel) job->result = std::move(r);
        // Set last: once poll() sees done, the result and trips written before it are complete and
        // visible to the window's thread.
        job->done = true;
    }).detach();
    progress_->setRange(0, 1000);
    progress_->setValue(0);
    progress_->show();
    cancel_->show();
    if (auto* ok = findChild<QDialogButtonBox*>()) ok->button(QDialogButtonBox::Ok)->setEnabled(false);
    poll_->start();
}

// Returns at once when nothing is loading, so the dialog's Cancel button can call it each time.
// After a cancelled load no feed is open, because openFeed() has already dropped the old one, and
// feedLoaded is not emitted.
void GtfsImportDialog::cancelLoad() {
    if (!job_) return;
    stopJob();
    feedLabel_->setText(QDir::toNativeSeparators(loadingPath_));
    fail(QStringLiteral("読み込みを中止しました。"));
}

void GtfsImportDialog::poll() {
    if (!job_) return;
    const int64_t total = job_->total, read = job_->read;
    // The bar runs from 0 to 1000: 250 read of 2000 gives 125. It stays where it is until the
    // total is known, which also avoids dividing by zero.
    if (total > 0) progress_->setValue(static_cast<int>(std::min<int64_t>(1000, read * 1000 / total)));
    if (!job_->done) return;
    // The results are moved out before stopJob() lets go of the job that holds them.
    GtfsFeed::OpenResult r = std::move(job_->result);
    std::vector<GtfsTripInfo> trips = std::move(job_->trips);
    stopJob();
    finishLoad(std::move(r), std::move(trips));
}

void GtfsImportDialog::finishLoad(GtfsFeed::OpenResult r, std::vector<GtfsTripInfo> trips) {
    const QString path = loadingPath_;
    feedLabel_->setText(QDir::toNativeSeparators(path));
    if (!r.ok()) {
        feed_.reset();
        fail(QStringLiteral("フィードを読めません。\n") + joined(r.errors));
        emit feedLoaded(false);
        return;
    }
    // feed_ has to be set before a row is selected below, because the selection runs showTrip(),
    // which shows nothing without a feed.
    feed_ = std::move(r.feed);
    tripModel_->reset(std::move(trips));

    QString note = r.warnings.empty() ? QString() : QStringLiteral("注意:\n") + joined(r.warnings, 4);
    if (const QString why = feed_->NoTripsReason(); !why.isEmpty())
        note = QStringLiteral("このフィードには読み込める便がありません。\n") + why + QLatin1Char('\n') + note;
    fail(note);
    // The text just shown is a note, not a failure, so error_ is emptied while the label keeps it.
    error_.clear();
    // The search text survives a change of feed, so the proxy may show no row even when the feed
    // has trips.
    if (filter_->rowCount() > 0) trips_->selectRow(0);
    emit feedLoaded(true);
}

void GtfsImportDialog::setSearch(const QString& text) {
    // Setting the text emits textChanged, which calls this method again; the comparison ends that
    // after one round when the call came from code and not from the field.
    if (search_->text() != text) search_->setText(text);
    filter_->setFilterFixedString(text);
    // When the search hides the selected trip, the first one still visible takes its place.
    if (filter_->rowCount() > 0 && !trips_->selectionModel()->hasSelection()) trips_->selectRow(0);
}

int GtfsImportDialog::visibleTrips() const {
    return filter_->rowCount();
}

// Looks only through the rows the search lets pass, so a trip that is filtered out is not found
// and gives false.
bool GtfsImportDialog::selectTrip(const QString& tripId) {
    for (int r = 0; r < filter_->rowCount(); ++r)
        if (filter_->index(r, TripCol).data(Qt::UserRole).toString() == tripId) {
            trips_->selectRow(r);
            trips_->scrollTo(filter_->index(r, 0));
            return true;
        }
    return false;
}

void GtfsImportDialog::setPerStop(bool on) {
    perStop_->setChecked(on);
}

QString GtfsImportDialog::currentTripId() const {
    // The view's indexes belong to the proxy, so the row is looked up in filter_ and not in the
    // model's own vector.
    const QModelIndex cur = trips_->selectionModel()->currentIndex();
    return cur.isValid() ? filter_->index(cur.row(), TripCol).data(Qt::UserRole).toString() : QString();
}

void GtfsImportDialog::showTrip() {
    preview_->clear();
    const QString id = currentTripId();
    if (!feed_ || id.isEmpty()) {
        summary_->clear();
        return;
    }
    const std::optional<GtfsTripInfo> info = feed_->Trip(id);
    // setText() does not emit textEdited, so numberTyped_ stays false and the next trip can
    // replace the number. A route name that is not 1 to 5 digits empties the field.
    if (info && !numberTyped_) number_->setText(numberFromFeed(info->routeShortName));
    fares_->clear();
    fares_->hide();
    faresLabel_->hide();
    // A trip with more stops than a fare file holds gets no preview and no fare choices, only the
    // summary with the reason.
    const bool fits = info && info->stopCount <= FareFile::MaxRecords;
    const std::vector<GtfsTripStop> stops = fits ? feed_->TripStops(id) : std::vector<GtfsTripStop>();
    if (fits) {
        const GtfsTripFares tf = feed_->TripFares(id);
        // The choice is offered only when some pair of stops has several fares. All boxes start
        // unchecked, and convert() then passes no fare IDs.
        if (tf.severalPairs > 0) {
            for (const GtfsFareClass& c : tf.classes) {
                auto* item = new QListWidgetItem(QStringLiteral("%1　%2円").arg(c.fareId).arg(c.price), fares_);
                // The ID is kept apart from the label, which also contains the price, so that
                // convert() can read it back unchanged.
                item->setData(Qt::UserRole, c.fareId);
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
            fares_->show();
            faresLabel_->show();
        }
    }
    for (const GtfsTripStop& s : stops) {
        auto* item = new QTreeWidgetItem({QString::number(s.sequence), s.stopName, s.reading,
                                          s.pickupType == 1 ? QStringLiteral("降車のみ") : QString()});
        preview_->addTopLevelItem(item);
    }
    QString text = info ? QStringLiteral("%1　%2 → %3（%4停留所）")
                              .arg(info->routeName, info->firstStopName, info->lastStopName)
                              .arg(info->stopCount)
                        : QString();
    if (info && !fits)
        text += QStringLiteral("\n運賃データは %1 停留所までです。この便は読み込めません。")
                    .arg(FareFile::MaxRecords);
    summary_->setText(text);
}

// Builds the document from the current trip. doc_ and warnings_ are replaced only after the
// conversion has succeeded, so a failed attempt leaves the earlier ones as they were.
bool GtfsImportDialog::convert() {
    const QString id = currentTripId();
    if (!feed_ || id.isEmpty()) {
        fail(QStringLiteral("便を選んでください。"));
        return false;
    }
    GtfsRoute::Options options;
    options.perStop = perStop_->isChecked();
    for (int i = 0; i < fares_->count(); ++i)
        if (fares_->item(i)->checkState() == Qt::Checked)
            options.fareIds << fares_->item(i)->data(Qt::UserRole).toString();
    const GtfsRoute::Result r = GtfsRoute::Convert(*feed_, id, options);
    if (!r.ok()) {
        fail(QStringLiteral("この便は読み込めません。\n") + joined(r.errors));
        return false;
    }
    RouteDocument doc;
    for (size_t i = 0; i < r.rows.size(); ++i) {
        const StopRecord& row = r.rows[i];
        EditorStop s;
        s.name = row.StopName;
        // There may be fewer readings than rows; a stop without one keeps its default reading.
        if (i < r.readings.size()) s.reading = r.readings[i];
        s.ticketNo = row.TicketNo;
        s.cols = row.Cols;
        doc.stops.push_back(std::move(s));
    }
    doc.SetProfile(r.profile);
    for (const TapeRecord& a : r.announcements) {
        EditorTapeLine line;
        line.record = a;
        doc.tape.push_back(std::move(line));
    }
    doc_ = std::move(doc);
    warnings_.clear();
    for (const GtfsMessage& w : r.warnings)
        warnings_ << w.toString();
    error_.clear();
    return true;
}

QString GtfsImportDialog::routeNumber() const {
    if (number_->text().isEmpty()) return QString();
    // Going through a number drops leading zeros, so a typed "00012" is passed on as "12".
    return RouteNumberOfBaseName(QString::number(number_->text().toInt()));
}
