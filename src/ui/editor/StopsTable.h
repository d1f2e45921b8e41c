#pragma once

#include <QRect>
#include <QTableView>
#include <QWidget>
#include <functional>

class StopsTableModel;
class QItemSelectionModel;

// One half of the stops table: a table view that moves the current cell down on Enter,
// starts editing on any key, clears on Delete and hands the cursor to its neighbour at
// its edge.
class StopsGrid : public QTableView {
    Q_OBJECT
public:
    explicit StopsGrid(QWidget* parent = nullptr);
    QTableView* leftNeighbour = nullptr;
    QTableView* rightNeighbour = nullptr;
    int firstColumn = 0, lastColumn = 0;

signals:
    void clearRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
};

// The stops table: the name and ticket columns stay at the left while the fare columns
// scroll beside them.
class StopsTable : public QWidget {
    Q_OBJECT
public:
    explicit StopsTable(StopsTableModel* model, QWidget* parent = nullptr);

    QModelIndex currentIndex() const;
    // The bounding rectangle of the selection (x columns, y rows); the current cell when none.
    QRect selectedArea() const;
    void goTo(int row, int column);
    void selectArea(const QRect& area);
    void setExtraColumnsShown(bool shown);
    bool extraColumnsShown() const { return extraShown_; }
    // The columns of the name in other languages, beside よみ, shown at first. Hidden, copy,
    // paste and clear leave them out: the table is as it was before them.
    void setLanguageColumnsShown(bool shown);
    bool languageColumnsShown() const { return languagesShown_; }
    QTableView* frozenView() const { return left_; }
    QTableView* faresView() const { return right_; }
    QItemSelectionModel* selectionModel() const;

signals:
    void clearRequested();
    void nameTyping(const QString& problem);
    void languageColumnsShownChanged(bool shown);

private:
    StopsTableModel* model_;
    StopsGrid* left_;
    StopsGrid* right_;
    bool extraShown_ = false;
    bool languagesShown_ = true;
    std::function<void()> fitLeft_;
};
