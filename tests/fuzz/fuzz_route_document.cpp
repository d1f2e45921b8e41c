// The route editor's readers on arbitrary bytes: what opens saves back to the same bytes,
// a rewritten broadcast line reads back as it was, and a paste of the bytes as clipboard
// text is undone completely, whether the other languages' columns are shown or not.
#include "core/editor/RouteEditor.h"
#include "core/editor/Tsv.h"
#include "core/platform/Cp932.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    QString why;
    if (const auto stops = RouteDocument::ReadFare(bytes, &why)) {
        RouteDocument d;
        d.stops = *stops;
        const auto back = d.FareBytes();
        // An empty file reads as no stops and is written with its count.
        if (!back || !(bytes.startsWith(*back) || (bytes.isEmpty() && *back == QByteArray(2, '\0'))))
            std::abort();
    } else if (why.isEmpty()) {
        std::abort();
    }

    RouteDocument doc;
    doc.tape = RouteDocument::ReadTape(bytes);
    if (doc.TapeBytes() != bytes) std::abort();
    for (const EditorTapeLine& line : doc.tape) {
        if (line.incomplete) continue;
        const auto written = TapeFile::FormatRecord(line.record);
        if (!written) continue;
        const auto again = RouteDocument::ReadTape(*written + "\r\n");
        if (again.size() != 1 || again[0].incomplete || again[0].record.Text != line.record.Text ||
            again[0].record.StepFlag != line.record.StepFlag ||
            again[0].record.SoundFlag != line.record.SoundFlag)
            std::abort();
    }

    const QString text = QString::fromUtf8(bytes);
    const std::vector<QStringList> cells = Tsv::Parse(text);
    if (Tsv::Parse(Tsv::Format(cells)) != cells) std::abort();
    RouteEditor ed;
    RouteDocument start;
    start.stops.resize(3);
    ed.Reset(start);
    // With the names in other languages shown and hidden (their columns left out).
    for (const bool languagesShown : {true, false}) {
        ed.Paste(1, 0, text, QRect(), languagesShown);
        while (ed.undoStack()->canUndo())
            ed.undoStack()->undo();
        if (!(ed.document() == start)) std::abort();
    }
    return 0;
}
