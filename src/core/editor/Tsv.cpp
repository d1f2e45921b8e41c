/*
 * Converts between clipboard text and rows of cells. Parse walks the text once, character by
 * character, and tolerates quotes that do not enclose a whole cell; Format quotes just the cells
 * that need it, so that Parse gets the same cells back.
 */
#include "core/editor/Tsv.h"

namespace Tsv {

std::vector<QStringList> Parse(const QString& text) {
    std::vector<QStringList> rows;
    QStringList row;
    QString cell;
    bool any = false; // something on the current row
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        // A quote opens a quoted cell only at the cell's start. The scan below works on its own
        // index, so if the quote turns out not to enclose the cell, i has not moved and the quote
        // is taken as an ordinary character: "5" x stays as typed.
        if (c == u'"' && cell.isEmpty()) {
            // Quoted only when the quote closes before a tab, a line end or the end.
            qsizetype j = i + 1;
            QString q;
            bool closed = false;
            while (j < n) {
                if (text[j] == u'"') {
                    if (j + 1 < n && text[j + 1] == u'"') {
                        q += u'"';
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                q += text[j++];
            }
            if (closed && (j == n || text[j] == u'\t' || text[j] == u'\r' || text[j] == u'\n')) {
                cell = q;
                any = true;
                i = j;
                continue;
            }
        }
        if (c == u'\t') {
            row << cell;
            cell.clear();
            any = true;
            ++i;
        } else if (c == u'\r' || c == u'\n') {
            row << cell;
            cell.clear();
            rows.push_back(row);
            row.clear();
            any = false;
            // CR LF counts as one line end; taken singly, it would add an empty row.
            i += (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ? 2 : 1;
        } else {
            cell += c;
            any = true;
            ++i;
        }
    }
    // The last row may lack a line end. Text that does end in one leaves nothing pending, so no
    // empty row is added.
    if (any) {
        row << cell;
        rows.push_back(row);
    }
    return rows;
}

QString Format(const std::vector<QStringList>& rows) {
    QString out;
    for (const QStringList& row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c) out += u'\t';
            const QString& cell = row[c];
            if (cell.contains(u'\t') || cell.contains(u'\n') || cell.contains(u'\r') || cell.contains(u'"')) {
                QString q = cell;
                q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
                out += u'"' + q + u'"';
            } else {
                out += cell;
            }
        }
        // Each row gets a line end, the last one too.
        out += QStringLiteral("\r\n");
    }
    return out;
}

} // namespace Tsv
