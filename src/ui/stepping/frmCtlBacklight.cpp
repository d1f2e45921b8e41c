// The backlight switch: the board's panel picture and the colour of the ticket numbers.
#include "core/board/Bitmap24.h"
#include "core/platform/At.h"
#include "core/platform/InputFile.h"
#include "core/platform/MessageBox.h"
#include "core/platform/RuntimeError.h"
#include "ui/board/Form1.h"
#include "ui/board/SeirikenLabel.h"
#include "ui/settings/frmOption.h"
#include "ui/stepping/frmCtl.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <optional>

using platform::At;

namespace {

// Bitmap, GIF or JPEG by the file's first bytes, as Qt's handlers recognise them;
// empty for anything else.
QByteArray PictureFormat(QByteArrayView head) {
    if (head.startsWith("BM")) return QByteArrayLiteral("bmp");
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a")) return QByteArrayLiteral("gif");
    if (head.startsWith("\xFF\xD8")) return QByteArrayLiteral("jpeg");
    return {};
}

// Read by the one handler the content names: asking every image plug-in would load
// them all into the start-up.
QImage DecodePanel(QIODevice* device, const QByteArray& format) {
    QImageReader reader(device, format);
    reader.setAutoDetectImageFormat(false);
    // From the header, before Qt reads (and perhaps refuses) the pixels.
    const QSize size = reader.size();
    const qint64 bits = QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel();
    QImage image = reader.read();
    if (image.isNull()) {
        // Qt refuses a picture beyond its allocation limit as unreadable data; the
        // board reports it as the memory it would not get.
        const int limitMb = QImageReader::allocationLimit();
        if (size.isValid() && limitMb > 0) {
            const qint64 bytes = qint64(size.width()) * size.height() * std::max<qint64>(bits, 8) / 8;
            if (bytes > qint64(limitMb) * 1024 * 1024)
                throw platform::RuntimeError(platform::RuntimeError::OutOfMemory);
        }
        // The file is there but would not read: an access error, not a broken device.
        if (reader.error() == QImageReader::DeviceError)
            throw platform::RuntimeError(platform::RuntimeError::PathFileAccessError);
        throw platform::RuntimeError(platform::RuntimeError::InvalidPicture);
    }
    return image;
}

// The picture last decoded, known by its file's bytes: the settings load applies the
// backlight twice, and decoding the same bitmap again was most of the load's time.
struct Fingerprint {
    qint64 size = -1;
    size_t hash = 0;
    bool hashed = true; // a settled file's picture is known by its stamp alone
    bool operator==(const Fingerprint&) const = default;
};
struct DecodedPanel {
    Fingerprint file;
    QImage image;
    // Taken before the bytes were read: the same stamp again spares the hashing pass.
    std::optional<platform::FileStamp> stamp;
};
DecodedPanel& lastPanel() {
    static DecodedPanel last;
    return last;
}

// The file's bytes hashed block by block: nothing the size of the picture is held.
std::optional<Fingerprint> FingerprintOf(QFile& file) {
    if (!file.seek(0)) return std::nullopt;
    Bitmap24::HashedReader reader(file);
    if (!reader.finish() || !file.seek(0)) return std::nullopt;
    return Fingerprint{reader.size(), reader.hash()};
}

// A plain 24-bit bitmap decoded as its bytes are hashed, in one pass: the picture is that
// of the very bytes its fingerprint names. A settled file is known again by its stamp, and
// its bytes go unhashed. Nothing where the file is any other picture.
std::optional<DecodedPanel> DecodeBitmap24(QFile& file, const QString& path,
                                           const std::optional<platform::FileStamp>& stamp) {
    // Qt's reader gives the picture of a file named "...@2x" a device-pixel ratio.
    if (QFileInfo(path).fileName().contains(u'@')) return std::nullopt;
    if (!file.seek(0)) return std::nullopt;
    const bool hashing = !stamp;
    Bitmap24::HashedReader reader(file, hashing);
    std::optional<QImage> image = Bitmap24::Decode(reader, file.size());
    if (!image || (hashing && !reader.finish())) return std::nullopt;
    return DecodedPanel{{hashing ? reader.size() : file.size(), reader.hash(), hashing}, std::move(*image), stamp};
}

// A user panel as a picture: bitmap, GIF or JPEG by content, as the board takes them.
QImage LoadPanel(const QString& path) {
    // A folder, FIFO or device is no picture: refused like a missing file, never opened.
    if (!platform::IsReadableFile(path)) throw platform::RuntimeError(platform::RuntimeError::FileNotFound);
    if (!QFileInfo(path).isReadable())
        throw platform::RuntimeError(platform::RuntimeError::PathFileAccessError);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::RuntimeError(file.exists() ? platform::RuntimeError::PathFileAccessError
                                                   : platform::RuntimeError::FileNotFound);
    const QByteArray format = PictureFormat(file.peek(6));
    if (format.isEmpty()) throw platform::RuntimeError(platform::RuntimeError::InvalidPicture);
    DecodedPanel& last = lastPanel();
    const std::optional<platform::FileStamp> stamp = platform::SettledStampOf(file);
    // A file of another size than the kept picture's is not it: no pass to tell.
    if (!last.image.isNull() && last.file.size == file.size()) {
        if (stamp && stamp == last.stamp) return last.image;
        const std::optional<Fingerprint> now = FingerprintOf(file);
        if (!now) throw platform::RuntimeError(platform::RuntimeError::PathFileAccessError);
        if (last.file == *now) {
            last.stamp = stamp;
            return last.image;
        }
    }
    if (format == "bmp") {
        if (std::optional<DecodedPanel> decoded = DecodeBitmap24(file, path, stamp)) {
            last = std::move(*decoded);
            return last.image;
        }
    }
    // Rows Qt would find no bytes for would show as an all-black board.
    if (format == "bmp" && (!file.seek(0) || Bitmap24::PixelsEndEarly(file.peek(64), file.size())))
        throw platform::RuntimeError(platform::RuntimeError::InvalidPicture);
    // Any other picture through Qt's reader, between two passes that tell whether the
    // file changed while it was read.
    const std::optional<Fingerprint> before = FingerprintOf(file);
    if (!before) throw platform::RuntimeError(platform::RuntimeError::PathFileAccessError);
    QImage image = DecodePanel(&file, format);
    // Known again only if the file did not change while it was read.
    if (FingerprintOf(file) == before)
        last = {*before, image, stamp};
    else
        last = {};
    return image;
}

} // namespace

