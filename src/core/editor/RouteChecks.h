#pragma once

#include "core/editor/RouteDocument.h"

#include <QString>
#include <array>
#include <vector>

// What the editor finds in a route while it is edited. Errors stop a save (the file
// could not hold the route as shown); warnings are things the board shows oddly.
namespace RouteChecks {

enum class Severity { Error, Warning };

struct Problem {
    Severity severity = Severity::Warning;
    int row = -1;      // 0-based stop row, -1 when the problem is not a stop's
    int column = -1;   // table column (RouteDocument::NameColumn ...), -1 for none
    int tapeLine = -1; // 0-based broadcast line, -1 when not a line's
    QString message;
};

// First row (0-based) at which each ticket 1 to `tickets` is handed out; -1 when never.
using TicketRows = std::array<int, StopRecord::ColumnCount + 1>;
TicketRows FirstRows(const std::vector<EditorStop>& stops, int tickets = RouteDocument::FareColumns);

// True for the fare cells of tickets not yet handed out at that row.
inline bool NotIssued(const TicketRows& first, int row, int ticket) {
    return first[ticket] < 0 || row < first[ticket];
}

// The characters of a name that code page 932 cannot hold (indexes into the name;
// a pair of surrogates counts at its first unit).
std::vector<qsizetype> UnwritableCharacters(const QString& name);

// The text shown for one character in messages: 「X」(U+XXXX).
QString DescribeCharacter(const QString& text, qsizetype at);

std::vector<Problem> Run(const RouteDocument& doc);

inline bool HasErrors(const std::vector<Problem>& problems) {
    for (const Problem& p : problems)
        if (p.severity == Severity::Error) return true;
    return false;
}

} // namespace RouteChecks
