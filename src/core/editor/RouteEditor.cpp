/*
 * Holds the route being edited and turns each user edit into an undoable command. A public edit
 * method checks its input, gathers the old and new state and pushes a command; QUndoStack runs the
 * command's redo at once, and that calls Put or one of the Raw methods, which change the document.
 * The Raw methods wrap their change in a pair of signals so that views can follow. Each move of
 * the undo stack also triggers recheck, which rebuilds the problem list. Commands store row
 * numbers and old contents, so changes that bypass the stack would make later undo steps hit the
 * wrong rows; Reset clears the stack for that reason.
 */
#include "core/editor/RouteEditor.h"

#include "core/editor/Tsv.h"

#include <QRegularExpression>
#include <QUndoCommand>
#include <algorithm>
#include <cmath>

namespace {

using Doc = RouteDocument;

// The stop's data column a table column shows.
size_t DataIndex(int column) {
    // Table column 7 is data column 1 and column 156 is data column 150. Valid only for columns
    // from FirstDataColumn up; element 0 of a stop's array is unused.
    const int index = column - Doc::FirstDataColumn + 1;
    return static_cast<size_t>(index);
}

// Changes single cells and keeps the value before and after for each. Undo applies the list in the
// same order as redo, so a cell may appear in it only once; otherwise the later entry's `before`
// would win.
class CellsCommand : public QUndoCommand {
public:
    CellsCommand(RouteEditor* ed, std::vector<CellChange> changes, const QString& label,
                 QUndoCommand* parent = nullptr)
        : QUndoCommand(label, parent), ed_(ed), changes_(std::move(changes)) {}
    void redo() override { apply(false); }
    void undo() override { apply(true); }

private:
    void apply(bool back) {
        // The list can be empty, as when a paste only adds blank rows; without this test the first
        // element would be read from an empty vector.
        if (changes_.empty()) return;
        int top = changes_[0].row, bottom = top, left = changes_[0].column, right = left;
        for (const CellChange& c : changes_) {
            ed_->Put(c.row, c.column, back ? c.before : c.after);
            top = std::min(top, c.row);
            bottom = std::max(bottom, c.row);
            left = std::min(left, c.column);
            right = std::max(right, c.column);
        }
        // One signal after all the writes covers the bounding rectangle, which may take in
        // unchanged cells: changes at row 2, column 0 and row 5, column 7 announce rows 2 to 5 and
        // columns 0 to 7.
        ed_->NotifyCells(top, left, bottom, right);
    }
    RouteEditor* ed_;
    std::vector<CellChange> changes_;
};

// Undo removes by position and count without saving the rows. That is enough because the stack
// undoes later edits first, so the rows are back to what `stops_` holds.
class InsertCommand : public QUndoCommand {
public:
    InsertCommand(RouteEditor* ed, int row, std::vector<EditorStop> stops, const QString& label,
                  QUndoCommand* parent = nullptr)
        : QUndoCommand(label, parent), ed_(ed), row_(row), stops_(std::move(stops)) {}
    void redo() override { ed_->InsertRaw(row_, stops_); }
    void undo() override { ed_->RemoveRaw(row_, static_cast<int>(stops_.size())); }

private:
    RouteEditor* ed_;
    int row_;
    std::vector<EditorStop> stops_;
};

// The rows are saved by redo, which runs when the command is pushed and therefore before any undo.
// Each redo saves them afresh.
class RemoveCommand : public QUndoCommand {
public:
    RemoveCommand(RouteEditor* ed, int row, int count, const QString& label)
        : QUndoCommand(label), ed_(ed), row_(row), count_(count) {}
    void redo() override { removed_ = ed_->RemoveRaw(row_, count_); }
    void undo() override { ed_->InsertRaw(row_, removed_); }

private:
    RouteEditor* ed_;
    int row_, count_;
    std::vector<EditorStop> removed_;
};

class MoveCommand : public QUndoCommand {
public:
    MoveCommand(RouteEditor* ed, int row, int count, int delta, const QString& label)
        : QUndoCommand(label), ed_(ed), row_(row), count_(count), delta_(delta) {}
    void redo() override { ed_->MoveRaw(row_, count_, delta_); }
    // After the move the block starts at `row_ + delta_`, so the way back starts there. Rows 2 to
    // 4 moved by 2 sit at 4 to 6 and return with a delta of -2.
    void undo() override { ed_->MoveRaw(row_ + delta_, count_, -delta_); }

private:
    RouteEditor* ed_;
    int row_, count_, delta_;
};

// Holds the whole broadcast list twice, before and after, so inserting, moving and editing lines
// need no commands of their own.
class TapeCommand : public QUndoCommand {
public:
    TapeCommand(RouteEditor* ed, std::vector<EditorTapeLine> before, std::vector<EditorTapeLine> after,
                const QString& label)
        : QUndoCommand(label), ed_(ed), before_(std::move(before)), after_(std::move(after)) {}
    void redo() override { ed_->SetTapeRaw(after_); }
    void undo() override { ed_->SetTapeRaw(before_); }

private:
    RouteEditor* ed_;
    std::vector<EditorTapeLine> before_, after_;
};

// Swaps the entire document, for changes that reach beyond cells and rows, such as the ticket
// count in the profile.
class DocumentCommand : public QUndoCommand {
public:
    DocumentCommand(RouteEditor* ed, RouteDocument before, RouteDocument after, const QString& label)
        : QUndoCommand(label), ed_(ed), before_(std::move(before)), after_(std::move(after)) {}
    void redo() override { ed_->SetDocumentRaw(after_); }
    void undo() override { ed_->SetDocumentRaw(before_); }

private:
    RouteEditor* ed_;
    RouteDocument before_, after_;
};

// Carries the text alone and none of the bytes as read, so a name set this way has to be encoded
// anew on saving.
CellValue nameValue(const QString& text) {
    CellValue v;
    v.name = text;
    return v;
}

CellValue numberValue(int16_t n) {
    CellValue v;
    v.number = n;
    return v;
}

// Used in undo labels and paste messages. Fare columns are numbered from 1, so table column 7
// reads 1列.
QString columnName(int column) {
    if (column == Doc::NameColumn) return QStringLiteral("停留所名");
    if (column == Doc::ReadingColumn) return QStringLiteral("よみ");
    if (Doc::IsLanguageColumn(column)) return Doc::LanguageCaption(column);
    if (column == Doc::TicketColumn) return QStringLiteral("整理券番号");
    return QStringLiteral("%1列").arg(column - Doc::FirstDataColumn + 1);
}

} // namespace

