/*
 * Turns the bytes of a settings file into a Settings and back. Both directions run through the one
 * template Walk, whose statement order is the byte order of the file, so a field added, moved or
 * removed there changes reading and writing together. Read gives Walk a Reader and Write gives it
 * a Writer; neither stops the walk on a failure but remembers it, and the caller asks for it at
 * the end. Texts also carry their raw bytes in s.Stored, filled on reading and consulted on
 * writing.
 */
#include "core/settings/IniFile.h"

#include "core/platform/Cp932.h"

#include <type_traits>

namespace IniFile {
namespace {

// Walks the file; once a field does not fit, every later field is left as it is.
class Reader {
public:
    // Holds only a view, so the file's bytes must outlive the Reader.
    explicit Reader(QByteArrayView file) : file_(file) {}

    bool ok() const { return ok_; }
    qsizetype pos() const { return pos_; }

    void i16(int16_t& v) {
        // take() has already moved past the field, and le() looks back at it. 0xFFFF arrives here
        // as -1.
        if (take(2)) v = static_cast<int16_t>(static_cast<uint16_t>(le(2)));
    }
    void i32(int32_t& v) {
        if (take(4)) v = static_cast<int32_t>(le(4));
    }
    void colour(uint32_t& v) {
        if (take(4)) v = le(4);
    }
    void text(QString& v, std::optional<StoredText>& stored) {
        if (!take(2)) return;
        const qsizetype count = le(2); // unsigned: up to 65535 bytes
        // If the count fits but its bytes do not, v and stored keep their old values, though pos_
        // is already past the count.
        if (!take(count)) return;
        const QByteArrayView bytes = file_.sliced(pos_ - count, count);
        v = platform::DecodeCp932(bytes);
        // toByteArray copies, so the stored bytes stay valid once the file's buffer is gone.
        stored = StoredText{v, bytes.toByteArray()};
    }

private:
    bool take(qsizetype n) {
        // pos_ never passes the end, so the remainder is never negative. Taking 0 bytes at the
        // very end succeeds, which lets an empty text close a block.
        if (!ok_ || file_.size() - pos_ < n) {
            ok_ = false;
            return false;
        }
        pos_ += n;
        return true;
    }
    // The n bytes just taken, little-endian.
    uint32_t le(int n) const {
        // Starts at the highest byte: 34 12 gives 0x12, then 0x12 << 8 | 0x34 = 0x1234. The
        // uint8_t cast keeps a byte of 0x80 or more from spreading its sign over the upper bits.
        uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i)
            v = v << 8 | static_cast<uint8_t>(file_[pos_ - n + i]);
        return v;
    }

    QByteArrayView file_;
    qsizetype pos_ = 0;
    bool ok_ = true;
};

// Collects the bytes in out_. A text that cannot be stored puts its caption in result_.field, and
// a non-empty field is the only mark of refusal, so every text needs a non-empty caption. Fixed
// fields are still appended after a refusal, but finish() then leaves the bytes unset.
class Writer {
public:
    bool refused() const { return !result_.field.isEmpty(); }
    WriteResult finish() {
        if (!refused()) result_.bytes = out_;
        // Moves the result out of the writer, so this is the last call on it.
        return std::move(result_);
    }

    void i16(int16_t v) {
        const auto u = static_cast<uint16_t>(v);
        out_.append(static_cast<char>(u & 0xFF));
        out_.append(static_cast<char>(u >> 8));
    }
    void i32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8)
            out_.append(static_cast<char>((u >> shift) & 0xFF));
    }
    void colour(uint32_t v) { i32(static_cast<int32_t>(v)); }
    void text(const QString& v, const QString& field, const std::optional<StoredText>& stored) {
        if (refused()) return;
        // Bytes that came from a file had a 16-bit count there, so their size fits the count again
        // without a check.
        if (stored && stored->text == v) {
            i16(static_cast<int16_t>(static_cast<uint16_t>(stored->bytes.size())));
            out_ += stored->bytes;
            return;
        }
        qsizetype failedAt = -1;
        const std::optional<QByteArray> bytes = platform::EncodeCp932(v, &failedAt);
        if (!bytes) {
            result_.field = field;
            // The whole character, also when it lies outside the basic plane.
            const qsizetype at = failedAt >= 0 && failedAt < v.size() ? failedAt : 0;
            const bool pair = at + 1 < v.size() && v[at].isHighSurrogate() && v[at + 1].isLowSurrogate();
            result_.character = v.mid(at, pair ? 2 : 1);
            return;
        }
        // 65535 bytes still fit the count; 65536 would wrap to 0. The character stays empty, which
        // tells this refusal from one over a character.
        if (bytes->size() > 0xFFFF) {
            result_.field = field;
            return;
        }
        i16(static_cast<int16_t>(static_cast<uint16_t>(bytes->size())));
        out_ += *bytes;
    }

