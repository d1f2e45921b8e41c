/*
 * Finds the places where a route could not be saved, or would be shown or announced oddly, and
 * lists them for the editor. Run reads the document without changing it and appends one Problem
 * per finding in this order: stop by stop, then the other-language names, the fares, and last the
 * broadcast lines. The fare checks depend on the table from FirstRows, because a cell counts only
 * from the row where its ticket is first handed out. The save checks call the same encoders the
 * save uses, NameBytes and TapeFile::FormatRecord, so an Error here means those calls refuse the
 * data. A final sort puts the list in display order.
 */
#include "core/editor/RouteChecks.h"

#include "core/platform/Cp932.h"
#include "core/stepping/DispRules.h"

#include <algorithm>

namespace RouteChecks {

// Keeps the lowest row for each ticket, since a later row with the same number finds its slot
// already filled. Ticket numbers 1, 2, 2, 3 give rows 0, 1 and 3 for tickets 1, 2 and 3. Slot 0
// and the slots above `tickets` stay -1, so NotIssued is true for them at any row. The clamp keeps
// the index inside the array.
TicketRows FirstRows(const std::vector<EditorStop>& stops, int tickets) {
    TicketRows first;
    first.fill(-1);
    tickets = std::clamp(tickets, 0, StopRecord::ColumnCount);
    for (size_t r = 0; r < stops.size(); ++r) {
        const int t = stops[r].ticketNo;
        if (t >= 1 && t <= tickets && first[static_cast<size_t>(t)] < 0) first[static_cast<size_t>(t)] = static_cast<int>(r);
    }
    return first;
}

// Encodes the whole name first, so the usual writable name costs one call; the
// character-by-character pass runs only after that fails.
std::vector<qsizetype> UnwritableCharacters(const QString& name) {
    std::vector<qsizetype> at;
    if (platform::EncodeCp932(name)) return at;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const qsizetype len = (name[i].isHighSurrogate() && i + 1 < name.size()) ? 2 : 1;
        if (!platform::EncodeCp932(name.mid(i, len))) at.push_back(i);
        // Steps over the second half of a surrogate pair, which would otherwise be tested alone
        // and reported as a second bad character.
        i += len - 1;
    }
    return at;
}

// `at` must be a valid index into the text. The hex code is padded to four digits, so é (E9) shows
// as U+00E9, while a surrogate pair is joined first and shows its full code point.
QString DescribeCharacter(const QString& text, qsizetype at) {
    const bool pair = text[at].isHighSurrogate() && at + 1 < text.size();
    const char32_t cp = pair ? QChar::surrogateToUcs4(text[at], text[at + 1]) : text[at].unicode();
    return QStringLiteral("「%1」(U+%2)")
        .arg(text.mid(at, pair ? 2 : 1),
             QString::number(static_cast<uint>(cp), 16).toUpper().rightJustified(4, u'0'));
}

namespace {

// For problems of a stop or of the whole route; the broadcast line is left at -1. Broadcast
// problems are built in place further down.
void add(std::vector<Problem>& out, Severity s, int row, int col, QString message) {
    out.push_back(Problem{s, row, col, -1, std::move(message)});
}

} // namespace