RouteEditor::RouteEditor(QObject* parent) : QObject(parent) {
    // The stack's index changes on a push, an undo and a redo alike, so single edit methods need
    // not call recheck themselves.
    connect(&undo_, &QUndoStack::indexChanged, this, [this] { recheck(); });
    recheck();
}

RouteEditor::~RouteEditor() {
    // The stack announces its own clearing; nothing here may listen by then.
    disconnect(&undo_, nullptr, this, nullptr);
}

// Replaces the document for good, with no way back by undo, as when another route is opened. The
// commands are dropped together with the old document, because their row numbers mean nothing in
// the new one.
void RouteEditor::Reset(RouteDocument doc) {
    emit documentAboutToBeReset();
    undo_.clear();
    doc_ = std::move(doc);
    emit documentReset();
    undo_.setClean();
    // Needed although clearing the stack can trigger a check too: that one runs while the old
    // document is still in place.
    recheck();
}

// Unlike Reset, keeps the history: the old document is stored in the command and comes back on
// undo.
void RouteEditor::Replace(RouteDocument doc, const QString& label) {
    undo_.push(new DocumentCommand(this, doc_, std::move(doc), label));
}

// Counts up to fifty are stored as 0, which FareColumnCount reads as the board's fifty: 80 is
// stored as 80, 30 as 0, and 200 is clamped to 150 first.
void RouteEditor::SetTicketCount(int count) {
    count = std::clamp(count, 1, StopRecord::ColumnCount);
    const int stored = count > RouteDocument::FareColumns ? count : 0;
    // Compares the stored values, so going from 30 to 40 leaves no empty undo step.
    if (doc_.profileRest.tickets() == stored) return;
    RouteDocument doc = doc_;
    doc.profileRest.setTickets(stored);
    Replace(std::move(doc), QStringLiteral("整理券の数"));
}

