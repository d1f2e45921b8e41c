/*
 * Presents the editor's document as a Qt table without holding a copy of the cells. Reads ask the
 * RouteEditor, and edits go to its SetCellText, whose refusals are passed on through refused().
 * The editor's signals before and after an insertion, removal, move or reset become the begin and
 * end calls that Qt views rely on to keep their indexes right. The one thing cached is first_,
 * which RouteChecks derives from the stops; it is computed anew after each of these changes,
 * because the greying of fare cells depends on it.
 */
#include "core/editor/StopsTableModel.h"

#include "core/editor/RouteChecks.h"
#include "core/editor/RouteEditor.h"

#include <QBrush>
#include <QColor>

using Doc = RouteDocument;

StopsTableModel::StopsTableModel(RouteEditor* editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor) {
    // Filled at once, since a view may ask data() for colours before the editor has sent any
    // signal.
    refreshIssued();
    connect(editor, &RouteEditor::cellsChanged, this, [this](int top, int left, int bottom, int right) {
        // The old value is kept to see whether the edit moved the point from which a ticket counts
        // as issued. Such a move changes the look of cells far outside the edited rectangle.
        const auto before = first_;
        refreshIssued();
        if (before != first_ || (left <= Doc::TicketColumn && right >= Doc::TicketColumn)) {
            // Ticket numbers move the greyed triangle: every fare cell may change its look.
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        } else {
            emit dataChanged(index(top, left), index(bottom, right));
        }
    });
    // Qt wants the last row included, hence the - 1: three stops inserted at row 5 are announced
    // as rows 5 to 7. This signal has to come before the stops change and stopsInserted after, or
    // the views lose count of the rows.
    connect(editor, &RouteEditor::stopsAboutToBeInserted, this,
            [this](int row, int count) { beginInsertRows(QModelIndex(), row, row + count - 1); });
    connect(editor, &RouteEditor::stopsInserted, this, [this] {
        endInsertRows();
        // New stops can shift where a ticket is first issued, so the whole table is repainted and
        // not just the rows that came in.
        refreshIssued();
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
    connect(editor, &RouteEditor::stopsAboutToBeRemoved, this,
            [this](int row, int count) { beginRemoveRows(QModelIndex(), row, row + count - 1); });
    connect(editor, &RouteEditor::stopsRemoved, this, [this] {
        endRemoveRows();
        refreshIssued();
        // With the last stop gone there is no cell left to name, and a range ending at row -1
        // would be invalid.
        if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
    // The destination follows Qt's rule: the row, counted before the move, in front of which the
    // block lands. Rows 2 and 3 moved to just behind row 5 need 6; a destination from 2 to 4 would
    // be no move, and Qt rejects it.
    connect(editor, &RouteEditor::stopsAboutToBeMoved, this, [this](int row, int count, int dest) {
        beginMoveRows(QModelIndex(), row, row + count - 1, QModelIndex(), dest);
    });
    connect(editor, &RouteEditor::stopsMoved, this, [this] {
        endMoveRows();
        refreshIssued();
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
    connect(editor, &RouteEditor::documentAboutToBeReset, this, [this] { beginResetModel(); });
    connect(editor, &RouteEditor::documentReset, this, [this] {
        // Has to come before endResetModel(), which makes the views read every visible cell again,
        // greying included.
        refreshIssued();
        endResetModel();
    });
}

int StopsTableModel::fareColumns() const {
    return editor_->document().FareColumnCount();
}

void StopsTableModel::refreshIssued() {
    first_ = RouteChecks::FirstRows(editor_->document().stops, editor_->document().FareColumnCount());
}

int StopsTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : editor_->stopCount();
}

int StopsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Doc::ColumnCount;
}

QVariant StopsTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return QVariant();
    const int row = index.row(), col = index.column();
    // Tickets count from 1, so FirstDataColumn itself is ticket 1 and the columns before it give 0
    // or less, which the range test below keeps from being taken for fares.
    const int ticket = col - Doc::FirstDataColumn + 1;
    const bool fare = ticket >= 1 && ticket <= editor_->document().FareColumnCount();
    const bool notIssued = fare && RouteChecks::NotIssued(first_, row, ticket);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return editor_->CellText(row, col);
    case Qt::TextAlignmentRole:
        return Doc::IsTextColumn(col) ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                      : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (notIssued) return QBrush(QColor(0xE4, 0xE4, 0xE4));
        // Data columns behind the fares get a tint of their own, as they hold other numbers than
        // fares.
        if (!fare && col >= Doc::FirstDataColumn) return QBrush(QColor(0xF2, 0xF6, 0xFB));
        return QVariant();
    case Qt::ForegroundRole:
        if (notIssued) return QBrush(QColor(0x90, 0x90, 0x90));
        return QVariant();
    case NotIssuedRole:
        return notIssued;
    case UnwritableRole:
        if (col == Doc::NameColumn) {
            const EditorStop& s = editor_->document().stops[static_cast<size_t>(row)];
            // A stop with keepBytes set gets no marks whatever its name holds. The tooltip further
            // down makes the same test, so that marks and explanation agree.
            if (s.keepBytes) return QVariant();
            QList<int> at;
            for (qsizetype i : RouteChecks::UnwritableCharacters(s.name))
                at << static_cast<int>(i);
            if (!at.isEmpty()) return QVariant::fromValue(at);
        }
        return QVariant();
    case Qt::ToolTipRole:
        if (notIssued)
            return QStringLiteral("整理券%1はまだ発行されていません（この停留所より後で発行）").arg(ticket);
        if (col == Doc::NameColumn) {
            const EditorStop& s = editor_->document().stops[static_cast<size_t>(row)];
            if (s.keepBytes) return QVariant();
            QStringList why;
            for (qsizetype i : RouteChecks::UnwritableCharacters(s.name))
                why << QStringLiteral("%1はコードページ932にない文字です")
                           .arg(RouteChecks::DescribeCharacter(s.name, i));
            if (!why.isEmpty()) return why.join(u'\n');
        }
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant StopsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole) return section + 1;
        return QVariant();
    }
    if (role == Qt::DisplayRole) {
        if (section == Doc::NameColumn) return QStringLiteral("停留所名");
        if (section == Doc::ReadingColumn) return QStringLiteral("よみ");
        if (Doc::IsLanguageColumn(section)) return Doc::LanguageCaption(section);
        if (section == Doc::TicketColumn) return QStringLiteral("整理券");
        return section - Doc::FirstDataColumn + 1;
    }
    if (role == Qt::ToolTipRole) {
        if (section == Doc::TicketColumn) return QStringLiteral("この停留所で発行する整理券の番号");
        if (section == Doc::ReadingColumn)
            return QStringLiteral("停留所名の読み方（ひらがな・カタカナ）。放送を作るときに停留所名の代わりに"
                                  "使います。空なら停留所名を読みます");
        if (Doc::IsLanguageColumn(section))
            return QStringLiteral("%1での停留所名（%2）。モダン表示の運賃表示器が日本語の停留所名と順に表示します")
                .arg(Doc::LanguageCaption(section), Doc::LanguageOf(section));
        // Numbered as in data(). Up to the fare column count the caption speaks of a ticket's
        // fare, with a different wording past Doc::FareColumns; above that count it names a plain
        // data column.
        const int k = section - Doc::FirstDataColumn + 1;
        const int fares = editor_->document().FareColumnCount();
        if (k >= 1 && k <= fares)
            return k <= Doc::FareColumns
                       ? QStringLiteral("整理券%1の運賃（運賃表示器の%1番の欄）").arg(k)
                       : QStringLiteral("整理券%1の運賃（運賃表示器は50番ずつめくって表示します）").arg(k);
        if (k > fares) return QStringLiteral("データ列%1（送りの音の番号などに使う列）").arg(k);
    }
    return QVariant();
}

Qt::ItemFlags StopsTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool StopsTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    QString why;
    // No dataChanged is emitted from here; in this class it comes from the handler of the editor's
    // cellsChanged signal.
    if (!editor_->SetCellText(index.row(), index.column(), value.toString(), &why)) {
        emit refused(why);
        return false;
    }
    return true;
}
