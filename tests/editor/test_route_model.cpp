// The route editor's model: file round trip, edits with undo, paste, checks and helpers.
#include "core/editor/RouteEditor.h"
#include "core/editor/StopsTableModel.h"
#include "core/editor/Tsv.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using testsupport::Le16;
using Doc = RouteDocument;

// A record of the fare data file: name length, name bytes, ticket, 150 columns.
QByteArray Record(const QByteArray& name, int ticket, std::initializer_list<int> cols) {
    // The length counts encoded bytes, not characters, so 髙木 is written with a length of 4. A
    // record takes 2 + name + 2 + 300 bytes, which the byte offsets in the tests below depend on.
    QByteArray r = Le16(static_cast<int>(name.size())) + name + Le16(ticket);
    int n = 0;
    for (int c : cols) {
        r += Le16(c);
        ++n;
    }
    // Continues from the same `n`, so the given and the zero columns together make 150 as long as
    // `cols` has no more than that.
    for (; n < 150; ++n)
        r += Le16(0);
    return r;
}

// The fares go in from `cols[1]`, so the index is the ticket number and `cols[0]` is left as it
// was. `{200, 170}` means 200 for ticket 1 and 170 for ticket 2.
EditorStop Stop(const QString& name, int ticket, std::initializer_list<int> fares = {}) {
    EditorStop s;
    s.name = name;
    s.ticketNo = static_cast<int16_t>(ticket);
    int k = 1;
    for (int f : fares)
        s.cols[static_cast<size_t>(k++)] = static_cast<int16_t>(f);
    return s;
}

// A route of `n` stops, ticket r at row r, fares 100 + 10 per stop, blanks 0.
RouteDocument Triangle(int n) {
    // Fares fall along a row and rise down a column: the third stop gets 120, 110, 100. That is
    // the shape RouteChecks accepts, so the route can serve as one without problems. Columns stop
    // at 50 even when there are more stops.
    RouteDocument d;
    for (int r = 0; r < n; ++r) {
        EditorStop s = Stop(QStringLiteral("停留所%1").arg(r + 1), r + 1);
        for (int k = 1; k <= std::min(r + 1, 50); ++k)
            s.cols[static_cast<size_t>(k)] = static_cast<int16_t>(100 + 10 * (r + 1 - k));
        d.stops.push_back(s);
    }
    return d;
}

// Keeps the order of the problems, so a comparison with the result also checks how they are
// sorted.
QStringList Messages(const std::vector<RouteChecks::Problem>& ps) {
    QStringList out;
    for (const auto& p : ps)
        out << p.message;
    return out;
}

// Uses input that a plain decode and encode would normalise: a character with two codes, mixed
// line ends, stray blanks and incomplete lines. An unedited document must still write back the
// very bytes it was read from.
TEST(RouteDocument, OpeningAndSavingGivesBackTheSameBytes) {
    const QByteArray fare = Le16(3) +
                            Record("\xEE\xE0\x96\xD8", 1, {170, 0, -1}) + // 髙木 with the second code of 髙
                            Record("", 0, {}) +                           // an empty name: 304 bytes
                            Record("\x8E\x52\xE8\xEA\x92\xAC", 2, {200, 170, 0, 0, 5});
    const QByteArray tape = "\"A, B\",0,2\r\n" // quoted text with a comma
                            "  next ,1,1\n"    // blanks before and after, LF only
                            "short,1\r\n"      // a line missing its sound flag
                            "\r\n"             // an empty line
                            "last,1,3";        // no line end
    QString why;
    const auto stops = Doc::ReadFare(fare, &why);
    ASSERT_TRUE(stops) << why.toStdString();
    // Stops the test here on a wrong count, because the lines below index into the vector.
    ASSERT_EQ(stops->size(), 3u);
    EXPECT_EQ((*stops)[0].name, QStringLiteral("髙木"));
    EXPECT_EQ((*stops)[1].name, QString());
    EXPECT_EQ((*stops)[2].cols[5], 5);
    RouteDocument doc;
    doc.stops = *stops;
    doc.tape = Doc::ReadTape(tape);
    // The empty line and the line without its sound flag each count as an entry. Dropping either
    // would make the saved bytes differ.
    ASSERT_EQ(doc.tape.size(), 5u);
    EXPECT_EQ(doc.tape[0].record.Text, QStringLiteral("A, B"));
    // The text is seen without its surrounding blanks, yet `TapeBytes` below still has to give
    // them back.
    EXPECT_EQ(doc.tape[1].record.Text, QStringLiteral("next"));
    EXPECT_TRUE(doc.tape[2].incomplete);
    EXPECT_EQ(doc.FareBytes(), fare);
    EXPECT_EQ(doc.TapeBytes(), tape);

    // Editing another stop keeps the first name's bytes; editing that name writes Windows' code.
    RouteEditor ed;
    ed.Reset(doc);
    ASSERT_TRUE(ed.SetCellText(2, Doc::FirstDataColumn, QStringLiteral("210")));
    QByteArray expected = fare;
    // Offset of the low byte of the third stop's first fare: count 2, first record 308, second
    // record 304, then length 2, name 6 and ticket 2, which makes 624. Both 200 and 210 fit in one
    // byte, so the high byte stays 0 and nothing else may change.
    expected[2 + 308 + 304 + 2 + 6 + 2] = char(210);
    EXPECT_EQ(ed.document().FareBytes(), expected);
    ASSERT_TRUE(ed.SetCellText(0, Doc::NameColumn, QStringLiteral("髙木町")));
    // The name starts at byte 4, after the record count and the name length. Once the name is
    // edited, 髙 turns from EE E0 into FB FC, since the whole name is encoded afresh.
    EXPECT_TRUE(ed.document().FareBytes()->mid(4, 6) == QByteArray("\xFB\xFC\x96\xD8\x92\xAC"));
    // A line appended after the last one gives that line its line end.
    ed.InsertTapeLine(5);
    ASSERT_TRUE(ed.SetTapeText(5, QStringLiteral("end")));
    EXPECT_EQ(ed.document().TapeBytes(), tape + "\r\nend,0,0\r\n");
}

