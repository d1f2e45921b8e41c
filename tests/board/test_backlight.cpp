// The backlight switch: panel pictures per state, user panels and their error box,
// and the colour of the ticket numbers.
#include "support/AppWindows.h"
#include "support/Bitmaps.h"
#include "support/TestSupport.h"
#include "ui/app/Forms.h"
#include "ui/board/Form1.h"
#include "ui/board/SeirikenLabel.h"
#include "ui/settings/ColorButton.h"
#include "ui/settings/frmOption.h"
#include "ui/settings/frmOptionControls.h"
#include "ui/stepping/frmCtl.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr QRgb ColourA = qRgb(200, 40, 40); // most of a test panel
constexpr QRgb ColourB = qRgb(40, 40, 200); // its right-most 20 columns
constexpr QRgb ColourC = qRgb(40, 200, 40); // a 16 × 16 block at its top-left
const QColor WindowGrey(212, 208, 200);

int Paint(int x, int y, int w) {
    return x < 16 && y < 16 ? 2 : x >= w - 20 ? 1 : 0;
}

QImage TestPanel(int w, int h) {
    const QRgb colours[3] = {ColourA, ColourB, ColourC};
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, colours[Paint(x, y, w)]);
    return img;
}

void le16(QByteArray& b, int v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
}

// The test panel as a GIF (Qt writes none). A clear code before every two pixels
// keeps the LZW codes 3 bits wide and every code a literal colour index.
QByteArray TestPanelGif(int w, int h) {
    QByteArray f("GIF89a");
    le16(f, w);
    le16(f, h);
    f.append(char(0xF1)); // global colour table of 4 entries
    f.append(char(0)).append(char(0));
    for (QRgb c : {ColourA, ColourB, ColourC, qRgb(0, 0, 0)})
        f.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
    f.append(char(0x2C)); // image descriptor
    le16(f, 0);
    le16(f, 0);
    le16(f, w);
    le16(f, h);
    f.append(char(0));
    f.append(char(2)); // minimum code size: clear 4, end 5

    QByteArray data;
    uint32_t acc = 0;
    int bits = 0;
    auto code = [&](int c) {
        acc |= static_cast<uint32_t>(c) << bits;
        bits += 3;
        while (bits >= 8) {
            data.append(static_cast<char>(acc & 0xFF));
            acc >>= 8;
            bits -= 8;
        }
    };
    for (int i = 0; i < w * h; ++i) {
        if (i % 2 == 0) code(4);
        code(Paint(i % w, i / w, w));
    }
    code(5);
    if (bits > 0) data.append(static_cast<char>(acc & 0xFF));
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const qsizetype n = std::min<qsizetype>(255, data.size() - at);
        f.append(static_cast<char>(n)).append(data.mid(at, n));
    }
    f.append(char(0)).append(char(0x3B));
    return f;
}

QByteArray Encoded(const QImage& img, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format, quality);
    return bytes;
}

