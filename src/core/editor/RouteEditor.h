#pragma once

#include "core/editor/RouteChecks.h"
#include "core/editor/RouteDocument.h"

#include <QObject>
#include <QRect>
#include <QUndoStack>
#include <optional>
#include <vector>

// One table cell's value: the name (with its bytes as read) or a 16-bit number.
struct CellValue {
    QString name;
    QByteArray nameBytes;
    bool keepBytes = false;
    int16_t number = 0;
    bool operator==(const CellValue&) const = default;
};

struct CellChange {
    int row = 0;
    int column = 0;
    CellValue before;
    CellValue after;
};

enum class FareRounding { Nearest, Up, Down, None };

struct FareFill {
    double baseFare = 0;     // the fare of a ride that ends where it starts
    double rise = 0;         // added per stop or per fare section
    bool perSection = false; // count fare sections (ticket numbers) instead of stops
    FareRounding rounding = FareRounding::Nearest;
};

// A route being edited: the document, its undo history and every edit the editor
// window offers. Each edit is one step of the undo stack; a refused edit changes
// nothing and says why.
class RouteEditor : public QObject {
    Q_OBJECT
public:
    explicit RouteEditor(QObject* parent = nullptr);
    ~RouteEditor() override;

    const RouteDocument& document() const { return doc_; }
    QUndoStack* undoStack() { return &undo_; }
    // Replaces the route (new, open, import) and forgets the undo history.
    void Reset(RouteDocument doc);
    // Replaces the route as one undo step (an import into the window).
    void Replace(RouteDocument doc, const QString& label);
    const std::vector<RouteChecks::Problem>& problems() const { return problems_; }
    int stopCount() const { return static_cast<int>(doc_.stops.size()); }

    // The text a cell shows and edits.
    QString CellText(int row, int column) const;
    // A number typed or pasted into a number cell: plain or full-width digits, an
    // optional sign, thousands separators. Out of range or not a number gives `why`.
    static std::optional<int16_t> ParseNumber(const QString& text, QString* why);

    bool SetCellText(int row, int column, const QString& text, QString* why = nullptr);
    // Clears a rectangle (empty names, zero numbers). `languagesShown` false: the table
    // hides the names in other languages, and copy, paste and clear leave those columns out,
    // as if the table had none (its layout before them: name, よみ, ticket, fares).
    void ClearCells(const QRect& area, bool languagesShown = true);
    bool InsertStops(int row, int count, QString* why = nullptr);
    void RemoveStops(int row, int count);
    // Moves `count` rows from `row` by `delta` rows; false when that leaves the table.
    bool MoveStops(int row, int count, int delta);

    // The cells of `area` (x columns, y rows) as tab-separated text.
    QString Copy(const QRect& area, bool languagesShown = true) const;
    struct PasteResult {
        bool ok = false;
        QRect area;      // the cells written
        QString message; // why refused, or what was left out
    };
    // Pastes at (row, column). One cell pasted over a larger selection fills it; a block
    // reaching past the last stop adds stops (up to the maximum); columns past the last
    // and rows past the maximum are left out and said so. Any cell that is no number in
    // a number column refuses the whole paste. A block from the name or よみ whose cells
    // that would go into the other languages' columns are numbers (some) or blank (the rest)
    // is in the layout without those columns (name, よみ, ticket, fares): it is pasted so,
    // the languages left as they are, and the message says so.
    PasteResult Paste(int row, int column, const QString& text, const QRect& selection = QRect(),
                      bool languagesShown = true);
    // Whether a block pasted at `column` is in the layout without the languages' columns.
    static bool InLayoutWithoutLanguages(const std::vector<QStringList>& grid, int column);

    // Broadcast lines as tab-separated text: text, step flag, sound flag per line.
    QString CopyTape(int firstLine, int lastLine) const;
    // Pastes from (line, column) on, one undo step; lines past the last are added. A flag
    // that is no number refuses the whole paste.
    PasteResult PasteTape(int line, int column, const QString& text);

    // Helpers, each one undo step.
    void FillTicketNumbers();
    void FillFares(const FareFill& fill);
    void FillNotIssued(int16_t value);
    void GenerateAnnouncements();
    // The route's ticket count (1 to 150) in its profile, one undo step: past fifty,
    // columns 51 to that count are fares; fifty or fewer is the board's own fifty.
    void SetTicketCount(int count);

    // Broadcast lines.
    bool SetTapeText(int line, const QString& text, QString* why = nullptr);
    void SetTapeFlag(int line, bool soundFlag, int16_t value);
    void InsertTapeLine(int line);
    void RemoveTapeLines(int line, int count);
    bool MoveTapeLines(int line, int count, int delta);

    // Applies a finished cell change list as one undo step (the fill helpers' way in).
    void ApplyCells(std::vector<CellChange> changes, const QString& label);
    void ReplaceTape(std::vector<EditorTapeLine> tape, const QString& label);

    // Used by the undo commands.
    CellValue Get(int row, int column) const;
    void Put(int row, int column, const CellValue& v);
    void InsertRaw(int row, const std::vector<EditorStop>& stops);
    std::vector<EditorStop> RemoveRaw(int row, int count);
    void MoveRaw(int row, int count, int delta);
    void SetTapeRaw(const std::vector<EditorTapeLine>& tape);
    void SetDocumentRaw(const RouteDocument& doc);
    void NotifyCells(int top, int left, int bottom, int right);

signals:
    void cellsChanged(int top, int left, int bottom, int right);
    void stopsAboutToBeInserted(int row, int count);
    void stopsInserted();
    void stopsAboutToBeRemoved(int row, int count);
    void stopsRemoved();
    void stopsAboutToBeMoved(int row, int count, int destination);
    void stopsMoved();
    void tapeAboutToBeReset();
    void tapeReset();
    void documentAboutToBeReset();
    void documentReset();
    void problemsChanged();

private:
    void recheck();
    RouteDocument doc_;
    QUndoStack undo_;
    std::vector<RouteChecks::Problem> problems_;
};
