#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QtGlobal>
#include <array>
#include <cstddef>
#include <optional>

class QIODevice;

// The common user panel, a plain 24-bit bitmap, read straight into the picture a row at
// a time, as Qt's reader would give it but without its per-pixel cost; every other
// picture is left to Qt's reader.
namespace Bitmap24 {

// A device's bytes from where it stands to its end, in blocks of one size, each block
// hashed as it passes: whoever reads through it knows the bytes' hash without a pass of
// its own, and the same bytes always hash the same, however they were read.
class HashedReader {
public:
    static constexpr qint64 BlockSize = 64 * 1024;

    // Without hashing, hash() stays 0: for a reader whose caller knows the bytes otherwise.
    explicit HashedReader(QIODevice& device, bool hashing = true) : device_(device), hashing_(hashing) {}

    // The next n bytes: inside the block where they lie wholly in it, else gathered into
    // spill (n bytes). Null where the bytes end first or the device fails; valid until the
    // next call.
    const uchar* next(qint64 n, uchar* spill);
    // Reads on to the end. False where the device failed.
    bool finish();

    // What has passed so far.
    qint64 size() const { return size_; }
    size_t hash() const { return hash_; }

private:
    bool fill();

    QIODevice& device_;
    std::array<char, BlockSize> block_;
    qint64 have_ = 0; // bytes in the block
    qint64 at_ = 0;   // the next byte handed out
    qint64 size_ = 0;
    size_t hash_ = 0;
    bool hashing_ = true;
    bool failed_ = false;
};

// The picture in the bytes ahead of `in` (a file of fileSize bytes read from its start),
// where they are a bitmap this reads exactly as Qt's reader does: uncompressed, 24 bits a
// pixel, one plane, a 40-, 108- or 124-byte header, rows bottom-up or top-down, the pixels
// where the header puts them and every row there, a size within Qt's allocation limit.
// Nothing for anything else, and the caller reads the file again from its start the
// general way. Either way `in` has read some of the bytes and the rest are left to it.
std::optional<QImage> Decode(HashedReader& in, qint64 fileSize);

// True where the bitmap whose first bytes are `head` (54 hold every header this knows)
// ends before its headers do, or where its uncompressed pixels would lie past the end of
// a file of fileSize bytes: Qt's reader leaves such rows as they came, a picture with no
// data. False for anything it cannot tell ahead (run-length pixels, sizes Qt refuses).
bool PixelsEndEarly(QByteArrayView head, qint64 fileSize);

} // namespace Bitmap24
