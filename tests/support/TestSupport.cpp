/*
 * Helpers for tests that run against the stub host: they record message boxes, move display time,
 * write fixture bytes and compare pictures with stored ones. MessageCapture and RunDisplay both
 * act on the shared object from Stub(), so they affect whatever code uses that host. The byte and
 * file helpers keep no state.
 */
#include "support/TestSupport.h"

#include "support/StubHost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace testsupport {

MessageCapture::MessageCapture(platform::MsgResult a) : answer(a) {
    // The lambda holds `this`, so a capture must stay where it was built for as long as it is
    // installed. Captures can nest if they end in reverse order, since each puts back the function
    // it found.
    previous_ = std::exchange(Stub().messageBox, [this](const platform::MsgRequest& r) {
        messages_.push_back(r);
        return answer;
    });
}

MessageCapture::~MessageCapture() {
    Stub().messageBox = previous_;
}

QStringList MessageCapture::texts() const {
    QStringList out;
    for (const auto& m : messages_)
        out << m.text;
    return out;
}

void RunDisplay(qint64 ms) {
    Stub().clock().Advance(ms);
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Opening with WriteOnly empties a file that is already there, so a fixture can be written
    // again under the same path.
    if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write " + path.toStdString());
    f.write(bytes);
}

QByteArray Le16(int v) {
    QByteArray b(2, 0);
    // The low byte comes first: 0x1234 becomes 34 12, and -1 becomes FF FF.
    b[0] = static_cast<char>(v & 0xFF);
    b[1] = static_cast<char>((v >> 8) & 0xFF);
    return b;
}

QByteArray Le32(int64_t v) {
    QByteArray b(4, 0);
    // Takes bits 0 to 7 first and 24 to 31 last; anything above bit 31 is dropped. The 64-bit
    // parameter lets 0xFFFFFFFF be passed as well as -1, and both give FF FF FF FF.
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return b;
}

::testing::AssertionResult MatchesGolden(const QImage& image, const QString& name) {
    const QString path = QStringLiteral(FARAVEL_GOLDEN_DIR "/") + name + QStringLiteral(".png");
    // Both pictures are brought to RGB32, so a difference in storage format alone does not count
    // as a differing pixel.
    const QImage actual = image.convertToFormat(QImage::Format_RGB32);
    if (qgetenv("FARAVEL_REGENERATE_GOLDEN") == "1") {
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!actual.save(path)) return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
        return ::testing::AssertionSuccess();
    }
    QImage expected(path);
    if (expected.isNull())
        return ::testing::AssertionFailure()
               << "no golden image " << path.toStdString()
               << " (run the test with FARAVEL_REGENERATE_GOLDEN=1 to create it)";
    expected = expected.convertToFormat(QImage::Format_RGB32);
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure()
               << name.toStdString() << ": size " << actual.width() << "x" << actual.height() << ", golden "
               << expected.width() << "x" << expected.height();
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y)) {
                // The old value of the counter is tested, so only the first mismatch, going row by
                // row from the top, sets the point reported.
                if (differing++ == 0) first = QPoint(x, y);
            }
    if (differing == 0) return ::testing::AssertionSuccess();
    const QString out = QDir::temp().filePath(name + QStringLiteral(".actual.png"));
    // The name may hold folders, which must exist before the picture can be saved.
    QDir().mkpath(QFileInfo(out).absolutePath());
    actual.save(out);
    return ::testing::AssertionFailure()
           << name.toStdString() << ": " << differing << " pixels differ, first at (" << first.x() << ","
           << first.y() << "); actual written to " << out.toStdString();
}

} // namespace testsupport
