#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// Code page 932 with Windows-31J semantics: ～ is U+FF5E, － is U+FF0D, the NEC and
// IBM extensions round-trip, and duplicated characters encode to Windows' choice.
namespace platform {

// Empty optional when the text holds a character code page 932 cannot represent;
// the caller decides how to report it (nothing is dropped silently).
std::optional<QByteArray> EncodeCp932(const QString& text);

// Like EncodeCp932, but also tells the first character that failed (index into text).
std::optional<QByteArray> EncodeCp932(const QString& text, qsizetype* failedAt);

// Never fails: every byte sequence that is not valid CP932 becomes U+FFFD.
QString DecodeCp932(QByteArrayView bytes);

// The same, into an existing text (its buffer is reused when it is not shared).
void DecodeCp932Into(QString& out, QByteArrayView bytes);

// True when every byte of the input is part of a valid CP932 character.
bool IsValidCp932(QByteArrayView bytes);

// Lossy encoding for places that must write something (each unrepresentable
// character becomes '?'), used only where a Part hands a text to a byte interface.
QByteArray EncodeCp932Lossy(const QString& text);

} // namespace platform
