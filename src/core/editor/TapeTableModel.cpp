/*
 * Shows the broadcast lines of the editor's document as a table of three columns: the text and two
 * number flags. Nothing is copied, so each read goes to the live document and each edit to the
 * RouteEditor, with a refusal reported through refused(). When the editor replaces the lines, the
 * model compares the row count from before with the new one to choose between a repaint, which
 * leaves the view where it is, and a full reset.
 */
#include "core/editor/TapeTableModel.h"

#include "core/editor/RouteEditor.h"

#include <QBrush>
#include <QColor>

TapeTableModel::TapeTableModel(RouteEditor* editor, QObject* parent)
    : QAbstractTableModel(parent), editor_(editor) {
    // Same number of lines: the view keeps its place; otherwise the list starts again.
    connect(editor, &RouteEditor::tapeAboutToBeReset, this, [this] { rowsBefore_ = rowCount(); });
    // Relies on tapeAboutToBeReset having come first: rowCount() reads the live document, so by
    // now the old count survives in rowsBefore_ alone.
    connect(editor, &RouteEditor::tapeReset, this, [this] {
        if (rowCount() == rowsBefore_) {
            if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
        } else {
            beginResetModel();
            endResetModel();
        }
    });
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
    // The row is tested as well, because an index made before the tape shrank may point past its
    // end, and the vector access below has no check.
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
    // Tints the lines that also move the fare display to another stop, which is what a step flag
    // of 1 means according to the column's tooltip.
    if (role == Qt::BackgroundRole && line.record.StepFlag == 1) return QBrush(QColor(0xEE, 0xF6, 0xE8));
    // The flag cells borrow the header's explanation, so the meaning of the numbers is worded in
    // one place.
    if (role == Qt::ToolTipRole && index.column() != TextColumn)
        return headerData(index.column(), Qt::Horizontal, role);
    return QVariant();
}

QVariant TapeTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role == Qt::ToolTipRole) {
        switch (section) {
        case TextColumn:
            return QStringLiteral("運賃表示器が読み上げる文");
        case StepColumn:
            return QStringLiteral(
                "1: この放送へ送る（戻す）と、運賃表示器も次の（前の）停留所へ進む（戻る）\n"
                "ほかの値（0 など）: 表示は動かない\n（ファイルの StepFlag）");
        case SoundColumn:
            return QStringLiteral("1～3: 読み上げる前に、オプションの放送前サウンド1～3を鳴らす\n"
                                  "ほかの値（0 など）: 鳴らさない\n（ファイルの SoundFlag）");
        }
    }
    if (role != Qt::DisplayRole) return QVariant();
    switch (section) {
    case TextColumn:
        return QStringLiteral("放送文");
    case StepColumn:
    case SoundColumn:
        return TapeFlagCaption(section == SoundColumn);
    }
    return QVariant();
}

Qt::ItemFlags TapeTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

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
    // The text column has returned above, so this is one of the two flags. Input that is not a
    // number leaves the cell as it was and hands the reason in why to the view.
    const std::optional<int16_t> n = RouteEditor::ParseNumber(value.toString(), &why);
    if (!n) {
        emit refused(why);
        return false;
    }
    // No range is checked here: what ParseNumber lets through is stored, also values outside those
    // the tooltips list as having an effect.
    editor_->SetTapeFlag(index.row(), index.column() == SoundColumn, *n);
    return true;
}