// Called by DocumentCommand in both directions. Views must drop what they hold between the two
// signals, since the number of rows may differ afterwards.
void RouteEditor::SetDocumentRaw(const RouteDocument& doc) {
    emit documentAboutToBeReset();
    doc_ = doc;
    emit documentReset();
    recheck();
}

// Checks the whole route each time, because one cell can affect findings elsewhere, such as the
// fare comparisons along its row and column.
void RouteEditor::recheck() {
    problems_ = RouteChecks::Run(doc_);
    emit problemsChanged();
}

// Row and column must be valid; callers check them first. A name is returned together with its
// bytes and `keepBytes`, so that an undo brings back the exact bytes and not just the text.
CellValue RouteEditor::Get(int row, int column) const {
    const EditorStop& s = doc_.stops[static_cast<size_t>(row)];
    CellValue v;
    if (column == Doc::NameColumn) {
        v.name = s.name;
        v.nameBytes = s.nameBytes;
        v.keepBytes = s.keepBytes;
    } else if (column == Doc::ReadingColumn) {
        v.name = s.reading;
    } else if (Doc::IsLanguageColumn(column)) {
        v.name = Doc::NameIn(s, Doc::LanguageOf(column));
    } else if (column == Doc::TicketColumn) {
        v.number = s.ticketNo;
    } else {
        v.number = s.cols[DataIndex(column)];
    }
    return v;
}

// The counterpart of Get, and the two must treat each column alike, or undo would restore
// something else. It sends no signal and records nothing for undo; CellsCommand announces the
// cells afterwards.
void RouteEditor::Put(int row, int column, const CellValue& v) {
    EditorStop& s = doc_.stops[static_cast<size_t>(row)];
    if (column == Doc::NameColumn) {
        s.name = v.name;
        s.nameBytes = v.nameBytes;
        s.keepBytes = v.keepBytes;
    } else if (column == Doc::ReadingColumn) {
        s.reading = v.name;
    } else if (Doc::IsLanguageColumn(column)) {
        Doc::SetNameIn(s, Doc::LanguageOf(column), v.name);
    } else if (column == Doc::TicketColumn) {
        s.ticketNo = v.number;
    } else {
        s.cols[DataIndex(column)] = v.number;
    }
}

void RouteEditor::NotifyCells(int top, int left, int bottom, int right) {
    emit cellsChanged(top, left, bottom, right);
}

// `row` may equal the number of stops, which appends. The first signal has to go out while the
// document is still unchanged.
void RouteEditor::InsertRaw(int row, const std::vector<EditorStop>& stops) {
    emit stopsAboutToBeInserted(row, static_cast<int>(stops.size()));
    doc_.stops.insert(doc_.stops.begin() + row, stops.begin(), stops.end());
    emit stopsInserted();
}

std::vector<EditorStop> RouteEditor::RemoveRaw(int row, int count) {
    emit stopsAboutToBeRemoved(row, count);
    // The rows are copied out before the erase, which ends the validity of `first`. RemoveCommand
    // keeps the returned copy for its undo.
    auto first = doc_.stops.begin() + row;
    std::vector<EditorStop> removed(first, first + count);
    doc_.stops.erase(first, first + count);
    emit stopsRemoved();
    return removed;
}

void RouteEditor::MoveRaw(int row, int count, int delta) {
    // Qt's move destination is the row before which the block lands, in the old numbering.
    emit stopsAboutToBeMoved(row, count, delta > 0 ? row + count + delta : row + delta);
    auto first = doc_.stops.begin() + row;
    // The rotation swaps the block with the rows it passes over. Row 2, count 3, delta 2 rotates
    // rows 2 to 6 so that old row 5 comes first, and the announced destination is 7. With delta
    // -2, rows 0 to 4 are rotated and the destination is 0.
    if (delta > 0)
        std::rotate(first, first + count, first + count + delta);
    else
        std::rotate(first + delta, first, first + count);
    emit stopsMoved();
}