private:
    QByteArray out_;
    WriteResult result_;
};

// Captions of the stored texts, for the message when one cannot be stored.
const QString& FolderCaption(int i) {
    static const QString c[2] = {QStringLiteral("運賃データ(*.hy3)のあるフォルダー"),
                                 QStringLiteral("放送用データ(*****Tp.csv)のあるフォルダー")};
    return c[i];
}
const QString& PanelCaption(int i) {
    static const QString c[3] = {QStringLiteral("バックライトOFF時の画像"), QStringLiteral("ON1の画像"),
                                 QStringLiteral("ON2の画像")};
    return c[i];
}
QString SoundCaption(int i) {
    switch (i) {
    case 0:
        return QStringLiteral("系統設定時のサウンド");
    case 1:
        return QStringLiteral("リセット時のサウンド");
    case 7:
        return QStringLiteral("送り・戻し時のサウンド：常に右記のサウンドを鳴らす");
    case 3:
        return QStringLiteral("放送前のサウンド：常に右記のサウンドを鳴らす");
    default:
        break;
    }
    // Numbers the options of each group from 1: 8, 9, 10 become 1, 2, 3, and so do 4, 5, 6.
    const bool step = i >= 8;
    return (step ? QStringLiteral("送り・戻し時のサウンド：「%1」の場合")
                 : QStringLiteral("放送前のサウンド：「%1」の場合"))
        .arg(step ? i - 7 : i - 3);
}

