// The editor's helpers: ticket numbers, fares from a base fare and a rise, the cells of
// tickets not yet handed out, and the announcements from the stop names.
#include "core/editor/RouteEditor.h"

#include <algorithm>
#include <cmath>

namespace {

using Doc = RouteDocument;

// Leaves the name fields at their defaults. CellValue's comparison covers all four fields, so the
// before/after tests below depend on that as well as on the number.
CellValue numberValue(int16_t n) {
    CellValue v;
    v.number = n;
    return v;
}

// Nearest sends ties upward: 145 gives floor(14.5 + 0.5) * 10 = 150, while -145 gives -140. None
// still rounds, but to whole numbers.
int16_t roundFare(double v, FareRounding mode) {
    double r = v;
    switch (mode) {
    case FareRounding::Nearest:
        r = std::floor(v / 10.0 + 0.5) * 10.0;
        break;
    case FareRounding::Up:
        // The tiny offset absorbs floating-point error: a sum of 210.00000000000003 would
        // otherwise be raised to 220. Down adds the same offset for values just below a ten.
        r = std::ceil(v / 10.0 - 1e-9) * 10.0;
        break;
    case FareRounding::Down:
        r = std::floor(v / 10.0 + 1e-9) * 10.0;
        break;
    case FareRounding::None:
        r = std::floor(v + 0.5);
        break;
    }
    // Clamp while still a double, because converting an out-of-range double to int16_t is
    // undefined.
    return static_cast<int16_t>(std::clamp(r, -32768.0, 32767.0));
}

} // namespace

// Five stops get 1, 2, 3, 4, 0. A route of one stop gets 1, since row 0 never counts as the
// terminus.
void RouteEditor::FillTicketNumbers() {
    std::vector<CellChange> changes;
    for (int r = 0; r < stopCount(); ++r) {
        // Nobody boards at the terminus: it hands out no ticket.
        const bool terminus = r > 0 && r + 1 == stopCount();
        const CellValue before = Get(r, Doc::TicketColumn);
        const CellValue after = numberValue(static_cast<int16_t>(terminus ? 0 : r + 1));
        if (!(before == after)) changes.push_back({r, Doc::TicketColumn, before, after});
    }
    ApplyCells(std::move(changes), QStringLiteral("整理券番号を順に"));
}

// Fills each ticket's column from the row that first hands it out down to the last stop; cells
// above that row stay as they are. With base 160, rise 20 and a ticket first issued at row 1, row
// 4 is 3 steps on and gets 220.
void RouteEditor::FillFares(const FareFill& fill) {
    const int tickets = doc_.FareColumnCount();
    const auto first = RouteChecks::FirstRows(doc_.stops, tickets);
    // The fare section of a row: the highest ticket handed out at or before it.
    std::vector<int> section(doc_.stops.size(), 0);
    int current = 0;
    for (int r = 0; r < stopCount(); ++r) {
        const int t = doc_.stops[static_cast<size_t>(r)].ticketNo;
        // The maximum keeps sections from falling: tickets 1, 0, 3, 2 give sections 1, 1, 3, 3.
        if (t >= 1 && t <= tickets && first[static_cast<size_t>(t)] == r) current = std::max(current, t);
        section[static_cast<size_t>(r)] = current;
    }
    std::vector<CellChange> changes;
    for (int k = 1; k <= tickets; ++k) {
        if (first[k] < 0) continue;
        for (int r = first[k]; r < stopCount(); ++r) {
            // By section, stops sharing a section share a fare: ticket 1 counts 2 steps throughout
            // section 3.
            const int steps =
                fill.perSection ? std::max(0, section[static_cast<size_t>(r)] - k) : r - first[k];
            const int col = Doc::FirstDataColumn + k - 1;
            const CellValue before = Get(r, col);
            const CellValue after = numberValue(roundFare(fill.baseFare + fill.rise * steps, fill.rounding));
            if (!(before == after)) changes.push_back({r, col, before, after});
        }
    }
    ApplyCells(std::move(changes), QStringLiteral("運賃の作成"));
}

void RouteEditor::FillNotIssued(int16_t value) {
    const int tickets = doc_.FareColumnCount();
    const auto first = RouteChecks::FirstRows(doc_.stops, tickets);
    std::vector<CellChange> changes;
    for (int r = 0; r < stopCount(); ++r)
        for (int k = 1; k <= tickets; ++k) {
            // Cells of tickets already handed out keep their fares.
            if (!RouteChecks::NotIssued(first, r, k)) continue;
            const int col = Doc::FirstDataColumn + k - 1;
            const CellValue before = Get(r, col);
            const CellValue after = numberValue(value);
            if (!(before == after)) changes.push_back({r, col, before, after});
        }
    ApplyCells(std::move(changes), QStringLiteral("未発行の欄"));
}

// The generated lines replace the whole tape, including lines edited by hand.
void RouteEditor::GenerateAnnouncements() {
    std::vector<QString> names;
    names.reserve(doc_.stops.size());
    // The reading where one is given: the speech engine guesses a kanji name's.
    for (const EditorStop& s : doc_.stops)
        names.push_back(s.reading.isEmpty() ? s.name : s.reading);
    std::vector<EditorTapeLine> tape;
    for (TapeRecord& r : TapeFile::StopAnnouncements(names)) {
        EditorTapeLine line;
        line.record = std::move(r);
        tape.push_back(std::move(line));
    }
    ReplaceTape(std::move(tape), QStringLiteral("放送の作成"));
}