QImage Solid(QRgb c) {
    QImage img(Form1::ClientWidth, Form1::ClientHeight, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

::testing::AssertionResult Near(QColor actual, QColor expected, int tolerance) {
    if (std::abs(actual.red() - expected.red()) <= tolerance &&
        std::abs(actual.green() - expected.green()) <= tolerance &&
        std::abs(actual.blue() - expected.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "colour " << actual.name().toStdString() << ", expected " << expected.name().toStdString();
}

// The "user panel" button of each state: OFF, ON1, ON2.
constexpr int UserButton[3] = {6, 2, 5};
constexpr int BuiltinButton[3] = {7, 3, 4};

class Backlight : public testsupport::AppWindows {
protected:
    QTemporaryDir dir;
    testsupport::MessageCapture messages;

    void SetUp() override {
        StartWindows();
        // Label 0 is never touched by the switch.
        board().label(0)->setForeColor(0x123456);
    }
    void TearDown() override { CloseWindows(); }

    void press(int state) { QTest::mouseClick(ctl().Option4[static_cast<size_t>(state)], Qt::LeftButton); }
    // "個別に設定する" with a user panel for `state`.
    void userPanel(int state, const QString& path) {
        options().controls().Option3[1]->setChecked(true);
        options().controls().Option3[static_cast<size_t>(UserButton[state])]->setChecked(true);
        options().controls().txtSelectPanel[static_cast<size_t>(state)]->setText(path);
    }
    QString put(const QString& name, const QByteArray& bytes) {
        QString path = dir.filePath(name);
        testsupport::WriteFile(path, bytes);
        return path;
    }
    ::testing::AssertionResult labelsAre(uint32_t colour) {
        for (int k = 1; k <= 50; ++k)
            if (board().label(k)->ForeColor() != colour)
                return ::testing::AssertionFailure()
                       << "label " << k << " has " << std::hex << board().label(k)->ForeColor();
        if (board().label(0)->ForeColor() != 0x123456)
            return ::testing::AssertionFailure() << "label 0 touched";
        return ::testing::AssertionSuccess();
    }
    QImage shown() { return board().grab().toImage(); }
};

TEST_F(Backlight, AutomaticPanelsOnlyChangeTheLabelColour) {
    // Start-up: one built-in picture for all three states, white labels.
    EXPECT_EQ(board().builtInPicture(1), board().builtInPicture(0));
    EXPECT_EQ(board().builtInPicture(2), board().builtInPicture(0));
    EXPECT_EQ(board().Picture(), board().builtInPicture(0));
    EXPECT_TRUE(labelsAre(0x00FFFFFF));
    const QImage builtin = board().builtInPicture(0);
    struct Case {
        int state;
        uint32_t colour;
    };
    for (const Case c :
         {Case{1, 0x00C0FFC0}, Case{2, 0x00C0FFC0}, Case{0, 0x00FFFFFF}, Case{2, 0x00C0FFC0}}) {
        SCOPED_TRACE(c.state);
        press(c.state);
        EXPECT_EQ(board().Picture(), builtin);
        EXPECT_TRUE(labelsAre(c.colour));
    }
    // Each state takes its own holder and its own colour button.
    options().controls().Command5[2]->setBackColor(0x00102030);
    board().setBuiltInPicture(1, Solid(qRgb(1, 1, 1)));
    board().setBuiltInPicture(2, Solid(qRgb(2, 2, 2)));
    press(1);
    EXPECT_EQ(board().Picture(), board().builtInPicture(1));
    press(2);
    EXPECT_EQ(board().Picture(), board().builtInPicture(2));
    EXPECT_TRUE(labelsAre(0x00102030));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(Backlight, MissingUserPanelKeepsThePictureSilently) {
    const QString off = put(QStringLiteral("off.bmp"), Encoded(TestPanel(100, 50), "BMP"));
    const QString gone = put(QStringLiteral("on1.bmp"), Encoded(TestPanel(100, 50), "BMP"));
    QFile::remove(gone);
    userPanel(0, off);
    press(0);
    const QImage previous = board().Picture();
    ASSERT_EQ(previous.size(), QSize(100, 50));
    options().controls().Command5[1]->setBackColor(0x00334455);
    // A FIFO is refused like a missing file, never opened (the open would wait for ever).
    const QString fifo = dir.filePath(QStringLiteral("fifo.bmp"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    for (const QString& path : {gone, QString(), dir.path(), fifo}) {
        SCOPED_TRACE(path.toStdString());
        press(0);
        userPanel(1, path);
        press(1);
        EXPECT_EQ(board().Picture(), previous);
        EXPECT_TRUE(labelsAre(0x00334455));
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(Backlight, UnusableUserPanelShowsTheErrorBox) {
    const QImage big = TestPanel(1200, 1000);                               // 4.6 MB as 32-bit pixels
    const QByteArray brokenBmp = QByteArray("BM") + QByteArray(60, '\xFF'); // a bitmap's mark, no bitmap
    struct Case {
        const char* name;
        QByteArray bytes;
        int number;
    };
    const Case cases[] = {
        {"text.bmp", "not a picture, only text\r\n", 481},
        {"picture.png", Encoded(TestPanel(40, 30), "PNG"), 481}, // the board reads no PNG
        {"broken.bmp", brokenBmp, 481},
        {"big.bmp", Encoded(big, "BMP"), 7},
        {"first100.bmp", Encoded(TestPanel(100, 50), "BMP").left(100), 481}, // the rest never came
        {"headers-cut.bmp", Encoded(TestPanel(100, 50), "BMP").left(30), 481},
    };
    const int previousLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(2); // megabytes: the big panel will not fit
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        press(0);
        const QImage before = board().Picture();
        userPanel(1, put(QString::fromLatin1(c.name), c.bytes));
        press(1);
        ASSERT_EQ(messages.messages().size(), 1u);
        const platform::MsgRequest& m = messages.messages()[0];
        EXPECT_EQ(m.text, frmCtl::BacklightErrorText(c.number));
        if (c.number == 481) {
            EXPECT_EQ(m.text, QStringLiteral("エラーです。\r\n\r\nエラーコード：481"
                                             "　指定した画像の内容が不正です。この部分では扱えません。"));
        }
        EXPECT_EQ(m.title, QStringLiteral("エラー"));
        EXPECT_EQ(m.icon, platform::MsgIcon::Stop);
        EXPECT_EQ(m.buttons, platform::MsgButtons::Ok);
        EXPECT_EQ(board().Picture(), before);
        EXPECT_TRUE(labelsAre(0x00C0FFC0));
    }
    QImageReader::setAllocationLimit(previousLimit);
}

TEST_F(Backlight, UnreadableUserPanelIsAnAccessError) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 000";
    const QString path = put(QStringLiteral("locked.bmp"), Encoded(TestPanel(100, 50), "BMP"));
    QFile::setPermissions(path, {});
    userPanel(2, path);
    press(2);
    EXPECT_EQ(messages.texts(), QStringList{frmCtl::BacklightErrorText(75)});
    EXPECT_EQ(board().Picture(), board().builtInPicture(0));
    EXPECT_TRUE(labelsAre(0x00C0FFC0));
}

TEST_F(Backlight, ErrorTextPerNumber) {
    const QString head = QStringLiteral("エラーです。\r\n\r\nエラーコード：");
    const QString internal =
        QStringLiteral("　内部的なエラーです。開発元へ報告してください。エラー場所：frmCtl.Option4_Click()");
    const QString file = QStringLiteral("　画像ファイルが見つからないか、指定している場所が不正です。");
    const QString device = QStringLiteral("　デバイスエラーもしくは準備が出来ていません。");
    const QString picture = QStringLiteral("　指定した画像の内容が不正です。この部分では扱えません。");
    const std::pair<int, QString> cases[] = {{7, internal},  {28, internal},  {51, internal}, {53, file},
                                             {75, file},     {76, file},      {57, device},   {68, device},
                                             {481, picture}, {52, QString()}, {5, QString()}};
    for (const auto& [number, sentence] : cases)
        EXPECT_EQ(frmCtl::BacklightErrorText(number), head + QString::number(number) + sentence) << number;
}

TEST_F(Backlight, BuiltinChosenForAState) {
    const QString off = put(QStringLiteral("off.bmp"), Encoded(TestPanel(100, 50), "BMP"));
    const QString on2 = put(QStringLiteral("on2.bmp"), Encoded(TestPanel(120, 60), "BMP"));
    userPanel(0, off);
    userPanel(2, on2);
    userPanel(1, off);
    options().controls().Option3[static_cast<size_t>(BuiltinButton[1])]->setChecked(true); // ON1: "内蔵"
    board().setBuiltInPicture(1, Solid(qRgb(1, 1, 1)));
    press(0);
    EXPECT_EQ(board().Picture().size(), QSize(100, 50));
    press(1);
    EXPECT_EQ(board().Picture(), board().builtInPicture(1));
    press(2);
    EXPECT_EQ(board().Picture().size(), QSize(120, 60));
    // The automatic panels override every state's own choice.
    options().controls().Option3[0]->setChecked(true);
    press(0);
    EXPECT_EQ(board().Picture(), board().builtInPicture(0));
    press(2);
    EXPECT_EQ(board().Picture(), board().builtInPicture(2));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(Backlight, FileExists) {
    const QString file = put(QStringLiteral("a.bmp"), "x");
    EXPECT_TRUE(frmCtl::FileExists(file));
    EXPECT_FALSE(frmCtl::FileExists(QString()));
    EXPECT_FALSE(frmCtl::FileExists(dir.path()));
    EXPECT_FALSE(frmCtl::FileExists(dir.filePath(QStringLiteral("none.bmp"))));
}

// Real pictures in the three formats, larger and smaller than the board: drawn at the
// top-left in their own size, cut off at the right and bottom or bordered in grey.
TEST_F(Backlight, UserPanelsAtTopLeftInTheirOwnSize) {
    struct Case {
        const char* name;
        QSize size;
        int tolerance; // JPEG is lossy
    };
    const Case cases[] = {
        {"big.bmp", {700, 400}, 0},   {"small.bmp", {300, 200}, 0}, {"big.gif", {700, 400}, 0},
        {"small.gif", {300, 200}, 0}, {"big.jpg", {700, 400}, 24},  {"small.jpg", {300, 200}, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const int w = c.size.width(), h = c.size.height();
        QByteArray bytes = name.endsWith(QStringLiteral(".gif"))   ? TestPanelGif(w, h)
                           : name.endsWith(QStringLiteral(".jpg")) ? Encoded(TestPanel(w, h), "JPEG", 100)
                                                                   : Encoded(TestPanel(w, h), "BMP");
        userPanel(1, put(name, bytes));
        press(0);
        press(1);
        ASSERT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(board().Picture().size(), c.size);
        const QImage s = shown();
        ASSERT_EQ(s.size(), QSize(Form1::ClientWidth, Form1::ClientHeight));
        EXPECT_TRUE(Near(s.pixelColor(4, 4), QColor(ColourC), c.tolerance));
        EXPECT_TRUE(Near(s.pixelColor(30, 100), QColor(ColourA), c.tolerance));
        if (w > Form1::ClientWidth) {
            // Cut off: the picture's own right edge (B) lies beyond the window.
            EXPECT_TRUE(Near(s.pixelColor(645, 335), QColor(ColourA), c.tolerance));
        } else {
            EXPECT_TRUE(Near(s.pixelColor(w - 10, 100), QColor(ColourB), c.tolerance));
            EXPECT_EQ(s.pixelColor(w + 10, 100), WindowGrey);
            EXPECT_EQ(s.pixelColor(30, h + 10), WindowGrey);
            EXPECT_EQ(s.pixelColor(645, 335), WindowGrey);
        }
    }
}

// A panel file read again shows what it holds now: rewritten in place with other
// pixels of the same size, or replaced, it is never the picture it was.
TEST_F(Backlight, RewrittenPanelFileShowsItsNewPicture) {
    const QString path = put(QStringLiteral("panel.bmp"), Encoded(Solid(qRgb(10, 20, 30)), "BMP"));
    userPanel(0, path);
    userPanel(1, path);
    press(1);
    EXPECT_EQ(board().Picture().pixel(0, 0), qRgb(10, 20, 30));
    press(0); // the same file again
    EXPECT_EQ(board().Picture().pixel(0, 0), qRgb(10, 20, 30));
    const QByteArray other = Encoded(Solid(qRgb(40, 50, 60)), "BMP");
    ASSERT_EQ(other.size(), QFileInfo(path).size());
    put(QStringLiteral("panel.bmp"), other);
    press(1);
    EXPECT_EQ(board().Picture().pixel(0, 0), qRgb(40, 50, 60));
    EXPECT_TRUE(messages.messages().empty());
}

// A picture's format comes from its content, as the board reads panels: a JPEG
// saved under a bitmap's name still loads, and so does each format under another's.
TEST_F(Backlight, FormatComesFromTheContent) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"really_a_jpeg.bmp", Encoded(TestPanel(64, 32), "JPEG", 90)},
        {"really_a_gif.jpg", TestPanelGif(64, 32)},
        {"really_a_bitmap.gif", Encoded(TestPanel(64, 32), "BMP")},
        {"really_a_bitmap", Encoded(TestPanel(64, 32), "BMP")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        press(0);
        userPanel(2, put(QString::fromLatin1(c.name), c.bytes));
        press(2);
        EXPECT_TRUE(messages.messages().empty());
        EXPECT_EQ(board().Picture().size(), QSize(64, 32));
    }
}

// Bitmaps that are not plain 24-bit ones are Qt's reader's to read, as they always were:
// the same picture, or the same error box.
TEST_F(Backlight, OtherBitmapsAsQtReadsThem) {
    using testsupport::Make;
    struct Case {
        const char* name;
        QByteArray bytes;
        int number;    // the error box's, or 0 for a picture
        int rowsKnown; // Qt leaves rows it found no bytes for as they came; -1 for all
    };
    const Case cases[] = {
        {"palette.bmp", Make({.width = 5, .height = 3, .gap = 1024, .bits = 8}), 0, -1},
        {"32bit.bmp", Make({.width = 5, .height = 3, .bits = 32}), 0, -1},
        {"rle8.bmp", Make({.width = 4, .height = 2, .gap = 1024, .bits = 8, .compression = 1}), 0, -1},
        {"v5reserved.bmp", Make({.width = 5, .height = 3, .infoSize = 124, .v5Reserved = 1}), 0, -1},
        {"truncated.bmp", Make({.width = 5, .height = 3, .cut = 1}), 481, 0}, // its last row's padding gone
        {"width0.bmp", Make({.width = 0, .height = 3}), 481, 0},
        {"height0.bmp", Make({.width = 5, .height = 0}), 481, 0},
        {"absurd.bmp", Make({.width = 70000, .height = -70000, .rows = 2}), 481, 0},
        {"past-end.bmp", Make({.width = 5, .height = 3, .offsetDelta = 1000}), 481, 0},
        {"palette-cut.bmp", Make({.width = 5, .height = 3, .gap = 1024, .bits = 8, .cut = 4}), 481, 0},
        {"panel@2x.bmp", Make({.width = 6, .height = 4}), 0, -1}, // Qt gives it a pixel ratio of 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        press(0);
        userPanel(1, put(QString::fromLatin1(c.name), c.bytes));
        press(1);
        if (c.number != 0) {
            EXPECT_EQ(messages.texts(), QStringList{frmCtl::BacklightErrorText(c.number)});
            continue;
        }
        ASSERT_TRUE(messages.messages().empty()) << messages.texts().join(u'|').toStdString();
        QImageReader reader(dir.filePath(QString::fromLatin1(c.name)), "bmp");
        const QImage qt = reader.read();
        const QImage& shownPicture = board().Picture();
        ASSERT_EQ(shownPicture.size(), qt.size());
        EXPECT_EQ(shownPicture.format(), qt.format());
        EXPECT_EQ(shownPicture.devicePixelRatio(), qt.devicePixelRatio());
        if (c.rowsKnown < 0) {
            EXPECT_TRUE(testsupport::Identical(shownPicture, qt));
        } else {
            // Bottom-up: the rows Qt read are the lowest.
            for (int y = qt.height() - c.rowsKnown; y < qt.height(); ++y)
                EXPECT_EQ(std::memcmp(shownPicture.constScanLine(y), qt.constScanLine(y),
                                      size_t(qt.bytesPerLine())),
                          0)
                    << "row " << y;
        }
    }
}

// The demo's panel pictures show as Qt's reader gives them, each decoded once: pressed
// again, the board shows the very picture it kept.
TEST_F(Backlight, SamplePanelsShowAsQtReadsThem) {
    const char* names[3] = {"panel-off.bmp", "panel-on1.bmp", "panel-on2.bmp"};
    for (int state = 0; state < 3; ++state)
        userPanel(state, QStringLiteral(FARAVEL_SAMPLES_DIR "/") + QString::fromLatin1(names[state]));
    for (int state : {1, 2, 0}) {
        SCOPED_TRACE(names[state]);
        press(state);
        const QImage first = board().Picture();
        QImageReader reader(QStringLiteral(FARAVEL_SAMPLES_DIR "/") + QString::fromLatin1(names[state]),
                            "bmp");
        EXPECT_TRUE(testsupport::Identical(first, reader.read()));
        ctl().Option4_Click(state); // the settings load applies the backlight twice
        EXPECT_EQ(board().Picture().cacheKey(), first.cacheKey());
    }
    EXPECT_TRUE(messages.messages().empty());
}

} // namespace
