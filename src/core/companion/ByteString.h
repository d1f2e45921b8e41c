#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Byte-string helpers of the companion library: lengths and slices counted in
// bytes of the code page 932 form of a text.
namespace companion {

// Bytes of the text in code page 932 (a character it cannot hold counts as one byte, '?').
int LenB_ASCII(const QString& text);

// `count` bytes from byte `first` (counted from 1) of the code page 932 form, as a
// text. A slice beyond the end is empty; a slice cut short by the end keeps what
// is there (the last slice of an odd length is one byte). A slice that splits a
// double-byte character decodes that half to U+FFFD.
QString MidB_ASCII(const QString& text, int first, int count);
// The same two on bytes already in code page 932, for a caller that measures and slices
// one text many times (the stop-name strip): it encodes the text once.
int LenB_ASCII(QByteArrayView cp932);
QString MidB_ASCII(QByteArrayView cp932, int first, int count);
// (Bytes are not taken for a text.)
inline int LenB_ASCII(const QByteArray& cp932) {
    return LenB_ASCII(QByteArrayView(cp932));
}
inline QString MidB_ASCII(const QByteArray& cp932, int first, int count) {
    return MidB_ASCII(QByteArrayView(cp932), first, count);
}

} // namespace companion
