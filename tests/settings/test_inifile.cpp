// The settings file's byte layout, read and written without any window.
#include "core/settings/IniFile.h"
#include "support/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using testsupport::Le16;
using testsupport::Le32;
// A text: its byte count, then the code page 932 bytes.
QByteArray text(const QByteArray& cp932) {
    return Le16(static_cast<int>(cp932.size())) + cp932;
}

const QByteArray Unchin = QByteArray::fromHex("895E92C0"); // 運賃
const QByteArray Maru1 = QByteArray::fromHex("8740");      // ①
const QByteArray Nana = QByteArray::fromHex("8EB5");       // 七
const QByteArray Taka = QByteArray::fromHex("FBFC");       // 髙

// A file with a different value in nearly every field, laid out field by field.
QByteArray FullFile(int storedCellCount = 50) {
    QByteArray f;
    // 1 FolderInfo
    f += text("C:\\" + Unchin); // Text2(0): C:\運賃, 7 bytes
    f += text("tp");            // Text2(1)
    // 2 PanelInfo
    f += Le16(0);              // Check1 off
    f += Le32(0x00112233);     // Command5(0)
    f += Le32(0x00445566);     // Command5(1)
    f += Le32(0x00778899);     // Command5(2)
    f += Le16(11);             // Combo2
    f += Le16(1);              // Check2
    f += Le16(0);              // Option3(0)
    f += Le16(-1);             // Option3(1) individual panels
    f += Le16(0);              // Option3(7)
    f += Le16(-1);             // Option3(6) OFF: user panel
    f += Le16(-1);             // Option3(3) ON1: built-in
    f += Le16(0);              // Option3(2)
    f += Le16(0);              // Option3(4)
    f += Le16(-1);             // Option3(5) ON2: user panel
    f += text("off.bmp");      // txtSelectPanel(0)
    f += text("");             // txtSelectPanel(1)
    f += text(Maru1 + ".gif"); // txtSelectPanel(2): ①.gif
    // 3 DegitInfo
    f += Le32(0x000000FF); // Command8(0)
    f += Le32(0x0000FF00); // Command8(1)
    f += Le32(0x00FF0000); // Command8(2)
    f += Le16(1);          // Check3(0)
    f += Le16(49);         // Combo4(0): cell 50
    f += Le16(1);          // Check3(4)
    f += Le16(0);          // Check3(1)
    f += Le16(2);          // Combo4(1)
    f += Le16(1);          // Check3(2)
    f += Le16(3);          // Combo4(2)
    f += Le16(1);          // Check3(3)
    f += Le16(149);        // Combo4(4): column 150
    f += Le16(4);          // Combo4(3)
    // 4 ChimeiInfo
    f += Le32(0x00010203); // Command9(0)
    f += Le32(0x00040506); // Command9(1)
    f += Le16(4);          // Combo3
    f += Le16(1);          // Check4
    f += Le16(2);          // Combo6
    f += Le32(0x00070809); // Command9(2)
    f += Le16(3);          // Combo5
    f += Le16(1);          // Check5
    // 5 SoundInfo
    f += text("a.wav");       // txtSelectSound(0)
    f += text("");            // txtSelectSound(1)
    f += Le16(0);             // Option2(0)
    f += Le16(-1);            // Option2(1) by column
    f += Le16(-1);            // Option6(0) synchronous
    f += Le16(0);             // Option6(1)
    f += text(Nana + ".wav"); // txtSelectSound(7): 七.wav
    f += Le16(7);             // Combo1
    f += text("8");           // txtSelectSound(8)
    f += text("9");           // txtSelectSound(9)
    f += text("10");          // txtSelectSound(10)
    f += Le16(0);             // Option2(2)
    f += Le16(-1);            // Option2(3) by flag
    f += Le16(0);             // Option7(0)
    f += Le16(-1);            // Option7(1) while starting
    f += text("3");           // txtSelectSound(3)
    f += text("4");           // txtSelectSound(4)
    f += text("5");           // txtSelectSound(5)
    f += text(Taka);          // txtSelectSound(6): 髙
    // 6 PreviewInfo
    f += Le16(1);            // chkUseSeiriPrev
    f += text("p.4SP");      // txtSeiriPlgDir
    f += Le16(0);            // Option4(0)
    f += Le16(0);            // Option4(1)
    f += Le16(-1);           // Option4(2) fixed date
    f += text("2001/02/03"); // Label10
    // 7 CtrlDataInfo
    f += Le16(1);      // HiddenFrame
    f += Le32(2000);   // HScroll1(0)
    f += Le32(3000);   // HScroll1(1)
    f += Le16(1);      // Check2
    f += Le16(1);      // Check4
    f += Le32(-1500);  // Left
    f += Le32(123450); // Top
    // 8 FormInfo
    f += Le32(70000); // Left
    f += Le32(-15);   // Top
    // 9 CustomColors 0 to 16
    for (int i = 0; i < 17; ++i)
        f += Le32(0x010101 * i);
    // 10 cell count
    f += Le16(storedCellCount);
    // 11 CellOptions, cells 1 to 50
    for (int k = 1; k <= 50; ++k) {
        f += Le16(k % 4); // Shift
        f += Le16(k % 3); // ZeroMode
        f += Le16(k % 5); // FillZero
    }
    return f;
}

