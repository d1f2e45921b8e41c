#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

class QIODevice;

// One announcement of the broadcast data file.
struct TapeRecord {
    QString Text;          // what is spoken
    int16_t StepFlag = 0;  // 1: a tape step onto this record also steps the board
    int16_t SoundFlag = 0; // 1 to 3: pre-announcement sound before speaking
};

// The broadcast data file: CP932 text, one record "Text,StepFlag,SoundFlag" a line.
// The reader works on the raw bytes, as the two passes of the load read them: the
// lines are counted first, then the fields are read one after another.
namespace TapeFile {

// What the tape keeps of a file: a route's tape is a few hundred announcements, so
// lines past these bounds are not read, and a larger file costs no more memory.
constexpr int32_t MaxRecords = 10000;
constexpr qsizetype MaxBytes = qsizetype(16) << 20;

// The bytes the load reads from an open file: its first MaxRecords lines, and no
// more of them than end within the first MaxBytes bytes. A file within both bounds
// is read whole.
QByteArray ReadUsable(QIODevice& file);

// Lines as a line-by-line read counts them: every line end (CR LF, CR or LF) ends a
// line, and bytes after the last line end make one more. An empty file has none.
int32_t CountLines(QByteArrayView bytes);

// Reads fields in sequence. A field ends at a comma, a line end or the end of the
// data; blanks before it are skipped; a text may be enclosed in double quotes (then
// it may hold commas). Reading a field at the end of the data raises error 62.
class FieldReader {
public:
    explicit FieldReader(QByteArrayView bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }
    QString ReadText();
    // A whole number in the 16-bit range; empty or not a number reads as 0.
    // Outside the range raises overflow (6).
    int16_t ReadInteger();

private:
    QByteArrayView ReadField(bool* quoted);
    QByteArrayView bytes_;
    qsizetype pos_ = 0;
};

// The second pass of the load: records[1..] are filled in file order until the data
// ends; `pos` counts the records started. A record past the end of `records` raises
// error 9, a record cut short by the end of the data error 62, a flag out of range 6.
// On an error `records` and `pos` stay as far as the reading got.
void ReadRecords(QByteArrayView bytes, std::vector<TapeRecord>& records, int32_t& pos);

// Why the reader could not give `text` back from a written line, or an empty text when it can:
// a line break ends the line, and a text that needs quotes (a comma, blanks at either end, a
// quote in front) cannot hold a quote, since quotes enclose it without an escape.
QString TextProblem(const QString& text);

// One line as the reader reads it back: the text (quoted only when it must be), the two
// flags, no line end. Empty optional with `why` filled when TextProblem or code page 932
// refuses the text.
std::optional<QByteArray> FormatRecord(const TapeRecord& record, QString* why = nullptr);

// The announcements of a route from what is spoken for each stop: an opening line, then
// one "次は" line per stop after the first with the step flag set (so the tape's 送り
// keeps the board in step), the terminus announced as such, with the pre-announcement
// sound for notices (2), the next stop (1) and the terminus (3).
std::vector<TapeRecord> StopAnnouncements(const std::vector<QString>& spoken);

// A whole file: every record a line ended by CR LF.
std::optional<QByteArray> Write(const std::vector<TapeRecord>& records, QString* why = nullptr);

} // namespace TapeFile
