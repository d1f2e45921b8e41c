// Plain 24-bit bitmaps read row by row: the very picture Qt's reader gives, or nothing
// (and the file left to Qt's reader) for everything else.
#include "core/board/Bitmap24.h"
#include "support/Bitmaps.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <cstring>
#include <gtest/gtest.h>

namespace {

using testsupport::Identical;
using testsupport::Make;
using testsupport::QtReads;
using testsupport::Spec;

// What one fast read leaves behind. The image stays empty when the decoder declines the file,
// while size and hash are filled in either way.
struct Decoded {
    std::optional<QImage> image;
    qint64 size = 0;
    size_t hash = 0;
};
// finish() comes after Decode, even one that declined, and takes in whatever Decode left unread.
// Size and hash are fetched after it so that they cover the whole device and not just the part
// decoded.
Decoded FastReads(QIODevice& device) {
    Bitmap24::HashedReader reader(device);
    Decoded d;
    d.image = Bitmap24::Decode(reader, device.size());
    EXPECT_TRUE(reader.finish());
    d.size = reader.size();
    d.hash = reader.hash();
    return d;
}
Decoded FastReads(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return FastReads(buffer);
}

// Specs that differ just in dotsX and dotsY get the same text, so a failure among those has to be
// told apart by the list of specs itself.
std::string Describe(const Spec& s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height) + " header " +
           std::to_string(s.infoSize) + " gap " + std::to_string(s.gap);
}

TEST(Bitmap24, ReadsWhatQtReads) {
    std::vector<Spec> specs;
    // A row is 3 bytes a pixel, filled up to a multiple of 4, so widths 1, 2, 3 and 4 need 1, 2, 3
    // and 0 bytes of padding. A negative height means rows stored top down, a positive one bottom
    // up.
    for (int width : {1, 2, 3, 4, 5, 7, 8, 653, 21846}) // 21846 pixels: a row longer than a block
        for (int height : {1, 4, -1, -4})
            specs.push_back(Spec{.width = width, .height = height});
    // 108 and 124 are the sizes of the version 4 and version 5 info headers.
    for (int infoSize : {108, 124})
        for (int height : {3, -3})
            specs.push_back(Spec{.width = 6, .height = height, .infoSize = infoSize});
    specs.push_back(Spec{.width = 652, .height = 342});          // the board's own size
    specs.push_back(Spec{.width = 999, .height = -71});          // rows straddle blocks
    specs.push_back(Spec{.width = 5, .height = 3, .gap = 1024}); // a colour table nobody needs
    // The odd gap puts the pixels at byte 14 + 124 + 3 = 141, which is not on a four-byte
    // boundary.
    specs.push_back(Spec{.width = 3, .height = 2, .infoSize = 124, .gap = 3});
    specs.push_back(Spec{.width = 3, .height = 2, .dotsX = 0, .dotsY = 0}); // the image's default
    specs.push_back(Spec{.width = 3, .height = 2, .dotsX = -5, .dotsY = 1});
    for (const Spec& s : specs) {
        SCOPED_TRACE(Describe(s));
        const QByteArray bytes = Make(s);
        const QImage qt = QtReads(bytes);
        // Without a picture from Qt there is nothing to compare with, so a spec Qt refuses ends
        // the test here.
        ASSERT_FALSE(qt.isNull());
        const Decoded fast = FastReads(bytes);
        ASSERT_TRUE(fast.image.has_value()) << "left to Qt";
        EXPECT_TRUE(Identical(*fast.image, qt));
        EXPECT_EQ(fast.image->format(), QImage::Format_RGB32);
        EXPECT_EQ(fast.size, bytes.size());
    }
}