// Treated as a full reset, since the new list may differ in length, order and content all at once.
void RouteEditor::SetTapeRaw(const std::vector<EditorTapeLine>& tape) {
    emit tapeAboutToBeReset();
    doc_.tape = tape;
    emit tapeReset();
}

// Out-of-range cells give an empty string, so Copy may be asked for an area that reaches past the
// table.
QString RouteEditor::CellText(int row, int column) const {
    if (row < 0 || row >= stopCount() || column < 0 || column >= Doc::ColumnCount) return QString();
    const CellValue v = Get(row, column);
    return Doc::IsTextColumn(column) ? v.name : QString::number(v.number);
}

// Reads a number the way users type or paste it. The KC normalization turns full-width characters
// into plain ones, so １，２００ becomes 1,200 and then 1200. Blank text means 0, the value of an empty
// cell.
std::optional<int16_t> RouteEditor::ParseNumber(const QString& text, QString* why) {
    QString t = text.normalized(QString::NormalizationForm_KC).trimmed();
    t.replace(QChar(0x2212), u'-'); // minus sign
    if (t.isEmpty()) return int16_t{0};
    // Commas are removed only where they group digits by three. "1,20" keeps its comma, fails the
    // conversion below and is refused instead of turning into 120.
    static const QRegularExpression grouped(QStringLiteral("^[+-]?[0-9]{1,3}(,[0-9]{3})+$"));
    if (grouped.match(t).hasMatch()) t.remove(u',');
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok, 10);
    if (!ok) {
        if (why) *why = QStringLiteral("「%1」は数値ではありません").arg(text);
        return std::nullopt;
    }
    // Tested on the wide type before narrowing, so 40000 is refused and does not wrap to a
    // negative number.
    if (v < -32768 || v > 32767) {
        if (why) *why = QStringLiteral("%1 は −32768～32767 の範囲の外です").arg(v);
        return std::nullopt;
    }
    return static_cast<int16_t>(v);
}

// True also when the cell already holds the value; no undo step is made then. False with `why`
// filled means the number could not be read, while a cell outside the table gives false with no
// reason.
bool RouteEditor::SetCellText(int row, int column, const QString& text, QString* why) {
    if (row < 0 || row >= stopCount() || column < 0 || column >= Doc::ColumnCount) return false;
    CellValue after;
    if (column == Doc::NameColumn) {
        // Entering the same name again must not count as an edit, because the new value would
        // carry no original bytes and a name like 髙 read as 0xEEE0 could be saved with its other
        // code.
        if (text == doc_.stops[static_cast<size_t>(row)].name) return true;
        after = nameValue(text);
    } else if (Doc::IsTextColumn(column)) {
        after = nameValue(text);
    } else {
        const std::optional<int16_t> n = ParseNumber(text, why);
        if (!n) return false;
        after = numberValue(*n);
    }
    const CellValue before = Get(row, column);
    if (before == after) return true;
    undo_.push(new CellsCommand(this, {{row, column, before, after}},
                                QStringLiteral("%1行目の%2").arg(row + 1).arg(columnName(column))));
    return true;
}

// Cuts the area down to the table and records only cells that are not blank yet, all in one undo
// step. Hidden language columns are skipped so that the user does not lose names that are not on
// screen.
void RouteEditor::ClearCells(const QRect& area, bool languagesShown) {
    std::vector<CellChange> changes;
    for (int r = std::max(0, area.top()); r <= std::min(area.bottom(), stopCount() - 1); ++r)
        for (int c = std::max(0, area.left()); c <= std::min(area.right(), Doc::ColumnCount - 1); ++c) {
            if (!languagesShown && Doc::IsLanguageColumn(c)) continue;
            const CellValue before = Get(r, c);
            const CellValue after = Doc::IsTextColumn(c) ? nameValue(QString()) : numberValue(0);
            if (!(before == after)) changes.push_back({r, c, before, after});
        }
    ApplyCells(std::move(changes), QStringLiteral("消去"));
}