// `ReadFare` returns no value and puts the reason in `why`. The cases are a count cut short at one
// byte, a negative count, one more than the 301 stops allowed, and a count of 2 followed by a
// single record.
TEST(RouteDocument, RefusesFilesItCannotHoldWithTheReason) {
    struct Case {
        QByteArray bytes;
        const char* why;
    };
    const Case cases[] = {
        {QByteArray("\x01", 1), "データの数が読めません"},
        {Le16(-1), "データの数が -1 です"},
        {Le16(302), "データの数が 302 です"},
        {Le16(2) + Record("a", 1, {}), "2件中2件目のデータが不完全です"},
    };
    for (const Case& c : cases) {
        QString why;
        EXPECT_FALSE(Doc::ReadFare(c.bytes, &why));
        EXPECT_TRUE(why.contains(QString::fromUtf8(c.why))) << why.toStdString();
    }
    QString why;
    const auto empty = Doc::ReadFare(QByteArray(), &why); // an empty file is a route of no stops
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

// Each accepted record is formatted, compared byte for byte and then read back. What the reader
// could not restore exactly has to be refused with a reason.
TEST(TapeWriter, WritesLinesTheReaderReadsBack) {
    struct Case {
        TapeRecord record;
        QByteArray line; // empty: refused
    };
    // The text is quoted when it holds a comma or starts with a blank, because the reader strips
    // blanks around unquoted text. An empty text still gives `,0,0`, so an empty `line` can stand
    // for a refusal.
    const Case cases[] = {
        {{QStringLiteral("次は、駅前です。"), 1, 1},
         "\x8E\x9F\x82\xCD\x81\x41\x89\x77\x91\x4F\x82\xC5\x82\xB7\x81\x42,1,1"},
        {{QStringLiteral("a,b"), 0, 2}, "\"a,b\",0,2"},
        {{QStringLiteral(" lead"), -1, 32767}, "\" lead\",-1,32767"},
        {{QStringLiteral("say \"hi\""), 0, 0}, "say \"hi\",0,0"}, // a quote inside an unquoted text
        {{QString(), 0, 0}, ",0,0"},
        {{QStringLiteral("\"q\""), 0, 0}, ""},   // a leading quote would be taken as quoting
        {{QStringLiteral("a,\"b\""), 0, 0}, ""}, // comma and quote together
        {{QStringLiteral("two\nlines"), 0, 0}, ""},
        {{QStringLiteral("Ω🚌"), 0, 0}, ""}, // not in code page 932
    };
    for (const Case& c : cases) {
        QString why;
        const auto line = TapeFile::FormatRecord(c.record, &why);
        // `FormatRecord` must explain a refusal as well as return no value. There is nothing to
        // read back in that case.
        if (c.line.isEmpty()) {
            EXPECT_FALSE(line) << c.record.Text.toStdString();
            EXPECT_FALSE(why.isEmpty());
            continue;
        }
        ASSERT_TRUE(line) << why.toStdString();
        EXPECT_EQ(*line, c.line);
        // The reader advances `pos` before it stores, so the first record lands at index 1 and
        // `pos` ends at 1. Two slots are needed for one record.
        std::vector<TapeRecord> back(2);
        int32_t pos = 0;
        TapeFile::ReadRecords(*line + "\r\n", back, pos);
        EXPECT_EQ(pos, 1);
        EXPECT_EQ(back[1].Text, c.record.Text);
        EXPECT_EQ(back[1].StepFlag, c.record.StepFlag);
        EXPECT_EQ(back[1].SoundFlag, c.record.SoundFlag);
    }
}

TEST(RouteEditor, ReadsNumbersAsTypedOrPasted) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Full-width digits and signs, the minus sign U+2212 and well-placed thousands commas are read
    // like plain ASCII, and an empty text counts as 0. `1,20` is refused because its group has
    // only two digits, and 32768 and -32769 because they do not fit 16 bits.
    const Case cases[] = {
        {"200", 200},   {" 12 ", 12},    {"", 0},     {"２００", 200},  {"-1", -1},         {"－１", -1},
        {"−5", -5},     {"1,200", 1200}, {"+7", 7},   {"32767", 32767}, {"-32768", -32768}, {"32768", {}},
        {"-32769", {}}, {"abc", {}},     {"12a", {}}, {"1,20", {}},     {"1.5", {}},
    };
    for (const Case& c : cases) {
        QString why;
        const auto v = RouteEditor::ParseNumber(QString::fromUtf8(c.text), &why);
        EXPECT_EQ(v.has_value(), c.value.has_value()) << c.text;
        // A failed EXPECT does not end the test, so both sides are checked before they are
        // dereferenced.
        if (v && c.value) {
            EXPECT_EQ(*v, *c.value) << c.text;
        }
        if (!v) {
            EXPECT_FALSE(why.isEmpty());
        }
    }
}