std::vector<Problem> Run(const RouteDocument& doc) {
    std::vector<Problem> out;
    const auto& stops = doc.stops;
    const int n = static_cast<int>(stops.size());
    const int tickets = doc.FareColumnCount();
    // Does not end the run: the loops below cope with zero or one stop, and the other findings are
    // still wanted.
    if (n < 2)
        add(out, Severity::Warning, -1, -1,
            QStringLiteral("停留所が%1つです。運賃表示器で走らせるには2つ以上要ります。").arg(n));
    for (int r = 0; r < n; ++r) {
        const EditorStop& s = stops[r];
        const QString row = QStringLiteral("%1行目: ").arg(r + 1);
        // A name still held as read is written back byte for byte, so it cannot fail to encode; it
        // only gets a warning if its bytes do not decode. An edited name has to be encoded and can
        // therefore raise an error.
        if (!s.keepBytes) {
            const std::vector<qsizetype> bad = UnwritableCharacters(s.name);
            for (qsizetype at : bad)
                add(out, Severity::Error, r, RouteDocument::NameColumn,
                    row + QStringLiteral("停留所名の%1はコードページ932にない文字なので保存できません")
                              .arg(DescribeCharacter(s.name, at)));
            // With no single character to blame, the refusal comes from the length limit in
            // NameBytes. Testing `bad` first avoids a second message for the same name.
            if (bad.empty() && !RouteDocument::NameBytes(s))
                add(out, Severity::Error, r, RouteDocument::NameColumn,
                    row + QStringLiteral("停留所名が長すぎます"));
        } else if (!platform::IsValidCp932(s.nameBytes)) {
            add(out, Severity::Warning, r, RouteDocument::NameColumn,
                row + QStringLiteral("停留所名にコードページ932として読めないバイトがあります"));
        }
        // The reading becomes announcement text, which code page 932 must hold too.
        for (qsizetype at : UnwritableCharacters(s.reading))
            add(out, Severity::Warning, r, RouteDocument::ReadingColumn,
                row + QStringLiteral("よみの%1はコードページ932にない文字なので放送に使えません")
                          .arg(DescribeCharacter(s.reading, at)));
        if (s.name.trimmed().isEmpty())
            add(out, Severity::Warning, r, RouteDocument::NameColumn,
                row + QStringLiteral("停留所名が空です"));
        // Ticket number 0 passes without a warning. The hint about raising the count is added only
        // up to 150, as no setting reaches further.
        if (s.ticketNo > tickets || s.ticketNo < 0)
            add(out, Severity::Warning, r, RouteDocument::TicketColumn,
                row + QStringLiteral("整理券番号 %1 はこの系統の整理券1～%2の外です").arg(s.ticketNo).arg(tickets) +
                    (s.ticketNo > tickets && s.ticketNo <= StopRecord::ColumnCount
                         ? QStringLiteral("（「ツール」→「整理券の数...」で150まで増やせます）")
                         : QString()));
    }

    // The demo's settings choose the step sound by column 150: a route of 150 tickets
    // leaves no column for its numbers.
    if (doc.profileRest.tickets() > 0 && DispRules::StepSoundAmongFares(tickets, StopRecord::ColumnCount))
        add(out, Severity::Warning, -1, -1,
            DispRules::StepSoundAmongFaresText(tickets, StopRecord::ColumnCount).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));

    // A language the route has names in for some stops only: the board shows those stops
    // in Japanese alone.
    for (int c = RouteDocument::FirstLanguageColumn; c < RouteDocument::TicketColumn; ++c) {
        const QString language = RouteDocument::LanguageOf(c);
        int named = 0;
        int firstEmpty = -1;
        for (int r = 0; r < n; ++r) {
            if (!RouteDocument::NameIn(stops[r], language).isEmpty())
                ++named;
            else if (firstEmpty < 0)
                firstEmpty = r;
        }
        // A language with no names at all, or with all of them, is fine; only a partly filled one
        // is reported, once, at its first empty stop.
        if (named > 0 && named < n)
            add(out, Severity::Warning, firstEmpty, c,
                QStringLiteral("%1の停留所名は%2停留所のうち%3にしかありません（%4行目など）。ない停留所は"
                               "日本語だけを表示します")
                    .arg(RouteDocument::LanguageCaption(c))
                    .arg(n)
                    .arg(named)
                    .arg(firstEmpty + 1));
    }

    // A longer ride never costs less: down a ticket's column (alighting later) and
    // along a row towards ticket 1 (boarding earlier). 0 and -1 are blanks, not fares.
    const auto first = FirstRows(stops, tickets);
    // Compares each fare with the last filled cell above it in the column, so blanks are stepped
    // over: 200, 0, 180 reports 180 against 200. The reference then moves on even after a drop, so
    // 200, 180, 190 gives one warning and not two. Equal fares pass.
    for (int k = 1; k <= tickets; ++k) {
        if (first[k] < 0) continue;
        int prevRow = -1;
        // Starts at the row that first hands out the ticket; values further up belong to nobody's
        // ride and are not compared.
        for (int r = first[k]; r < n; ++r) {
            const int v = stops[r].cols[k];
            if (v <= 0) continue;
            if (prevRow >= 0 && v < stops[prevRow].cols[k])
                add(out, Severity::Warning, r, RouteDocument::FirstDataColumn + k - 1,
                    QStringLiteral(
                        "%1行目: 整理券%2の運賃 %3円が前の停留所（%4行目）の %5円より安くなっています")
                        .arg(r + 1)
                        .arg(k)
                        .arg(v)
                        .arg(prevRow + 1)
                        .arg(stops[prevRow].cols[k]));
            prevRow = r;
        }
    }
    // Walks each row from the highest ticket down to 1, that is from the latest boarding to the
    // earliest, and expects fares not to fall. With 150 for ticket 3, 170 for ticket 2 and 160 for
    // ticket 1, only ticket 1 is reported, against ticket 2.
    for (int r = 0; r < n; ++r) {
        int prevK = -1;
        for (int k = tickets; k >= 1; --k) {
            if (NotIssued(first, r, k)) continue;
            const int v = stops[r].cols[k];
            if (v <= 0) continue;
            if (prevK > 0 && v < stops[r].cols[prevK])
                add(out, Severity::Warning, r, RouteDocument::FirstDataColumn + k - 1,
                    QStringLiteral(
                        "%1行目: 整理券%2の運賃 %3円が、後から乗った整理券%4の %5円より安くなっています")
                        .arg(r + 1)
                        .arg(k)
                        .arg(v)
                        .arg(prevK)
                        .arg(stops[r].cols[prevK]));
            prevK = k;
        }
    }

    int steps = 0;
    for (size_t i = 0; i < doc.tape.size(); ++i) {
        const EditorTapeLine& line = doc.tape[i];
        const QString where = QStringLiteral("放送%1行目: ").arg(i + 1);
        // Counted before the branch for kept lines below, because unchanged lines move the display
        // on as well.
        if (line.record.StepFlag == 1) ++steps;
        // Kept lines are written as they were read and skip the formatting check; a missing field
        // is thus a warning and does not stop the save.
        if (line.keepBytes) {
            if (line.incomplete)
                out.push_back({Severity::Warning, -1, -1, static_cast<int>(i),
                               where + QStringLiteral("文・「%1」・「%2」の3つがそろっていません")
                                           .arg(TapeFlagCaption(false), TapeFlagCaption(true))});
            continue;
        }
        QString why;
        // Only the refusal and its reason matter here; the formatted bytes are dropped.
        if (!TapeFile::FormatRecord(line.record, &why))
            out.push_back({Severity::Error, -1, -1, static_cast<int>(i), where + why});
    }
    // MaxRecords used as a 0-based index is the first line beyond the limit, which is where the
    // problem points.
    if (doc.tape.size() > static_cast<size_t>(TapeFile::MaxRecords))
        out.push_back({Severity::Warning, -1, -1, TapeFile::MaxRecords,
                       QStringLiteral("放送が%1行あります。運賃表示器が読むのは%2行目までで、"
                                      "%3行目から後は放送されません")
                           .arg(doc.tape.size())
                           .arg(TapeFile::MaxRecords)
                           .arg(TapeFile::MaxRecords + 1)});
    // Going from the first stop to the last takes one step fewer than there are stops: 5 stops
    // need 4 lines with the flag at 1. A route without broadcast lines is not checked.
    if (!doc.tape.empty() && n > 0 && steps != n - 1)
        out.push_back({Severity::Warning, -1, -1, -1,
                       QStringLiteral("放送の「%1」が 1 の行が%2行あり、停留所の数−1（%3）と合いません。"
                                      "送りで表示がずれます")
                           .arg(TapeFlagCaption(false))
                           .arg(steps)
                           .arg(n - 1)});
    // Errors first, then each kind in the order of the table, as a user works down it.
    std::stable_sort(out.begin(), out.end(), [](const Problem& a, const Problem& b) {
        if (a.severity != b.severity) return a.severity == Severity::Error;
        auto place = [](const Problem& p) {
            return p.tapeLine >= 0 ? 100000 + p.tapeLine : p.row >= 0 ? p.row : 200000;
        };
        return place(a) < place(b);
    });
    return out;
}

} // namespace RouteChecks