TEST(Bitmap24, LeavesEverythingElseToQt) {
    const Spec plain{.width = 5, .height = 3};
    QByteArray noPixels = Make(plain);
    // The 14-byte file header and the 40-byte info header stay, so the file ends just where its
    // pixels would begin.
    noPixels.truncate(14 + 40);
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // A row of 5 pixels is 15 bytes padded to 16, so cut = 1 takes the very last padding byte and
    // cut = 16 a whole row. A picture of 70000 by 70000 would need 210000 bytes a row and 14.7
    // billion in all, more than 32 bits can count. The LL matters: without it 0x80000000 is
    // unsigned and its negation stays positive.
    const Case cases[] = {
        {"8-bit palette", Make({.width = 5, .height = 3, .gap = 1024, .bits = 8})},
        {"32-bit", Make({.width = 5, .height = 3, .bits = 32})},
        {"16-bit", Make({.width = 5, .height = 3, .bits = 16})},
        {"RLE8", Make({.width = 5, .height = 3, .gap = 1024, .bits = 8, .compression = 1})},
        {"bit fields", Make({.width = 5, .height = 3, .bits = 24, .compression = 3})},
        {"two planes", Make({.width = 5, .height = 3, .planes = 2})},
        {"last row's padding missing", Make({.width = 5, .height = 3, .cut = 1})},
        {"a row missing", Make({.width = 5, .height = 3, .cut = 16})},
        {"no pixels", noPixels},
        {"width zero", Make({.width = 0, .height = 3})},
        {"width negative", Make({.width = -5, .height = 3})},
        {"height zero", Make({.width = 5, .height = 0})},
        {"absurd size", Make({.width = 70000, .height = -70000, .rows = 2})},
        {"pixels past the end", Make({.width = 5, .height = 3, .offsetDelta = 1000})},
        {"pixels inside the headers", Make({.width = 5, .height = 3, .offsetDelta = -8})},
        {"offset negative", Make({.width = 5, .height = 3, .offsetDelta = -0x80000000LL})},
        {"core header", Make({.width = 5, .height = 3, .infoSize = 12})},
        {"OS/2 header", Make({.width = 5, .height = 3, .infoSize = 64})},
        {"version 5 header, reserved set", Make({.width = 5, .height = 3, .infoSize = 124, .v5Reserved = 1})},
        {"no bitmap mark", QByteArray("XM") + Make(plain).mid(2)},
        {"shorter than its headers", Make(plain).left(30)},
        {"empty", QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Decoded fast = FastReads(c.bytes);
        EXPECT_FALSE(fast.image.has_value());
        EXPECT_EQ(fast.size, c.bytes.size()); // read through for the hash all the same
    }
    // Beyond Qt's allocation limit: Qt refuses it, and so is it left to Qt.
    const int previous = QImageReader::allocationLimit();
    // The limit is in megabytes and holds for the whole process, so it is put back below; the
    // checks between are EXPECTs, which let the test run on to that line. At 4 bytes a pixel 512 x
    // 512 is 1048576 bytes, exactly the limit and already declined, while 500 x 500 is 1000000 and
    // passes.
    QImageReader::setAllocationLimit(1);
    EXPECT_FALSE(FastReads(Make({.width = 512, .height = 512})).image.has_value());
    EXPECT_TRUE(FastReads(Make({.width = 500, .height = 500})).image.has_value());
    QImageReader::setAllocationLimit(previous);
}

// A device that hands out a few bytes at a time, as a pipe or a network share might.
class Trickle : public QIODevice {
public:
    explicit Trickle(QByteArray bytes) : bytes_(std::move(bytes)) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    // For a sequential device QIODevice::size() gives just the bytes available at the moment, so
    // the full length is stated here; FastReads hands it to Decode.
    qint64 size() const override { return bytes_.size(); }

protected:
    qint64 readData(char* data, qint64 max) override {
        // The type is spelled out because the three values differ in type. At the end of the bytes
        // n is 0, so nothing is copied and 0 is returned.
        const qint64 n = std::min<qint64>({max, 1000, bytes_.size() - at_});
        std::memcpy(data, bytes_.constData() + at_, size_t(n));
        at_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
    qint64 at_ = 0;
};

// The hash a decode leaves is the file's own: the same as a plain read through gives,
// however the device hands the bytes out, and another for other bytes of the same size.
TEST(Bitmap24, HashIsTheFilesHowEverRead) {
    const QByteArray bytes = Make({.width = 700, .height = 100});
    ASSERT_GT(bytes.size(), 3 * Bitmap24::HashedReader::BlockSize);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    Bitmap24::HashedReader plain(buffer);
    // No Decode came before, so finish() alone reads the device from start to end and gives the
    // hash to measure the others by.
    ASSERT_TRUE(plain.finish());
    EXPECT_EQ(plain.size(), bytes.size());

    const Decoded fast = FastReads(bytes);
    ASSERT_TRUE(fast.image.has_value());
    EXPECT_EQ(fast.hash, plain.hash());
    Trickle trickle(bytes);
    const Decoded slow = FastReads(trickle);
    ASSERT_TRUE(slow.image.has_value());
    EXPECT_TRUE(Identical(*slow.image, *fast.image));
    EXPECT_EQ(slow.hash, plain.hash());

    QByteArray other = bytes;
    // Writing through the index detaches this copy, so bytes stays as it was. The byte in the
    // middle lies among the pixels: one flipped bit there changes neither the size nor the
    // headers.
    other[other.size() / 2] = static_cast<char>(other[other.size() / 2] ^ 1);
    EXPECT_NE(FastReads(other).hash, plain.hash());
}

// The demo's panel pictures, as the board shows them.
TEST(Bitmap24, SamplePanelsReadAsQtReadsThem) {
    for (const char* name : {"panel-off.bmp", "panel-on1.bmp", "panel-on2.bmp"}) {
        SCOPED_TRACE(name);
        QFile file(QStringLiteral(FARAVEL_SAMPLES_DIR "/") + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QImage qt = QtReads(bytes);
        // A null image has size 0 x 0, so this also catches a sample that Qt could not read.
        ASSERT_EQ(qt.size(), QSize(652, 342));
        const Decoded fast = FastReads(bytes);
        ASSERT_TRUE(fast.image.has_value());
        EXPECT_TRUE(Identical(*fast.image, qt));
    }
}

} // namespace