// Takes a snapshot after each edit, then walks the undo stack to the start and back to the end,
// comparing the whole document at every stop.
TEST(RouteEditor, EveryEditUndoesAndRedoes) {
    RouteEditor ed;
    ed.Reset(Triangle(4));
    const RouteDocument start = ed.document();
    std::vector<RouteDocument> states{start};
    auto step = [&](auto&& edit) {
        edit();
        states.push_back(ed.document());
        // An edit that changed nothing would make its undo check meaningless, so each step must
        // leave a document different from the one before.
        EXPECT_FALSE(states.back() == states[states.size() - 2]);
    };
    step([&] { EXPECT_TRUE(ed.SetCellText(1, Doc::NameColumn, QStringLiteral("新しい名前"))); });
    step([&] { EXPECT_TRUE(ed.SetCellText(2, Doc::FirstDataColumn + 1, QStringLiteral("990"))); });
    // The row edits depend on the count left by the earlier ones: 4 stops become 6 here, the
    // removal brings them back to 4, and both moves stay within those 4 rows.
    step([&] { EXPECT_TRUE(ed.InsertStops(0, 2)); });
    step([&] { ed.RemoveStops(3, 2); });
    step([&] { EXPECT_TRUE(ed.MoveStops(0, 2, 1)); });
    step([&] { EXPECT_TRUE(ed.MoveStops(2, 1, -2)); });
    step([&] { ed.ClearCells(QRect(0, 1, 3, 2)); });
    step([&] { EXPECT_TRUE(ed.Paste(0, 2, QStringLiteral("1\t2\n3\t4\n")).ok); });
    step([&] { ed.FillTicketNumbers(); });
    step([&] { ed.FillNotIssued(-1); });
    step([&] { ed.FillFares({150, 20, false, FareRounding::Nearest}); });
    // Has to come before the tape edits below. `Triangle` makes no broadcast lines, and
    // `SetTapeText` refuses a line that does not exist.
    step([&] { ed.GenerateAnnouncements(); });
    step([&] { EXPECT_TRUE(ed.SetTapeText(0, QStringLiteral("はじめ"))); });
    step([&] { ed.SetTapeFlag(0, true, 3); });
    step([&] { ed.InsertTapeLine(1); });
    step([&] { EXPECT_TRUE(ed.MoveTapeLines(0, 1, 1)); });
    step([&] { ed.RemoveTapeLines(0, 2); });
    // Each edit must be exactly one undo step, even when it touches many cells or rows. Otherwise
    // the loops below would fall out of step with `states`.
    EXPECT_EQ(ed.undoStack()->count(), static_cast<int>(states.size()) - 1);
    for (size_t i = states.size() - 1; i > 0; --i) {
        ed.undoStack()->undo();
        EXPECT_TRUE(ed.document() == states[i - 1]) << "undo to state " << i - 1;
    }
    for (size_t i = 1; i < states.size(); ++i) {
        ed.undoStack()->redo();
        EXPECT_TRUE(ed.document() == states[i]) << "redo to state " << i;
    }
}

// Covers values outside 16 bits, text that is no number, moves past either end of the table and a
// row beyond the limit of 301.
TEST(RouteEditor, RefusedEditsChangeNothing) {
    RouteEditor ed;
    ed.Reset(Triangle(3));
    QString why;
    EXPECT_FALSE(ed.SetCellText(0, Doc::TicketColumn, QStringLiteral("40000"), &why));
    EXPECT_TRUE(why.contains(QStringLiteral("−32768～32767")));
    EXPECT_FALSE(ed.SetCellText(0, Doc::FirstDataColumn, QStringLiteral("abc"), &why));
    EXPECT_FALSE(ed.MoveStops(0, 1, -1));
    // Rows 1 and 2 are the last two of three, so moving them down by one would run past the end.
    EXPECT_FALSE(ed.MoveStops(1, 2, 1));
    EXPECT_FALSE(ed.SetTapeText(0, QStringLiteral("x"))); // no such line
    ed.Reset(Triangle(300));
    EXPECT_TRUE(ed.InsertStops(10, 1));
    EXPECT_FALSE(ed.InsertStops(10, 1, &why));
    EXPECT_EQ(why, QStringLiteral("停留所は301までです。"));
    EXPECT_EQ(ed.stopCount(), 301);
    // Only the insert that succeeded is on the stack; the refused one must not leave an empty undo
    // step.
    EXPECT_EQ(ed.undoStack()->count(), 1);
}