// The caller supplies both values of each change; `before` must be what the cell holds now, or
// undo will not restore it.
void RouteEditor::ApplyCells(std::vector<CellChange> changes, const QString& label) {
    if (changes.empty()) return;
    undo_.push(new CellsCommand(this, std::move(changes), label));
}

// A row outside the table is clamped to its nearest end, so a large value appends.
bool RouteEditor::InsertStops(int row, int count, QString* why) {
    row = std::clamp(row, 0, stopCount());
    if (count <= 0) return false;
    // The same limit as in ReadFare, which would refuse a saved route with more stops.
    if (stopCount() + count > FareFile::MaxRecords) {
        if (why) *why = QStringLiteral("停留所は%1までです。").arg(FareFile::MaxRecords);
        return false;
    }
    undo_.push(new InsertCommand(this, row, std::vector<EditorStop>(static_cast<size_t>(count)),
                                 QStringLiteral("停留所の挿入")));
    return true;
}

void RouteEditor::RemoveStops(int row, int count) {
    if (row < 0 || row >= stopCount()) return;
    // Shortens a range that runs past the end: with 10 stops, row 8 and count 5 removes 2.
    count = std::min(count, stopCount() - row);
    if (count <= 0) return;
    undo_.push(new RemoveCommand(this, row, count, QStringLiteral("停留所の削除")));
}

// The block must fit whole at its new place, and is refused otherwise, not moved part of the way.
// With 10 stops, rows 7 and 8 can move down by 1, but not by 2.
bool RouteEditor::MoveStops(int row, int count, int delta) {
    if (count <= 0 || delta == 0 || row < 0 || row + delta < 0 || row + count + delta > stopCount())
        return false;
    undo_.push(new MoveCommand(this, row, count, delta, QStringLiteral("停留所の移動")));
    return true;
}

// Hidden language columns are left out altogether, not copied as blanks, so the block lines up
// again when pasted with those columns still hidden.
QString RouteEditor::Copy(const QRect& area, bool languagesShown) const {
    std::vector<QStringList> rows;
    for (int r = area.top(); r <= area.bottom(); ++r) {
        QStringList cells;
        for (int c = area.left(); c <= area.right(); ++c)
            if (languagesShown || !Doc::IsLanguageColumn(c)) cells << CellText(r, c);
        rows.push_back(cells);
    }
    return Tsv::Format(rows);
}

// True when the cells that would fall into the language columns include at least one number and
// nothing but numbers or blanks. Pasted at column 0, a line of name, reading, 1, 160, 180 puts 1,
// 160 and 180 there and counts as the short layout; a single word among them makes it false.
// Blocks starting at a language column or later are taken as they are.
bool RouteEditor::InLayoutWithoutLanguages(const std::vector<QStringList>& grid, int column) {
    if (column >= Doc::FirstLanguageColumn) return false;
    bool number = false;
    for (const QStringList& line : grid)
        for (int c = Doc::FirstLanguageColumn - column; c < Doc::TicketColumn - column && c < line.size(); ++c) {
            const QString cell = line[c].trimmed();
            if (cell.isEmpty()) continue;
            if (!ParseNumber(cell, nullptr)) return false;
            number = true;
        }
    return number;
}