// The same content as FullFile, field by field.
IniFile::Settings FullSettings() {
    IniFile::Settings s;
    s.Folder.folders = {QStringLiteral("C:\\運賃"), QStringLiteral("tp")};
    s.Panel.labelsShown = 0;
    s.Panel.labelColours = {0x00112233, 0x00445566, 0x00778899};
    s.Panel.numberingStyle = 11;
    s.Panel.leadingZero = 1;
    s.Panel.panelChoice = {0, -1, 0, -1, 0, -1, -1, 0};
    s.Panel.userPanelFiles = {QStringLiteral("off.bmp"), QString(), QStringLiteral("①.gif")};
    s.Digit.cellColours = {0xFF, 0xFF00, 0xFF0000};
    s.Digit.infoDigitOn = {1, 0, 1, 1, 1};
    s.Digit.infoDigitCell = {49, 2, 3, 4, 149};
    s.Chimei.stripColours = {0x010203, 0x040506, 0x070809};
    s.Chimei.nameFont = 4;
    s.Chimei.nameBold = 1;
    s.Chimei.tsugiwaMode = 2;
    s.Chimei.tsugiwaFont = 3;
    s.Chimei.tsugiwaBold = 1;
    s.Sound.soundFiles = {QStringLiteral("a.wav"),
                          QString(),
                          QString(),
                          QStringLiteral("3"),
                          QStringLiteral("4"),
                          QStringLiteral("5"),
                          QStringLiteral("髙"),
                          QStringLiteral("七.wav"),
                          QStringLiteral("8"),
                          QStringLiteral("9"),
                          QStringLiteral("10")};
    s.Sound.soundChoice = {0, -1, 0, -1};
    s.Sound.stepSoundTiming = {-1, 0};
    s.Sound.announceSoundTiming = {0, -1};
    s.Sound.stepSoundColumn = 7;
    s.Preview.previewOn = 1;
    s.Preview.pluginPath = QStringLiteral("p.4SP");
    s.Preview.dateMode = {0, 0, -1};
    s.Preview.fixedDate = QStringLiteral("2001/02/03");
    s.CtrlData = {1, {2000, 3000}, 1, 1, -1500, 123450};
    s.Form = {70000, -15};
    for (int i = 0; i < 17; ++i)
        s.CustomColors[static_cast<size_t>(i)] = 0x010101u * static_cast<uint32_t>(i);
    for (int k = 1; k <= 50; ++k)
        s.Cells[static_cast<size_t>(k)] = {static_cast<int16_t>(k % 4), static_cast<int16_t>(k % 3),
                                           static_cast<int16_t>(k % 5)};
    return s;
}

} // namespace

TEST(IniFileLayout, ReadsEveryFieldWhereTheLayoutPutsIt) {
    const QByteArray file = FullFile();
    // 548 fixed bytes and the bytes of the texts.
    ASSERT_EQ(file.size(), 548 + 7 + 2 + 7 + 6 + 5 + 6 + 1 + 1 + 2 + 1 + 1 + 1 + 2 + 5 + 10);
    const IniFile::ReadResult r = IniFile::Read(file);
    ASSERT_TRUE(r.complete);
    EXPECT_EQ(r.bytesUsed, file.size());
    const IniFile::Settings want = FullSettings();
    // Block by block, so that a fault names its block.
    EXPECT_EQ(r.settings.Folder, want.Folder);
    EXPECT_EQ(r.settings.Panel, want.Panel);
    EXPECT_EQ(r.settings.Digit, want.Digit);
    EXPECT_EQ(r.settings.Chimei, want.Chimei);
    EXPECT_EQ(r.settings.Sound, want.Sound);
    EXPECT_EQ(r.settings.Preview, want.Preview);
    EXPECT_EQ(r.settings.CtrlData, want.CtrlData);
    EXPECT_EQ(r.settings.Form, want.Form);
    EXPECT_EQ(r.settings.CustomColors, want.CustomColors);
    EXPECT_EQ(r.settings.Cells, want.Cells);
    EXPECT_EQ(r.settings, want);
}

TEST(IniFileLayout, WritesTheSameBytes) {
    const IniFile::WriteResult w = IniFile::Write(FullSettings());
    ASSERT_TRUE(w.bytes.has_value());
    EXPECT_EQ(w.bytes->toHex(' '), FullFile().toHex(' '));
}