TEST(RouteEditor, PastesBlocks) {
    RouteEditor ed;
    ed.Reset(Triangle(3));
    const RouteDocument start = ed.document();

    // Inside the table, as a spreadsheet puts it on the clipboard: name, よみ, the four
    // other languages, ticket, fares.
    auto r = ed.Paste(1, Doc::NameColumn,
                      QStringLiteral("\"a\tb\"\tえー\tA\t\t\t에이\t7\t８００\r\nc\t\t\t\t\t\t8\t900\r\n"));
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.area, QRect(0, 1, 8, 2));
    EXPECT_EQ(ed.document().stops[1].name, QStringLiteral("a\tb"));
    EXPECT_EQ(ed.document().stops[1].reading, QStringLiteral("えー"));
    EXPECT_EQ(Doc::NameIn(ed.document().stops[1], QStringLiteral("en")), QStringLiteral("A"));
    EXPECT_EQ(Doc::NameIn(ed.document().stops[1], QStringLiteral("ko")), QStringLiteral("에이"));
    EXPECT_EQ(ed.document().stops[1].cols[1], 800);
    EXPECT_EQ(ed.document().stops[2].ticketNo, 8);
    EXPECT_EQ(ed.Copy(QRect(0, 1, 8, 2)),
              QStringLiteral("\"a\tb\"\tえー\tA\t\t\t에이\t7\t800\r\nc\t\t\t\t\t\t8\t900\r\n"));
    ed.undoStack()->undo();
    EXPECT_TRUE(ed.document() == start);

    // Text in a number cell refuses the whole block, naming the cell.
    r = ed.Paste(0, Doc::NameColumn, QStringLiteral("x\tえっくす\t\t\t\t\t1\ny\t\t\t\t\t\tten\n"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message,
              QStringLiteral("2行目・整理券番号: 「ten」は数値ではありません。貼り付けをやめました。"));
    r = ed.Paste(0, Doc::FirstDataColumn, QStringLiteral("70000"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(ed.document() == start);
    EXPECT_FALSE(ed.undoStack()->canUndo());

    // Larger than the table: rows are added, columns past the last are left out.
    QString wide;
    for (int c = 0; c < 5; ++c)
        wide += QStringLiteral("%1\t").arg(c + 1);
    wide.chop(1);
    r = ed.Paste(2, Doc::ColumnCount - 3, wide + u'\n' + wide + u'\n' + wide + u'\n');
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(ed.stopCount(), 5);
    EXPECT_EQ(r.area, QRect(Doc::ColumnCount - 3, 2, 3, 3));
    EXPECT_EQ(r.message, QStringLiteral("右端を越える2列は貼り付けませんでした。"));
    EXPECT_EQ(ed.document().stops[4].cols[150], 3);
    EXPECT_EQ(ed.document().stops[4].name, QString());
    ed.undoStack()->undo(); // one step takes the rows away too
    EXPECT_TRUE(ed.document() == start);

    // Past the last row the board holds.
    ed.Reset(Triangle(299));
    r = ed.Paste(298, Doc::TicketColumn, QStringLiteral("1\n2\n3\n4\n"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(ed.stopCount(), 301);
    EXPECT_EQ(r.message, QStringLiteral("301停留所を越える1行は貼り付けませんでした。"));

    // One cell over a selection fills it.
    ed.Reset(Triangle(3));
    r = ed.Paste(0, 0, QStringLiteral("5\r\n"), QRect(Doc::FirstDataColumn, 0, 2, 3));
    ASSERT_TRUE(r.ok);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(ed.document().stops[static_cast<size_t>(row)].cols[2], 5);
    EXPECT_FALSE(ed.Paste(0, 0, QString()).ok);
}

// A block in the layout before the other languages' columns (name, よみ, ticket, fares) is
// pasted so whether they are shown or hidden; while they are hidden copy, paste and clear
// leave them out. Nothing lands in a language's column that was meant for a number, and no
// language's name is lost.
TEST(RouteEditor, PastesTheLayoutWithoutTheLanguagesWhereItWasMeant) {
    struct Case {
        const char* what;
        int column;
        bool shown;
        const char* block;
        bool ok;
        int ticket; // of row 1 after the paste
        std::array<int, 2> fares;
        const char* reading;
        const char* english; // row 1's English name after the paste (before: "Stop 2")
        const char* says;    // a part of the message
    } const cases[] = {
        {"old layout, shown", Doc::NameColumn, true, "a\tえー\t7\t800\t810\r\nb\t\t8\t900\r\n", true, 7, {800, 810},
         "えー", "Stop 2", "言語の列のない並び"},
        {"old layout from よみ, shown", Doc::ReadingColumn, true, "えー\t7\t800\r\n", true, 7, {800, 100}, "えー",
         "Stop 2", "言語の列のない並び"},
        {"old layout with a blank fare, shown", Doc::NameColumn, true, "a\tえー\t\t800\r\n", true, 0, {800, 100},
         "えー", "Stop 2", "言語の列のない並び"},
        {"old layout, hidden", Doc::NameColumn, false, "a\tえー\t7\t800\t810\r\n", true, 7, {800, 810}, "えー",
         "Stop 2", ""},
        {"new layout, blank languages", Doc::NameColumn, true, "a\tえー\t\t\t\t\t7\t800\r\n", true, 7, {800, 100},
         "えー", "", ""},
        {"new layout, names", Doc::NameColumn, true, "a\tえー\tA\t\t\t\t7\t800\r\n", true, 7, {800, 100}, "えー",
         "A", ""},
        {"new layout pasted while hidden", Doc::NameColumn, false, "a\tえー\tA\t\t\t\t7\r\n", false, 2, {110, 100},
         "", "Stop 2", "整理券番号: 「A」は数値ではありません"},
    };
    for (const Case& c : cases) {
        RouteEditor ed;
        RouteDocument d = Triangle(3);
        for (EditorStop& stop : d.stops)
            Doc::SetNameIn(stop, QStringLiteral("en"), QStringLiteral("Stop %1").arg(stop.ticketNo));
        ed.Reset(d);
        const auto r = ed.Paste(1, c.column, QString::fromUtf8(c.block), QRect(), c.shown);
        EXPECT_EQ(r.ok, c.ok) << c.what << ": " << r.message.toStdString();
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(c.says))) << c.what << ": " << r.message.toStdString();
        if (!*c.says) EXPECT_EQ(r.message, QString()) << c.what;
        const EditorStop& stop = ed.document().stops[1];
        EXPECT_EQ(stop.ticketNo, c.ticket) << c.what;
        EXPECT_EQ(stop.cols[1], c.fares[0]) << c.what;
        EXPECT_EQ(stop.cols[2], c.fares[1]) << c.what;
        EXPECT_EQ(stop.reading, QString::fromUtf8(c.reading)) << c.what;
        EXPECT_EQ(Doc::NameIn(stop, QStringLiteral("en")), QString::fromUtf8(c.english)) << c.what;
        for (int col = Doc::FirstLanguageColumn + 1; col < Doc::TicketColumn; ++col)
            EXPECT_EQ(ed.CellText(1, col), QString()) << c.what << " column " << col;
        if (c.ok) {
            ed.undoStack()->undo();
            EXPECT_TRUE(ed.document() == d) << c.what;
        }
    }
    // The second row of the first case: the old layout row by row, English kept there too.
    RouteEditor ed;
    RouteDocument d = Triangle(3);
    Doc::SetNameIn(d.stops[2], QStringLiteral("ko"), QStringLiteral("정류장"));
    ed.Reset(d);
    ASSERT_TRUE(ed.Paste(1, Doc::NameColumn, QStringLiteral("a\tえー\t7\t800\r\nb\t\t8\t900\r\n")).ok);
    EXPECT_EQ(ed.document().stops[2].ticketNo, 8);
    EXPECT_EQ(ed.document().stops[2].cols[1], 900);
    EXPECT_EQ(Doc::NameIn(ed.document().stops[2], QStringLiteral("ko")), QStringLiteral("정류장"));

    // While hidden: a copy is that layout, it pastes back as it was, a clear keeps the names,
    // and one cell over a selection fills the shown cells only.
    const QRect left(Doc::NameColumn, 2, Doc::TicketColumn + 2, 1); // name to fare 1
    EXPECT_EQ(ed.Copy(left, false), QStringLiteral("b\t\t8\t900\r\n"));
    EXPECT_EQ(ed.Copy(left), QStringLiteral("b\t\t\t\t\t정류장\t8\t900\r\n"));
    ASSERT_TRUE(ed.Paste(0, Doc::NameColumn, ed.Copy(left, false), QRect(), false).ok);
    EXPECT_EQ(ed.document().stops[0].name, QStringLiteral("b"));
    EXPECT_EQ(ed.document().stops[0].cols[1], 900);
    ed.ClearCells(left, false);
    EXPECT_EQ(ed.document().stops[2].name, QString());
    EXPECT_EQ(ed.document().stops[2].cols[1], 0);
    EXPECT_EQ(Doc::NameIn(ed.document().stops[2], QStringLiteral("ko")), QStringLiteral("정류장"));
    const auto filled = ed.Paste(0, 0, QStringLiteral("9"), QRect(Doc::ReadingColumn, 2, Doc::TicketColumn, 1), false);
    ASSERT_TRUE(filled.ok) << filled.message.toStdString();
    EXPECT_EQ(ed.document().stops[2].reading, QStringLiteral("9"));
    EXPECT_EQ(ed.document().stops[2].ticketNo, 9);
    EXPECT_EQ(Doc::NameIn(ed.document().stops[2], QStringLiteral("ko")), QStringLiteral("정류장"));
}

TEST(Tsv, ReadsAndWritesSpreadsheetClipboards) {
    struct Case {
        const char* text;
        std::vector<QStringList> rows;
    };
    // A lone tab is one row of two empty cells, whereas an empty text has no rows at all. A final
    // line end closes the last row without starting another.
    const Case cases[] = {
        {"a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a\tb\nc", {{"a", "b"}, {"c"}}},
        {"\t\n", {{"", ""}}},
        {"\"x\ty\"\t\"line\nbreak\"\n", {{"x\ty", "line\nbreak"}}},
        {"\"say \"\"hi\"\"\"\n", {{"say \"hi\""}}},
        {"5\"\t\"open\n", {{"5\"", "\"open"}}}, // quotes that do not enclose stay as they are
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<QStringList> rows = Tsv::Parse(QString::fromUtf8(c.text));
        EXPECT_EQ(rows, c.rows) << c.text;
        // Compares parsed cells, not text, because `Format` may choose other line ends or quoting
        // than the input had.
        EXPECT_EQ(Tsv::Parse(Tsv::Format(rows)), rows) << c.text;
    }
}

TEST(RouteChecks, FindsWhatTheBoardWouldShowWrong) {
    RouteDocument d;
    d.stops = {
        Stop(QStringLiteral("駅前"), 1, {170}), Stop(QStringLiteral(""), 2, {200, 170}),
        Stop(QStringLiteral("Ω🚌通り"), 3, {190, 210, 170, 999}), // 190 < 200 above; 190 < 210 beside
        Stop(QStringLiteral("終点"), 51, {250, 230, 200, 5}),    // column 4 is not issued: not compared
    };
    d.tape = {EditorTapeLine{{QStringLiteral("a,\"b\""), 1, 0}, {}, "\r\n", false, false}};
    const auto problems = RouteChecks::Run(d);
    const QStringList msgs = Messages(problems);
    const QStringList expected = {
        // errors first, then the warnings down the table and the broadcast lines
        QStringLiteral("3行目: 停留所名の「🚌」(U+1F68C)はコードページ932にない文字なので保存できません"),
        QStringLiteral("放送1行目: 「,」と「\"」を同じ文に入れることはできません"),
        QStringLiteral("2行目: 停留所名が空です"),
        QStringLiteral("3行目: 整理券1の運賃 190円が前の停留所（2行目）の 200円より安くなっています"),
        QStringLiteral("3行目: 整理券1の運賃 190円が、後から乗った整理券2の 210円より安くなっています"),
        QStringLiteral("4行目: 整理券番号 51 はこの系統の整理券1～50の外です（「ツール」→「整理券の数...」で150まで増やせます）"),
        QStringLiteral(
            "放送の「表示も送る」が 1 の行が1行あり、停留所の数−1（3）と合いません。送りで表示がずれます"),
    };
    EXPECT_EQ(msgs, expected);
    ASSERT_EQ(problems.size(), expected.size());
    EXPECT_EQ(problems[0].severity, RouteChecks::Severity::Error);
    EXPECT_EQ(problems[0].row, 2);
    EXPECT_EQ(problems[0].column, Doc::NameColumn);
    EXPECT_EQ(problems[1].severity, RouteChecks::Severity::Error);
    EXPECT_EQ(problems[1].tapeLine, 0);
    EXPECT_EQ(problems[2].severity, RouteChecks::Severity::Warning);
    EXPECT_EQ(problems[3].column, Doc::FirstDataColumn);
    EXPECT_EQ(problems[4].column, Doc::FirstDataColumn);
    EXPECT_EQ(problems[5].column, Doc::TicketColumn);
    EXPECT_TRUE(RouteChecks::HasErrors(problems));
    // Broadcast lines past what the board reads are said once, at the first unread line.
    RouteDocument longTape = Triangle(2);
    longTape.tape.resize(static_cast<size_t>(TapeFile::MaxRecords) + 2,
                         EditorTapeLine{{QStringLiteral("x"), 0, 0}, {}, "\r\n", false, false});
    longTape.tape[0].record.StepFlag = 1;
    const auto tapeProblems = RouteChecks::Run(longTape);
    ASSERT_EQ(tapeProblems.size(), 1u) << Messages(tapeProblems).join(u'\n').toStdString();
    EXPECT_EQ(
        tapeProblems[0].message,
        QStringLiteral(
            "放送が10002行あります。運賃表示器が読むのは10000行目までで、10001行目から後は放送されません"));
    EXPECT_EQ(tapeProblems[0].tapeLine, TapeFile::MaxRecords);
    longTape.tape.resize(static_cast<size_t>(TapeFile::MaxRecords));
    EXPECT_TRUE(RouteChecks::Run(longTape).empty());
    // A route the board shows well has nothing to say.
    d = Triangle(5);
    EXPECT_TRUE(RouteChecks::Run(d).empty()) << Messages(RouteChecks::Run(d)).join(u'\n').toStdString();
    QString why;
    RouteDocument bad;
    bad.stops = {Stop(QStringLiteral("Ω🚌"), 1)};
    EXPECT_FALSE(bad.FareBytes(&why));
    EXPECT_EQ(why, QStringLiteral("1行目の停留所名の「🚌」はコードページ932で表せません"));
}

TEST(RouteEditor, FillHelpers) {
    RouteEditor ed;
    RouteDocument d;
    for (int r = 0; r < 5; ++r)
        d.stops.push_back(Stop(QStringLiteral("S%1").arg(r), 0));
    ed.Reset(d);
    ed.FillTicketNumbers();
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(ed.document().stops[static_cast<size_t>(r)].ticketNo, r < 4 ? r + 1 : 0) << r;

    // Per stop, 25 yen a stop: 170, 195, 220, 245, 270 rounded to the nearest 10 / up / down.
    struct Case {
        FareRounding mode;
        std::vector<int> column1;
    };
    const Case cases[] = {
        {FareRounding::Nearest, {170, 200, 220, 250, 270}},
        {FareRounding::Up, {170, 200, 220, 250, 270}},
        {FareRounding::Down, {170, 190, 220, 240, 270}},
        {FareRounding::None, {170, 195, 220, 245, 270}},
    };
    for (const Case& c : cases) {
        ed.FillFares({170, 25, false, c.mode});
        for (int r = 0; r < 5; ++r)
            EXPECT_EQ(ed.document().stops[static_cast<size_t>(r)].cols[1], c.column1[static_cast<size_t>(r)]);
    }
    EXPECT_EQ(ed.document().stops[4].cols[3], 220); // boarded at row 3, two stops on
    EXPECT_EQ(ed.document().stops[1].cols[3], 0);   // not yet issued: left alone

    // Per section: rows 0-1 hand out ticket 1, rows 2-4 ticket 2 (a section of three stops).
    d.stops = {Stop("a", 1), Stop("b", 0), Stop("c", 2), Stop("d", 0), Stop("e", 0)};
    ed.Reset(d);
    ed.FillFares({200, 40, true, FareRounding::Nearest});
    const std::vector<std::array<int, 2>> expected = {{200, 0}, {200, 0}, {240, 200}, {240, 200}, {240, 200}};
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(ed.document().stops[static_cast<size_t>(r)].cols[1], expected[static_cast<size_t>(r)][0]);
        EXPECT_EQ(ed.document().stops[static_cast<size_t>(r)].cols[2], expected[static_cast<size_t>(r)][1]);
    }
    ed.FillNotIssued(-1);
    EXPECT_EQ(ed.document().stops[1].cols[2], -1);
    EXPECT_EQ(ed.document().stops[2].cols[2], 200);
    EXPECT_EQ(ed.document().stops[0].cols[50], -1);
    ed.FillNotIssued(0);
    EXPECT_EQ(ed.document().stops[1].cols[2], 0);

    ed.GenerateAnnouncements();
    const auto& tape = ed.document().tape;
    ASSERT_EQ(tape.size(), 5u);
    EXPECT_EQ(tape[0].record.Text, QStringLiteral("ご乗車ありがとうございます。このバスは、e行きです。"));
    EXPECT_EQ(tape[1].record.Text, QStringLiteral("次は、bです。"));
    EXPECT_EQ(tape[4].record.Text, QStringLiteral("次は、終点、eです。"));
    EXPECT_EQ(tape[4].record.SoundFlag, 3);
    int steps = 0;
    for (const auto& l : tape)
        steps += l.record.StepFlag == 1;
    EXPECT_EQ(steps, 4); // the board steps once per stop after the first
    EXPECT_TRUE(RouteChecks::Run(ed.document()).empty());
}

TEST(RouteDocument, StopsCarryTheirProfileEntriesAndReadingsAreSpoken) {
    RouteDocument d = Triangle(3);
    RouteProfile p;
    p.other.insert(QStringLiteral("later"), 1);
    p.stops = {{QStringLiteral("いち"), {}},
               {QString(), {{QStringLiteral("en"), QStringLiteral("Two")}}},
               {QStringLiteral("さん"), {}},
               {QStringLiteral("よん"), {}}}; // one past the last stop
    d.SetProfile(p);
    EXPECT_EQ(d.stops[0].reading, QStringLiteral("いち"));
    EXPECT_TRUE(d.Profile() == p);

    // A stop moved takes its entry along; the one past the last stop stays last.
    RouteEditor ed;
    ed.Reset(d);
    ASSERT_TRUE(ed.MoveStops(0, 1, 2));
    const RouteProfile moved = ed.document().Profile();
    ASSERT_EQ(moved.stops.size(), 4u);
    EXPECT_EQ(moved.stops[2].reading, QStringLiteral("いち"));
    EXPECT_EQ(moved.stops[0].other.value(QStringLiteral("en")).toString(), QStringLiteral("Two"));
    EXPECT_EQ(moved.stops[3].reading, QStringLiteral("よん"));
    ed.undoStack()->undo();

    // The announcements speak the reading where there is one, the name elsewhere.
    ASSERT_TRUE(ed.SetCellText(1, Doc::ReadingColumn, QStringLiteral("に")));
    ed.GenerateAnnouncements();
    const auto& tape = ed.document().tape;
    ASSERT_EQ(tape.size(), 3u);
    EXPECT_EQ(tape[0].record.Text, QStringLiteral("ご乗車ありがとうございます。このバスは、さん行きです。"));
    EXPECT_EQ(tape[1].record.Text, QStringLiteral("次は、にです。"));
    ASSERT_TRUE(ed.SetCellText(1, Doc::ReadingColumn, QString()));
    ed.GenerateAnnouncements();
    EXPECT_EQ(ed.document().tape[1].record.Text, QStringLiteral("次は、停留所2です。"));
    ASSERT_TRUE(ed.SetCellText(1, Doc::ReadingColumn, QStringLiteral("🚌")));
    EXPECT_TRUE(Messages(ed.problems())
                    .contains(QStringLiteral(
                        "2行目: よみの「🚌」(U+1F68C)はコードページ932にない文字なので放送に使えません")));

    // A file only where it holds something or was there; never over an unreadable one.
    EXPECT_FALSE(Triangle(2).ProfileBytes(false));
    EXPECT_TRUE(Triangle(2).ProfileBytes(true));
    EXPECT_EQ(*d.ProfileBytes(false), p.Write());
    d.profileLocked = true;
    EXPECT_FALSE(d.ProfileBytes(true));
}

// The names in other languages: a column each beside よみ, edited, pasted and undone
// as the others are, saved in the profile with whatever else its entries hold.
TEST(RouteDocument, NamesInOtherLanguagesGoThroughTheProfile) {
    RouteDocument d = Triangle(3);
    RouteProfile p;
    p.other.insert(QStringLiteral("later"), 1);
    const QJsonObject first{{QStringLiteral("names"), QJsonObject{{QStringLiteral("en"), QStringLiteral("One")},
                                                                   {QStringLiteral("fr"), QStringLiteral("Un")}}},
                            {QStringLiteral("unknown"), QJsonArray{1, 2}}};
    p.stops = {{QString(), first}, {}, {}};
    d.SetProfile(p);
    const RouteProfile opened = d.Profile();

    RouteEditor ed;
    ed.Reset(d);
    StopsTableModel model(&ed);
    const int en = Doc::FirstLanguageColumn, ko = Doc::FirstLanguageColumn + 3;
    EXPECT_EQ(model.headerData(en, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("英語"));
    EXPECT_EQ(model.headerData(ko, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("韓国語"));
    EXPECT_EQ(model.index(0, en).data().toString(), QStringLiteral("One"));
    ASSERT_TRUE(model.setData(model.index(0, ko), QStringLiteral("하나"), Qt::EditRole));
    ASSERT_TRUE(model.setData(model.index(0, en), QString(), Qt::EditRole));
    ASSERT_TRUE(ed.Paste(1, en, QStringLiteral("Two\t两\t兩\t둘\r\n")).ok);
    EXPECT_TRUE(Messages(ed.problems())
                    .contains(QStringLiteral("英語の停留所名は3停留所のうち1にしかありません（1行目など）。ない停留所は"
                                             "日本語だけを表示します")));

    // Saved and read again: the names as edited, the unknown language and keys as they were.
    const RouteProfile saved = *RouteProfile::Read(*ed.document().ProfileBytes(true), nullptr);
    EXPECT_EQ(saved.stops[0].name(QStringLiteral("en")), QString());
    EXPECT_EQ(saved.stops[0].name(QStringLiteral("fr")), QStringLiteral("Un"));
    EXPECT_EQ(saved.stops[0].name(QStringLiteral("ko")), QStringLiteral("하나"));
    EXPECT_EQ(saved.stops[0].other.value(QStringLiteral("unknown")), (QJsonArray{1, 2}));
    EXPECT_EQ(saved.stops[1].languages(), (QStringList{"en", "ko", "zh-Hans", "zh-Hant"}));
    EXPECT_EQ(saved.stops[1].name(QStringLiteral("zh-Hant")), QStringLiteral("兩"));
    EXPECT_EQ(saved.other.value(QStringLiteral("later")), 1);
    RouteDocument reopened = Triangle(3);
    reopened.SetProfile(saved);
    EXPECT_EQ(reopened.Profile().Write(), saved.Write());

    while (ed.undoStack()->canUndo())
        ed.undoStack()->undo();
    EXPECT_TRUE(ed.document().Profile() == opened);
}

// The model is changed both through `setData` and through the editor directly, and has to follow
// either way.
TEST(StopsTableModel, GreysTicketsNotYetHandedOutAndMarksUnwritableCharacters) {
    RouteEditor ed;
    RouteDocument d;
    d.stops = {Stop(QStringLiteral("A"), 1, {170}), Stop(QStringLiteral("Ωx🚌y"), 2, {200, 170})};
    ed.Reset(d);
    StopsTableModel model(&ed);
    // Tickets count from 1, so ticket 1 sits in the first data column itself.
    auto notIssued = [&](int row, int ticket) {
        return model.index(row, Doc::FirstDataColumn + ticket - 1)
            .data(StopsTableModel::NotIssuedRole)
            .toBool();
    };
    EXPECT_FALSE(notIssued(0, 1));
    EXPECT_TRUE(notIssued(0, 2));
    EXPECT_FALSE(notIssued(1, 2));
    EXPECT_TRUE(notIssued(1, 3));
    // The position is an index into the UTF-16 text: Ω is 0, x is 1 and 🚌 starts at 2. The emoji
    // takes two units but is reported once, and Ω is not reported since it can be written.
    EXPECT_EQ(model.index(1, 0).data(StopsTableModel::UnwritableRole).value<QList<int>>(), QList<int>{2});

    // Moving ticket 2 later greys the cell that was issued.
    ASSERT_TRUE(model.setData(model.index(1, Doc::TicketColumn), QStringLiteral("0"), Qt::EditRole));
    // With the ticket at row 1 set to 0, the highest number handed out so far is 1, so ticket 2
    // counts as not issued although its cell still holds a fare.
    EXPECT_TRUE(notIssued(1, 2));
    QSignalSpy refused(&model, &StopsTableModel::refused);
    EXPECT_FALSE(model.setData(model.index(0, Doc::FirstDataColumn), QStringLiteral("99999"), Qt::EditRole));
    ASSERT_EQ(refused.count(), 1);
    // The refused value must not show up in the view; the cell keeps its old fare, and the
    // `refused` signal is sent once.
    EXPECT_EQ(model.index(0, Doc::FirstDataColumn).data().toString(), QStringLiteral("170"));

    // Structure changes reach the view as row inserts and removals.
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    ASSERT_TRUE(ed.InsertStops(1, 2));
    // Two stops inserted together arrive as one signal covering both rows.
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(model.rowCount(), 4);
    ed.undoStack()->undo();
    EXPECT_EQ(model.rowCount(), 2);
}

} // namespace