// Works in three stages: decide which rows and columns are hit, convert every cell, then push one
// command. Nothing touches the document before the last stage, so each early return leaves it as
// it was.
RouteEditor::PasteResult RouteEditor::Paste(int row, int column, const QString& text, const QRect& selection,
                                            bool languagesShown) {
    PasteResult result;
    std::vector<QStringList> grid = Tsv::Parse(text);
    if (grid.empty()) {
        result.message = QStringLiteral("貼り付けるものがありません。");
        return result;
    }
    int height = static_cast<int>(grid.size());
    int width = 0;
    for (const QStringList& r : grid)
        width = std::max(width, static_cast<int>(r.size()));
    // A single copied cell pasted over a larger selection fills the whole selection; any other
    // block keeps its own size and ignores the selection.
    const bool fillSelection =
        height == 1 && width == 1 && selection.isValid() && (selection.width() > 1 || selection.height() > 1);
    // The columns the block's columns go into, left to right: the hidden ones left out, and
    // the languages' too for a block in the layout before them (name, よみ, ticket, fares),
    // whose numbers would otherwise land in them.
    const bool oldLayout = languagesShown && !fillSelection && InLayoutWithoutLanguages(grid, column);
    const bool skipLanguages = !languagesShown || oldLayout;
    std::vector<int> columns;
    if (fillSelection) {
        row = selection.top();
        height = selection.height();
        for (int c = selection.left(); c <= selection.right() && c < Doc::ColumnCount; ++c)
            if (!skipLanguages || !Doc::IsLanguageColumn(c)) columns.push_back(c);
        // Counts only the columns kept, so a selection across hidden language columns becomes
        // narrower than it looks.
        width = static_cast<int>(columns.size());
    } else {
        // Collects as many target columns as the block is wide. Four columns pasted at column 1
        // with the languages skipped go to 1, 6, 7 and 8. If the table ends first, fewer are
        // found, and the shortfall is reported below.
        for (int c = std::max(column, 0); c < Doc::ColumnCount && static_cast<int>(columns.size()) < width; ++c)
            if (!skipLanguages || !Doc::IsLanguageColumn(c)) columns.push_back(c);
    }
    // Gathers what does not fit, for the closing message; such cells are cut off without stopping
    // the paste.
    QStringList left;
    if (!fillSelection && static_cast<int>(columns.size()) < width) {
        left << QStringLiteral("右端を越える%1列").arg(width - static_cast<int>(columns.size()));
        width = static_cast<int>(columns.size());
    }
    if (row + height > FareFile::MaxRecords) {
        left << QStringLiteral("%1停留所を越える%2行")
                    .arg(FareFile::MaxRecords)
                    .arg(row + height - FareFile::MaxRecords);
        height = FareFile::MaxRecords - row;
    }
    // A paste below the table starts right after the last stop, so no gap of missing rows can
    // arise.
    row = std::min(row, stopCount());
    if (width <= 0 || height <= 0 || row < 0 || column < 0) {
        result.message = QStringLiteral("ここには貼り付けられません。");
        return result;
    }
    // Lines shorter than the block are filled up with empty text, which clears a name and sets a
    // number to 0.
    auto cellAt = [&](int r, int c) -> QString {
        if (fillSelection) return grid[0][0];
        const QStringList& line = grid[static_cast<size_t>(r)];
        return c < line.size() ? line[c] : QString();
    };
    // Flat index, row by row. It captures `width` by value, so it has to come after the width has
    // been cut to the columns that fit.
    const auto at = [width](int r, int c) { return static_cast<size_t>(r) * static_cast<size_t>(width) + static_cast<size_t>(c); };
    // Every cell is read before anything changes, so a bad cell changes nothing.
    std::vector<CellValue> values(static_cast<size_t>(width * height));
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            const int col = columns[static_cast<size_t>(c)];
            const QString cell = cellAt(r, c);
            if (Doc::IsTextColumn(col)) {
                values[at(r, c)] = nameValue(cell);
                continue;
            }
            QString why;
            const std::optional<int16_t> n = ParseNumber(cell, &why);
            if (!n) {
                result.message = QStringLiteral("%1行目・%2: %3。貼り付けをやめました。")
                                     .arg(row + r + 1)
                                     .arg(columnName(col))
                                     .arg(why);
                return result;
            }
            values[at(r, c)] = numberValue(*n);
        }

    // The child commands run in the order they are created and are undone in reverse: rows are
    // added before cells are written into them, and removed only after the cells are restored. The
    // user sees a single undo step. Each child belongs to `macro` through its parent argument.
    auto* macro = new QUndoCommand(QStringLiteral("貼り付け"));
    // With 10 stops, 5 lines pasted at row 8 add 3 rows.
    const int added = std::max(0, row + height - stopCount());
    if (added > 0) {
        new InsertCommand(this, stopCount(), std::vector<EditorStop>(static_cast<size_t>(added)),
                          QStringLiteral("停留所の追加"), macro);
    }
    // The rows added above are empty stops: what they held before is a blank cell.
    std::vector<CellChange> changes;
    changes.reserve(values.size());
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            const int rr = row + r, cc = columns[static_cast<size_t>(c)];
            // Rows still to be added do not exist until the push below, so Get cannot be asked
            // about them.
            const CellValue before =
                rr < stopCount() ? Get(rr, cc) : (cc == Doc::NameColumn ? CellValue{} : numberValue(0));
            const CellValue& after = values[at(r, c)];
            if (!(before == after)) changes.push_back({rr, cc, before, after});
        }
    new CellsCommand(this, std::move(changes), QStringLiteral("貼り付け"), macro);
    undo_.push(macro);
    result.ok = true;
    // Spans from the first to the last target column and so also covers language columns skipped
    // in between.
    result.area = QRect(QPoint(columns.front(), row), QPoint(columns.back(), row + height - 1));
    if (oldLayout)
        result.message = QStringLiteral("ほかの言語の列に数が入るため、言語の列のない並び（停留所名・よみ・整理券・"
                                        "運賃）として貼り付けました。ほかの言語の停留所名はそのままです。");
    if (!left.isEmpty()) {
        if (!result.message.isEmpty()) result.message += u'\n';
        result.message += QStringLiteral("%1は貼り付けませんでした。").arg(left.join(QStringLiteral("と")));
    }
    return result;
}