TEST(IniFileLayout, DefaultsMakeTheEmptyLayout) {
    // With no texts but the date, the file is 548 + 10 bytes.
    IniFile::Settings s;
    s.Preview.fixedDate = QStringLiteral("2024/05/06");
    const IniFile::WriteResult w = IniFile::Write(s);
    ASSERT_TRUE(w.bytes);
    EXPECT_EQ(w.bytes->size(), 558);
    EXPECT_EQ(IniFile::Read(*w.bytes).settings, s);
}

TEST(IniFileLayout, FiftyCellsWhateverTheStoredCount) {
    for (int count : {50, 0, 3, -1, 300}) {
        SCOPED_TRACE(count);
        const QByteArray file = FullFile(count) + QByteArray("trailing bytes are not read");
        const IniFile::ReadResult r = IniFile::Read(file);
        ASSERT_TRUE(r.complete);
        EXPECT_EQ(r.bytesUsed, FullFile().size());
        EXPECT_EQ(r.settings.StoredCellCount, count);
        EXPECT_EQ(r.settings.Cells, FullSettings().Cells);
    }
    // Written, the count is always 50.
    IniFile::Settings s = FullSettings();
    s.StoredCellCount = 7;
    EXPECT_EQ(IniFile::Write(s).bytes, FullFile(50));
}

TEST(IniFileLayout, EveryShortFileIsIncomplete) {
    const QByteArray file = FullFile();
    for (qsizetype n = 0; n < file.size(); ++n) {
        const IniFile::ReadResult r = IniFile::Read(file.left(n));
        ASSERT_FALSE(r.complete) << n;
    }
    // A text count that runs past the end.
    EXPECT_FALSE(IniFile::Read(Le16(0xFFFF) + QByteArray(600, 'x')).complete);
}

TEST(IniFileLayout, TextCountsAreBytesUpTo65535) {
    // Counts above 32767 are lengths, not negative numbers.
    IniFile::Settings s = FullSettings();
    s.Folder.folders[0] = QString(40000, u'運'); // 80000 bytes: too long
    IniFile::WriteResult w = IniFile::Write(s);
    EXPECT_FALSE(w.bytes);
    EXPECT_EQ(w.field, QStringLiteral("運賃データ(*.hy3)のあるフォルダー"));
    EXPECT_TRUE(w.character.isEmpty());

    s.Folder.folders[0] = QString(20000, u'運'); // 40000 bytes
    w = IniFile::Write(s);
    ASSERT_TRUE(w.bytes);
    EXPECT_EQ(w.bytes->left(2), Le16(40000));
    EXPECT_EQ(w.bytes->mid(2, 2), Unchin.left(2));
    EXPECT_EQ(IniFile::Read(*w.bytes).settings.Folder.folders[0], s.Folder.folders[0]);
}

TEST(IniFileLayout, ACharacterCodePage932CannotHoldRefusesTheWrite) {
    const struct {
        std::function<void(IniFile::Settings&)> put;
        QString field, character;
    } cases[] = {
        {[](IniFile::Settings& s) { s.Folder.folders[1] = QStringLiteral("/home/café"); },
         QStringLiteral("放送用データ(*****Tp.csv)のあるフォルダー"), QStringLiteral("é")},
        {[](IniFile::Settings& s) { s.Sound.soundFiles[3] = QStringLiteral("x😀y.wav"); },
         QStringLiteral("放送前のサウンド：常に右記のサウンドを鳴らす"), QStringLiteral("😀")},
        {[](IniFile::Settings& s) { s.Sound.soundFiles[9] = QStringLiteral("\u00A0"); },
         QStringLiteral("送り・戻し時のサウンド：「2」の場合"), QStringLiteral("\u00A0")},
        {[](IniFile::Settings& s) { s.Panel.userPanelFiles[1] = QStringLiteral("ß.bmp"); },
         QStringLiteral("ON1の画像"), QStringLiteral("ß")},
        {[](IniFile::Settings& s) { s.Preview.pluginPath = QStringLiteral("\uFFFD"); },
         QStringLiteral("整理券プラグイン"), QStringLiteral("\uFFFD")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        IniFile::Settings s = FullSettings();
        c.put(s);
        const IniFile::WriteResult w = IniFile::Write(s);
        EXPECT_FALSE(w.bytes);
        EXPECT_EQ(w.field, c.field);
        EXPECT_EQ(w.character, c.character);
    }
}

TEST(IniFileLayout, PathBesideTheExecutable) {
    const struct {
        const char16_t *folder, *base, *path;
    } cases[] = {
        {u"/opt/faravel", u"faravel", u"/opt/faravel/faravel.in4"},
        {u"/", u"faravel", u"/faravel.in4"}, // the root already ends in a separator
        {u"C:\\", u"FaravelVer4", u"C:\\FaravelVer4.in4"},
        {u"C:/", u"FaravelVer4", u"C:/FaravelVer4.in4"},
        {u"/home/運転士/バス", u"faravel", u"/home/運転士/バス/faravel.in4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IniFile::PathFor(QString::fromUtf16(c.folder), QString::fromUtf16(c.base)),
                  QString::fromUtf16(c.path));
}
