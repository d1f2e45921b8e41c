/*
 * Shows one model in two table views side by side, each hiding the columns the other shows, so
 * that the left part stays put while the right scrolls. They share one selection model, which
 * makes current cell and selection common to both, and their vertical scroll bars drive each
 * other. StopsGrid handles the keys and passes the cursor across the border; StopsTable sets up
 * the pair, decides which columns are visible and offers the selection as rectangles of model
 * columns and rows.
 */
#include "ui/editor/StopsTable.h"

#include "core/editor/RouteDocument.h"
#include "core/editor/StopsTableModel.h"
#include "ui/editor/NameDelegate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

using Doc = RouteDocument;

StopsGrid::StopsGrid(QWidget* parent) : QTableView(parent) {
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setTabKeyNavigation(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setHighlightSections(true);
    // Kept on in both halves so that their viewports are equally high and the rows stay level down
    // to the end.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void StopsGrid::keyPressEvent(QKeyEvent* event) {
    const QModelIndex cur = currentIndex();
    // While a cell is being edited these keys belong to the editor, so they are left to the base
    // class.
    if (state() != EditingState && cur.isValid()) {
        if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
            emit clearRequested();
            return;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // On the last row the cursor stays: with 10 rows, row 9 gives min(10, 9) = 9.
            const int row = std::min(cur.row() + 1, model()->rowCount() - 1);
            setCurrentIndex(model()->index(row, cur.column()));
            return;
        }
        // Shift and Ctrl are looked at for Tab only. Shift+Tab arrives as Key_Backtab and counts
        // as a move to the left.
        const bool plain = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
        const bool toRight = event->key() == Qt::Key_Right || (event->key() == Qt::Key_Tab && plain);
        const bool toLeft = event->key() == Qt::Key_Left || event->key() == Qt::Key_Backtab;
        if (toRight && cur.column() == lastColumn && rightNeighbour) {
            rightNeighbour->setFocus();
            // The neighbour shows the same model, so the next model column is its first one, and
            // the row carries over unchanged.
            rightNeighbour->setCurrentIndex(model()->index(cur.row(), lastColumn + 1));
            return;
        }
        if (toLeft && cur.column() == firstColumn && leftNeighbour) {
            leftNeighbour->setFocus();
            leftNeighbour->setCurrentIndex(model()->index(cur.row(), firstColumn - 1));
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

// Qt's delegate reports Enter with SubmitModelCache. The base class gets NoHint in its place, and
// the move down is made here; other hints, such as Tab's next cell, pass unchanged.
void StopsGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Enter ends the edit and goes down a row, as a spreadsheet does.
    QTableView::closeEditor(
        editor, hint == QAbstractItemDelegate::SubmitModelCache ? QAbstractItemDelegate::NoHint : hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache) {
        const QModelIndex cur = currentIndex();
        if (cur.isValid() && cur.row() + 1 < model()->rowCount())
            setCurrentIndex(model()->index(cur.row() + 1, cur.column()));
    }
}

StopsTable::StopsTable(StopsTableModel* model, QWidget* parent)
    : QWidget(parent), model_(model), left_(new StopsGrid(this)), right_(new StopsGrid(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (StopsGrid* v : {left_, right_}) {
        v->setModel(model);
        connect(v, &StopsGrid::clearRequested, this, &StopsTable::clearRequested);
    }
    // Must come after setModel, which gives a view a selection model of its own and would undo the
    // sharing.
    right_->setSelectionModel(left_->selectionModel());
    auto* names = new NameDelegate(left_);
    left_->setItemDelegateForColumn(Doc::NameColumn, names);
    connect(names, &NameDelegate::typing, this, &StopsTable::nameTyping);
    left_->firstColumn = Doc::NameColumn;
    left_->lastColumn = Doc::TicketColumn;
    left_->rightNeighbour = right_;
    right_->firstColumn = Doc::FirstDataColumn;
    right_->lastColumn = Doc::ColumnCount - 1;
    right_->leftNeighbour = left_;
    for (int c = Doc::FirstDataColumn; c < Doc::ColumnCount; ++c)
        left_->setColumnHidden(c, true);
    for (int c = Doc::NameColumn; c <= Doc::TicketColumn; ++c)
        right_->setColumnHidden(c, true);
    right_->verticalHeader()->hide();
    left_->setColumnWidth(Doc::NameColumn, 190);
    left_->setColumnWidth(Doc::ReadingColumn, 150);
    for (int c = Doc::FirstLanguageColumn; c < Doc::TicketColumn; ++c)
        left_->setColumnWidth(c, 130);
    left_->setColumnWidth(Doc::TicketColumn, 56);
    left_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar is there only for its height; this half is made as wide as its columns and has
    // nothing to scroll.
    left_->horizontalScrollBar()->setEnabled(false);
    right_->horizontalHeader()->setDefaultSectionSize(52);
    // Width is row header, both frame edges and the columns on show. Name, reading and ticket
    // start at 190 + 150 + 56 = 396, and each language column shown adds 130.
    auto fitLeft = [this] {
        int w = left_->verticalHeader()->width() + left_->frameWidth() * 2;
        for (int c = Doc::NameColumn; c <= Doc::TicketColumn; ++c)
            if (!left_->isColumnHidden(c)) w += left_->columnWidth(c);
        left_->setFixedWidth(w);
    };
    fitLeft_ = fitLeft;
    connect(left_->horizontalHeader(), &QHeaderView::sectionResized, this, fitLeft);
    connect(left_->verticalHeader(), &QHeaderView::geometriesChanged, this, fitLeft);
    fitLeft();
    layout->addWidget(left_);
    layout->addWidget(right_, 1);
    // The two connections don't chase each other: a scroll bar emits valueChanged only when its
    // value differs, so the echo ends at the bar that started it.
    connect(right_->verticalScrollBar(), &QScrollBar::valueChanged, left_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(left_->verticalScrollBar(), &QScrollBar::valueChanged, right_->verticalScrollBar(),
            &QScrollBar::setValue);
    setExtraColumnsShown(false);
    // A route's ticket count moves the line between fares and the other data columns.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { setExtraColumnsShown(extraShown_); });
    setFocusProxy(left_);
}

QItemSelectionModel* StopsTable::selectionModel() const {
    return left_->selectionModel();
}

QModelIndex StopsTable::currentIndex() const {
    return left_->selectionModel()->currentIndex();
}

// Cells at column 1, row 2 and column 4, row 3 give QRect(1, 2, 4, 2), including cells between
// them that aren't selected. With neither selection nor current cell the result is a null
// rectangle.
QRect StopsTable::selectedArea() const {
    const QModelIndexList sel = selectionModel()->selectedIndexes();
    QRect area;
    for (const QModelIndex& i : sel)
        area |= QRect(i.column(), i.row(), 1, 1);
    if (area.isNull()) {
        const QModelIndex cur = currentIndex();
        if (cur.isValid()) area = QRect(cur.column(), cur.row(), 1, 1);
    }
    return area;
}

// A row outside the table is ignored, but a column is clamped into range. Hidden columns are
// brought out first, since a view can't scroll to a cell it hides.
void StopsTable::goTo(int row, int column) {
    if (row < 0 || row >= model_->rowCount()) return;
    column = std::clamp(column, 0, Doc::ColumnCount - 1);
    if (!extraShown_ && column >= Doc::FirstDataColumn + model_->fareColumns()) setExtraColumnsShown(true);
    if (!languagesShown_ && Doc::IsLanguageColumn(column)) setLanguageColumnsShown(true);
    const QModelIndex idx = model_->index(row, column);
    QTableView* view = column <= Doc::TicketColumn ? static_cast<QTableView*>(left_) : right_;
    view->setFocus();
    view->selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect);
    view->scrollTo(idx);
}

void StopsTable::selectArea(const QRect& area) {
    if (area.isEmpty()) return;
    // QRect's right and bottom are inclusive: QRect(2, 3, 4, 2) selects columns 2 to 5 and rows 3
    // to 4.
    const QItemSelection sel(model_->index(area.top(), area.left()),
                             model_->index(area.bottom(), area.right()));
    selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
    // NoUpdate moves the current cell without disturbing the selection just made.
    selectionModel()->setCurrentIndex(model_->index(area.top(), area.left()), QItemSelectionModel::NoUpdate);
}

// Does its work even when the flag is unchanged, because the number of fare columns may have. With
// 3 fare columns and shown false, only the first three data columns stay visible.
void StopsTable::setExtraColumnsShown(bool shown) {
    extraShown_ = shown;
    for (int c = Doc::FirstDataColumn; c < Doc::ColumnCount; ++c)
        right_->setColumnHidden(c, !shown && c >= Doc::FirstDataColumn + model_->fareColumns());
}

void StopsTable::setLanguageColumnsShown(bool shown) {
    if (shown == languagesShown_) return;
    languagesShown_ = shown;
    for (int c = Doc::FirstLanguageColumn; c < Doc::TicketColumn; ++c)
        left_->setColumnHidden(c, !shown);
    // The left half has a fixed width, so it must be measured again once columns come or go.
    fitLeft_();
    emit languageColumnsShownChanged(shown);
}
