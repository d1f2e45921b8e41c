/*
 * Presents the broadcast lines of the editor's document as a table of a text and two flags.
 * Nothing is copied: data reads the live tape, and setData hands edits to the editor. The editor
 * reports a changed tape as a whole, with one signal before and one after, and the line counts at
 * those two moments decide whether views repaint or start again.
 */
#include "editor/TapeTableModel.h"

#include "editor/RouteEditor.h"

#include <QBrush>
#include <QColor>

TapeTableModel::TapeTableModel(RouteEditor* editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor) {
    // Same number of lines: the view keeps its place; otherwise the list starts again.
    connect(editor, &RouteEditor::tapeAboutToBeReset, this, [this] { rowsBefore_ = rowCount(); });
    connect(editor, &RouteEditor::tapeReset, this, [this] {
        if (rowCount() == rowsBefore_) {
            // An empty tape has no cells to repaint, and index(0, 0) would be invalid.
            if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
        } else {
            beginResetModel();
            endResetModel();
        }
    });
    // A new document always resets the views, even when its line count happens to match.
    connect(editor, &RouteEditor::documentAboutToBeReset, this, [this] { beginResetModel(); });
    connect(editor, &RouteEditor::documentReset, this, [this] { endResetModel(); });
}

int TapeTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(editor_->document().tape.size());
}

int TapeTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TapeTableModel::data(const QModelIndex& index, int role) const {
    // The row is checked against the live tape, because a view may still hold an index from before
    // the tape got shorter.
    if (!index.isValid() || index.row() >= rowCount()) return QVariant();
    const EditorTapeLine& line = editor_->document().tape[static_cast<size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case TextColumn:
            return line.record.Text;
        case StepColumn:
            return QString::number(line.record.StepFlag);
        case SoundColumn:
            return QString::number(line.record.SoundFlag);
        }
    }
    if (role == Qt::TextAlignmentRole && index.column() != TextColumn) return QVariant(Qt::AlignCenter);
    // The column is not tested, so the whole line is tinted. Only a flag of exactly 1 counts; 0 or
    // 2 leaves it plain.
    if (role == Qt::BackgroundRole && line.record.StepFlag == 1) return QBrush(QColor(0xEE, 0xF6, 0xE8));
    if (role == Qt::ToolTipRole && index.column() == StepColumn)
        return QStringLiteral("1: 送りで表示も次の停留所へ進む");
    if (role == Qt::ToolTipRole && index.column() == SoundColumn)
        return QStringLiteral("1～3: 放送前のサウンド1～3を鳴らす");
    return QVariant();
}

QVariant TapeTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QVariant();
    if (orientation == Qt::Vertical) return section + 1;
    switch (section) {
    case TextColumn:
        return QStringLiteral("放送文");
    case StepColumn:
        return QStringLiteral("StepFlag");
    case SoundColumn:
        return QStringLiteral("SoundFlag");
    }
    return QVariant();
}

Qt::ItemFlags TapeTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// Text goes to the editor as it is, while a flag is parsed first, so that input that is no number
// never reaches the editor. In both cases a failure emits refused with the reason and returns
// false.
bool TapeTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    QString why;
    if (index.column() == TextColumn) {
        if (!editor_->SetTapeText(index.row(), value.toString(), &why)) {
            emit refused(why);
            return false;
        }
        return true;
    }
    // Full-width digits and a sign are accepted as in the stops table, so "１" gives 1.
    const std::optional<int16_t> n = RouteEditor::ParseNumber(value.toString(), &why);
    if (!n) {
        emit refused(why);
        return false;
    }
    // The second argument picks the flag: true for the sound column, false for the step column.
    editor_->SetTapeFlag(index.row(), index.column() == SoundColumn, *n);
    return true;
}