// One layout for both directions: `io` is a Reader or a Writer, S a Settings or a const Settings.
template <class IO, class S> void Walk(IO& io, S& s) {
    constexpr bool writing = std::is_same_v<IO, Writer>;
    // Counts up once per text, so both directions must visit the texts in the same order. The
    // blocks hold 2 + 3 + 10 + 2 = 17, which fills TextCount exactly; one more text without a
    // larger TextCount would index past the array.
    size_t textNo = 0; // the texts' order in the file, for their stored bytes
    auto text = [&](auto& v, const QString& field) {
        auto& stored = s.Stored.texts[textNo++];
        if constexpr (writing)
            io.text(v, field, stored);
        else
            io.text(v, stored);
    };

    // 1 FolderInfo
    for (int i = 0; i < 2; ++i)
        text(s.Folder.folders[i], FolderCaption(i));

    // 2 PanelInfo
    io.i16(s.Panel.labelsShown);
    for (auto& c : s.Panel.labelColours)
        io.colour(c);
    io.i16(s.Panel.numberingStyle);
    io.i16(s.Panel.leadingZero);
    // The file's order, not the index order: the third value belongs to panelChoice[7]. All eight
    // have the same size, so a changed order would still read without failing and only mix up the
    // options.
    for (int i : {0, 1, 7, 6, 3, 2, 4, 5})
        io.i16(s.Panel.panelChoice[i]);
    for (int i = 0; i < 3; ++i)
        text(s.Panel.userPanelFiles[i], PanelCaption(i));

    // 3 DegitInfo
    for (auto& c : s.Digit.cellColours)
        io.colour(c);
    // Again not in index order: [4] comes second among the shown flags but fourth among the cells.
    io.i16(s.Digit.infoDigitOn[0]);
    io.i16(s.Digit.infoDigitCell[0]);
    io.i16(s.Digit.infoDigitOn[4]);
    io.i16(s.Digit.infoDigitOn[1]);
    io.i16(s.Digit.infoDigitCell[1]);
    io.i16(s.Digit.infoDigitOn[2]);
    io.i16(s.Digit.infoDigitCell[2]);
    io.i16(s.Digit.infoDigitOn[3]);
    io.i16(s.Digit.infoDigitCell[4]);
    io.i16(s.Digit.infoDigitCell[3]);

    // 4 ChimeiInfo
    io.colour(s.Chimei.stripColours[0]);
    io.colour(s.Chimei.stripColours[1]);
    io.i16(s.Chimei.nameFont);
    io.i16(s.Chimei.nameBold);
    io.i16(s.Chimei.tsugiwaMode);
    io.colour(s.Chimei.stripColours[2]);
    io.i16(s.Chimei.tsugiwaFont);
    io.i16(s.Chimei.tsugiwaBold);

    // 5 SoundInfo
    auto sound = [&](int i) { text(s.Sound.soundFiles[i], SoundCaption(i)); };
    sound(0);
    sound(1);
    io.i16(s.Sound.soundChoice[0]);
    io.i16(s.Sound.soundChoice[1]);
    io.i16(s.Sound.stepSoundTiming[0]);
    io.i16(s.Sound.stepSoundTiming[1]);
    sound(7);
    io.i16(s.Sound.stepSoundColumn);
    for (int i : {8, 9, 10})
        sound(i);
    io.i16(s.Sound.soundChoice[2]);
    io.i16(s.Sound.soundChoice[3]);
    io.i16(s.Sound.announceSoundTiming[0]);
    io.i16(s.Sound.announceSoundTiming[1]);
    for (int i : {3, 4, 5, 6})
        sound(i);

    // 6 PreviewInfo
    io.i16(s.Preview.previewOn);
    text(s.Preview.pluginPath, QStringLiteral("整理券プラグイン"));
    for (auto& v : s.Preview.dateMode)
        io.i16(v);
    text(s.Preview.fixedDate, QStringLiteral("日付の設定：右記の日付に固定"));

    // 7 CtrlDataInfo
    io.i16(s.CtrlData.HiddenFrame);
    io.i32(s.CtrlData.stripScroll[0]);
    io.i32(s.CtrlData.stripScroll[1]);
    io.i16(s.CtrlData.lateNight);
    io.i16(s.CtrlData.previewPaneOpen);
    io.i32(s.CtrlData.Left);
    io.i32(s.CtrlData.Top);

    // 8 FormInfo
    io.i32(s.Form.Left);
    io.i32(s.Form.Top);

    // 9 CustomColors
    for (auto& c : s.CustomColors)
        io.colour(c);

    // 10 cell count, 11 CellOptions: always fifty entries, whatever the count says
    if constexpr (writing)
        io.i16(CellCount);
    else
        io.i16(s.StoredCellCount);
    // Cells[0] is skipped and keeps its defaults. The loop covers 50 * 3 * 2 = 300 bytes.
    for (int k = 1; k <= CellCount; ++k) {
        io.i16(s.Cells[static_cast<size_t>(k)].Shift);
        io.i16(s.Cells[static_cast<size_t>(k)].ZeroMode);
        io.i16(s.Cells[static_cast<size_t>(k)].FillZero);
    }
}

} // namespace

ReadResult Read(QByteArrayView file) {
    ReadResult r;
    Reader reader(file);
    Walk(reader, r.settings);
    r.complete = reader.ok();
    // After a failure pos() stands before the part that did not fit, so the whole size is reported
    // instead.
    r.bytesUsed = reader.ok() ? reader.pos() : file.size();
    return r;
}

WriteResult Write(const Settings& s) {
    Writer writer;
    Walk(writer, s);
    return writer.finish();
}

QString PathFor(const QString& folder, const QString& baseName) {
    const bool ends = folder.endsWith(u'/') || folder.endsWith(u'\\');
    // An empty folder does not end in a separator, so it gives "/" and the name, a path at the
    // root.
    return folder + (ends ? QString() : QStringLiteral("/")) + baseName + QStringLiteral(".in4");
}

} // namespace IniFile