bool frmCtl::FileExists(const QString& path) {
    return platform::IsReadableFile(path);
}

QString frmCtl::BacklightErrorText(int number) {
    QString sentence;
    switch (number) {
    case 7:
    case 28:
    case 51:
        sentence = QStringLiteral(
            "　内部的なエラーです。開発元へ報告してください。エラー場所：frmCtl.Option4_Click()");
        break;
    case 53:
    case 75:
    case 76:
        sentence = QStringLiteral("　画像ファイルが見つからないか、指定している場所が不正です。");
        break;
    case 57:
    case 68:
        sentence = QStringLiteral("　デバイスエラーもしくは準備が出来ていません。");
        break;
    case 481:
        sentence = QStringLiteral("　指定した画像の内容が不正です。この部分では扱えません。");
        break;
    default:
        break;
    }
    return QStringLiteral("エラーです。\r\n\r\nエラーコード：%1").arg(number) + sentence;
}

int frmCtl::backlight() const {
    for (size_t i = 0; i < 3; ++i)
        if (Option4[i]->isChecked()) return static_cast<int>(i);
    return -1;
}

void frmCtl::Option4_Click(int index) {
    if (index < 0 || index > 2) return;
    frmOption& options = peers_.Options();
    Form1& board = peers_.Board();
    const uint32_t colour = options.labelColour(index);

    try {
        if (options.individualPanels() && options.userPanelChosen(index)) {
            const QString path = options.userPanelFile(index);
            if (FileExists(path)) board.setPicture(LoadPanel(path));
        } else {
            lastPanel() = {}; // not shown: not kept
            board.setPicture(board.builtInPicture(index));
        }
    } catch (const platform::RuntimeError& e) {
        platform::MsgBox(host_, BacklightErrorText(e.number()), platform::MsgButtons::Ok,
                         platform::MsgIcon::Stop, QStringLiteral("エラー"), this);
    } catch (const std::bad_alloc&) {
        platform::MsgBox(host_, BacklightErrorText(platform::RuntimeError::OutOfMemory),
                         platform::MsgButtons::Ok, platform::MsgIcon::Stop, QStringLiteral("エラー"), this);
    }
    board.setLabelColour(colour);
}

void frmCtl::ShowBacklight() {
    const int state = backlight();
    Option4_Click(state >= 0 ? state : 2);
}