// `lastLine` is included and may lie past the end. The column order, text, step flag, sound flag,
// is the one PasteTape expects.
QString RouteEditor::CopyTape(int firstLine, int lastLine) const {
    std::vector<QStringList> rows;
    for (int i = std::max(0, firstLine); i <= lastLine && i < static_cast<int>(doc_.tape.size()); ++i) {
        const TapeRecord& r = doc_.tape[static_cast<size_t>(i)].record;
        rows.push_back({r.Text, QString::number(r.StepFlag), QString::number(r.SoundFlag)});
    }
    return Tsv::Format(rows);
}

// Edits a copy of the list and hands it over only once each cell has been accepted, so a bad cell
// leaves the broadcast lines unchanged. Column 0 is the text, 1 the step flag and 2 the sound
// flag.
RouteEditor::PasteResult RouteEditor::PasteTape(int line, int column, const QString& text) {
    PasteResult result;
    const std::vector<QStringList> grid = Tsv::Parse(text);
    if (grid.empty() || line < 0 || column < 0 || column > 2) {
        result.message = QStringLiteral("貼り付けるものがありません。");
        return result;
    }
    line = std::min(line, static_cast<int>(doc_.tape.size()));
    std::vector<EditorTapeLine> tape = doc_.tape;
    int width = 0;
    for (size_t r = 0; r < grid.size(); ++r) {
        const size_t at = static_cast<size_t>(line) + r;
        // Lines past the end are added one at a time as needed. Because `line` was clamped to the
        // list's length, they follow on directly.
        if (at >= tape.size()) tape.resize(at + 1);
        EditorTapeLine& l = tape[at];
        const QStringList& cells = grid[r];
        // Cells that would land to the right of the sound flag are ignored. Fields the block does
        // not reach keep their values.
        for (int c = 0; c < cells.size() && column + c <= 2; ++c) {
            width = std::max(width, c + 1);
            QString why;
            // Text is checked by the broadcast format's own rule, flags by ParseNumber, so an
            // empty flag cell becomes 0. Either one leaves its reason in `why`, which the test
            // below relies on.
            if (column + c == 0) {
                why = TapeFile::TextProblem(cells[c]);
                if (why.isEmpty()) l.record.Text = cells[c];
            } else if (const std::optional<int16_t> n = ParseNumber(cells[c], &why)) {
                (column + c == 1 ? l.record.StepFlag : l.record.SoundFlag) = *n;
            }
            if (!why.isEmpty()) {
                result.message =
                    QStringLiteral("放送%1行目: %2。貼り付けをやめました。").arg(at + 1).arg(why);
                return result;
            }
        }
        // Without this, TapeBytes would write the old raw line and the pasted values would be lost
        // on saving.
        l.keepBytes = false;
        l.incomplete = false;
    }
    ReplaceTape(std::move(tape), QStringLiteral("放送の貼り付け"));
    result.ok = true;
    result.area = QRect(column, line, width, static_cast<int>(grid.size()));
    return result;
}

// All edits to the broadcast lines come through here. The comparison includes raw bytes and
// `keepBytes`, so a line pasted over with identical text still counts as changed, because it will
// now be formatted anew.
void RouteEditor::ReplaceTape(std::vector<EditorTapeLine> tape, const QString& label) {
    if (tape == doc_.tape) return;
    undo_.push(new TapeCommand(this, doc_.tape, std::move(tape), label));
}

bool RouteEditor::SetTapeText(int line, const QString& text, QString* why) {
    if (line < 0 || line >= static_cast<int>(doc_.tape.size())) return false;
    // Comes before the text check on purpose: a line as read may hold text that check refuses, and
    // confirming it unchanged should neither fail nor drop its original bytes.
    if (doc_.tape[static_cast<size_t>(line)].record.Text == text) return true;
    const QString problem = TapeFile::TextProblem(text);
    if (!problem.isEmpty()) {
        if (why) *why = problem;
        return false;
    }
    std::vector<EditorTapeLine> tape = doc_.tape;
    EditorTapeLine& l = tape[static_cast<size_t>(line)];
    l.record.Text = text;
    l.keepBytes = false;
    // The line is now written from its record, which supplies both flags, so it no longer lacks a
    // field.
    l.incomplete = false;
    ReplaceTape(std::move(tape), QStringLiteral("放送%1行目の文").arg(line + 1));
    return true;
}

void RouteEditor::SetTapeFlag(int line, bool soundFlag, int16_t value) {
    if (line < 0 || line >= static_cast<int>(doc_.tape.size())) return;
    std::vector<EditorTapeLine> tape = doc_.tape;
    EditorTapeLine& l = tape[static_cast<size_t>(line)];
    int16_t& flag = soundFlag ? l.record.SoundFlag : l.record.StepFlag;
    // Setting the value a flag already has leaves the line's original bytes in use.
    if (flag == value) return;
    flag = value;
    l.keepBytes = false;
    l.incomplete = false;
    ReplaceTape(std::move(tape),
                QStringLiteral("放送%1行目の「%2」").arg(line + 1).arg(TapeFlagCaption(soundFlag)));
}

void RouteEditor::InsertTapeLine(int line) {
    std::vector<EditorTapeLine> tape = doc_.tape;
    // A line number past the end appends. The new line has no bytes as read, so saving formats it.
    line = std::clamp(line, 0, static_cast<int>(tape.size()));
    tape.insert(tape.begin() + line, EditorTapeLine{});
    ReplaceTape(std::move(tape), QStringLiteral("放送の行の挿入"));
}

void RouteEditor::RemoveTapeLines(int line, int count) {
    if (line < 0 || line >= static_cast<int>(doc_.tape.size()) || count <= 0) return;
    // A range running past the end is shortened to the lines there are.
    count = std::min(count, static_cast<int>(doc_.tape.size()) - line);
    std::vector<EditorTapeLine> tape = doc_.tape;
    tape.erase(tape.begin() + line, tape.begin() + line + count);
    ReplaceTape(std::move(tape), QStringLiteral("放送の行の削除"));
}

// Same limits and rotation as for stops, here on a copy of the list. Each line takes its own line
// end along; if a kept last line without one moves up, TapeBytes adds the missing end on saving.
bool RouteEditor::MoveTapeLines(int line, int count, int delta) {
    const int n = static_cast<int>(doc_.tape.size());
    if (count <= 0 || delta == 0 || line < 0 || line + delta < 0 || line + count + delta > n) return false;
    std::vector<EditorTapeLine> tape = doc_.tape;
    auto first = tape.begin() + line;
    if (delta > 0)
        std::rotate(first, first + count, first + count + delta);
    else
        std::rotate(first + delta, first, first + count);
    ReplaceTape(std::move(tape), QStringLiteral("放送の行の移動"));
    return true;
}
